// PNG pictures turned into the device-independent bitmaps of bitmap, icon and cursor resources.
//
// Bits per pixel are kept: a palette or grey PNG of 1 bit stays 1 bpp, of 2 or 4 bits becomes
// 4 bpp, of 8 bits 8 bpp; colour PNGs become 24 bpp. For icons and cursors every pixel whose
// alpha is below 128 (an alpha channel, or a transparent palette entry or colour) is transparent:
// its AND bit is 1 and its colour bits are black, so that drawing leaves the screen as it was.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orv::rc {

class PictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PngPicture {
    int width = 0;
    int height = 0;
    int bpp = 0;                                      // 1, 4, 8 or 24
    std::vector<std::array<std::uint8_t, 3>> palette; // RGB; at most 2^bpp entries for bpp <= 8
    std::vector<std::uint8_t> pixels;                 // a palette index per pixel, or R, G, B for 24 bpp
    std::vector<std::uint8_t> transparent;            // 1 for a pixel with alpha below 128
    std::optional<std::pair<int, int>> hotspot;       // from a "hotspot" text chunk ("x,y" or "x y")
};

// Reads a PNG file; throws PictureError with a short reason.
PngPicture load_png(const std::filesystem::path& file);

// Parses "x,y" or "x y" (the hot spot text chunk and the .hotspot file beside a cursor).
std::optional<std::pair<int, int>> parse_hotspot(const std::string& text);

std::vector<std::uint8_t> bitmap_resource(const PngPicture& picture);
std::vector<std::uint8_t> icon_resource(const PngPicture& picture);
std::vector<std::uint8_t> cursor_resource(const PngPicture& picture, int hot_x, int hot_y);

} // namespace orv::rc
