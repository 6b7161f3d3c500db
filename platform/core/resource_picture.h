// Bitmaps, icons and cursors decoded from their resource data, for the graphics code.
//
// The resource holds a device-independent bitmap (a 40-byte info header, the colour table, rows
// bottom-up, each padded to four bytes). Icons and cursors double the header's height and follow
// the colour rows with a 1-bit AND mask; a cursor starts with its hot spot. Decoding turns rows
// top-down and keeps the packing: 1, 4 and 8 bpp rows hold palette indices, most significant bits
// first; 24 bpp rows hold blue, green, red.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16/types.h"

namespace orv::core {

enum class PictureKind { Bitmap, Icon, Cursor };

struct Picture {
    int width = 0;
    int height = 0;
    int bpp = 0;                    // 1, 4, 8 or 24
    std::vector<COLORREF> palette;  // for bpp <= 8
    int stride = 0;                 // bytes per row of `bits`
    std::vector<std::uint8_t> bits; // top-down rows

    // Icons and cursors: where the AND mask has a 1 the screen shows through (the colour bits there
    // are black, so drawing AND then XOR leaves it unchanged).
    bool has_mask = false;
    int mask_stride = 0;
    std::vector<std::uint8_t> mask; // top-down rows, 1 bit per pixel
    POINT hotspot;                  // cursors only

    // Pixel helpers; outside the picture they give 0 / false.
    int index_at(int x, int y) const; // the palette index (bpp <= 8)
    COLORREF color_at(int x, int y) const;
    bool transparent_at(int x, int y) const;

    static std::optional<Picture> parse(std::span<const std::uint8_t> data, PictureKind kind);
};

} // namespace orv::core
