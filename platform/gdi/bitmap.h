// The engine's bitmap: a rectangle of pixels every drawing call ends up writing to.
//
// Every bitmap keeps one 32-bit value per pixel, whatever its format, so that the raster code has a
// single pixel loop. For 1, 4 and 8 bits per pixel the value is an index into the colour table;
// for true colour (24 and 32 bits per pixel) it is 0x00RRGGBB, the order the X11 backend shows
// unchanged. The packed device-dependent layout that GetBitmapBits hands out is produced on demand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "gdi/pixel_buffer.h"
#include "win16/types.h"

namespace orv::gdi {

class Bitmap {
  public:
    Bitmap() : Bitmap(1, 1, 1) {}
    // `bits_per_pixel` is 1, 4, 8, 24 or 32; indexed formats get the default colour table
    // (black and white; the 16 colours of the VGA; a colour cube for 8 bits).
    Bitmap(int width, int height, int bits_per_pixel);

    static bool valid_format(int bits_per_pixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bits_per_pixel() const { return bpp_; }
    bool indexed() const { return bpp_ <= 8; }
    bool monochrome() const { return bpp_ == 1; }
    // The bits of a pixel value that count: 1, 0xF, 0xFF or 0xFFFFFF.
    std::uint32_t value_mask() const { return mask_; }

    // Raw pixel values (index or 0x00RRGGBB), row after row.
    std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::uint32_t value_at(int x, int y) const { return row(y)[x]; }
    void set_value(int x, int y, std::uint32_t v) { row(y)[x] = v & mask_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Pixels as colours. Out-of-range reads give 0xFFFFFFFF (the target's CLR_INVALID).
    COLORREF pixel(int x, int y) const;
    void set_pixel(int x, int y, COLORREF colour);

    // Colour <-> pixel value of this format. Indexed formats take the nearest table entry.
    std::uint32_t value_of(COLORREF colour) const;
    COLORREF colour_of(std::uint32_t value) const;

    const std::vector<COLORREF>& colour_table() const { return colours_; }
    // Replaces the colour table of an indexed bitmap (resources bring their own); the table is
    // cut or padded with black to 2^bpp entries.
    void set_colour_table(std::vector<COLORREF> colours);

    // Resizes and clears to value 0 (black, or the first table entry).
    void resize(int width, int height);
    void fill(std::uint32_t value);

    // The device-dependent layout (GetBitmapBits/SetBitmapBits): one plane, rows top to bottom,
    // each padded to an even number of bytes. 1 bpp: 8 pixels a byte, leftmost in the most
    // significant bit, 1 = the second table entry (white); 4 bpp: two pixels a byte, the left one in
    // the high nibble; 8 bpp: one index a byte; 24 bpp: blue, green, red; 32 bpp: blue, green, red, 0.
    int bytes_per_line() const { return bytes_per_line_for(width_, bpp_); }
    static int bytes_per_line_for(int width, int bits_per_pixel);
    std::size_t bits_size() const { return static_cast<std::size_t>(bytes_per_line()) * height_; }
    // Copies at most out.size() bytes; returns how many were written.
    std::size_t get_bits(std::span<std::uint8_t> out) const;
    // Reads at most in.size() bytes (rows not reached keep their pixels); returns bytes used.
    std::size_t set_bits(std::span<const std::uint8_t> in);

  private:
    int width_ = 0;
    int height_ = 0;
    int bpp_ = 1;
    std::uint32_t mask_ = 1;
    PixelBuffer pixels_;
    std::vector<COLORREF> colours_;
};

// 0x00BBGGRR <-> 0x00RRGGBB.
constexpr std::uint32_t colorref_to_rgb(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF rgb_to_colorref(std::uint32_t v) {
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// The screen: a 32-bit bitmap, 800 x 600 until the session says otherwise. Its address never
// changes, so DCs onto it survive a change of size.
Bitmap& screen();
void set_screen_size(int width, int height);

// The colour depth the display reports (1, 4, 8, 24 or 32; 32 by default). It sets what
// GetDeviceCaps answers for BITSPIXEL and NUMCOLORS (2, 16, 256, or -1 for true colour), the format
// CreateCompatibleBitmap gives for screen and window DCs, and the colours GetNearestColor offers
// there. The screen bitmap itself stays 32 bits per pixel; drawing on it is not reduced to the
// depth's colours. A false return means the depth was refused.
bool set_display_depth(int bits_per_pixel);
int display_depth();

// Screenshots and test pictures. write_png stores the colours as 8-bit RGB; read_png gives a 32-bit
// bitmap. Both fail (false / nullopt) on any I/O or format error.
bool write_png(const Bitmap& bitmap, const std::filesystem::path& path);
std::optional<Bitmap> read_png(const std::filesystem::path& path);

} // namespace orv::gdi
