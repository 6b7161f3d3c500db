/*
 * Converts between colours and the per-pixel values a bitmap stores, builds the default colour
 * tables, and packs or unpacks the device-dependent rows. The constructor fixes the format, its
 * value mask and, for indexed formats, the table before sizing the buffer. pixel and set_pixel go
 * through colour_of and value_of; get_bits and set_bits walk the pixels row by row and translate
 * each value to or from its packed bit position.
 */
#include "gdi/bitmap.h"

#include <algorithm>
#include <array>

namespace orv::gdi {

namespace {

// Serves as the whole 4-bit table and as the first 16 entries of the 8-bit table.
constexpr std::array<COLORREF, 16> kVgaColours = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

// 8 bits: the 16 VGA colours first (so 4-bit indices mean the same), a 6x6x6 cube, then greys.
std::vector<COLORREF> default_table(int bpp) {
    std::vector<COLORREF> t;
    // One bit per pixel gets just black and white, so value 1 is white.
    if (bpp == 1) return {RGB(0, 0, 0), RGB(255, 255, 255)};
    t.assign(kVgaColours.begin(), kVgaColours.end());
    if (bpp == 4) return t;
    // The cube has 6*6*6 = 216 entries in steps of 51, so each channel runs 0, 51, ... 255; with
    // the 16 VGA colours that makes 232.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                t.push_back(
                    RGB(static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51)));
    // Fills the remaining 24 entries with greys from 8 up to 238 in steps of 10, giving exactly
    // 256.
    for (int i = 0; t.size() < 256; ++i) {
        auto v = static_cast<BYTE>(8 + i * 10);
        t.push_back(RGB(v, v, v));
    }
    return t;
}

std::uint32_t mask_for(int bpp) {
    // 1, 4 and 8 bpp give 1, 0xF and 0xFF; 24 and 32 bpp both keep 24 bits of 0x00RRGGBB.
    return bpp >= 24 ? 0xFFFFFFu : (1u << bpp) - 1;
}

// Squared RGB distance; its maximum, 3 * 255^2 = 195075, fits an int and stays below the 1 << 30
// start value in value_of.
int colour_distance(COLORREF a, COLORREF b) {
    int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b), db = GetBValue(a) - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

} // namespace

Bitmap::Bitmap(int width, int height, int bits_per_pixel)
    : bpp_(valid_format(bits_per_pixel) ? bits_per_pixel : 1), mask_(mask_for(bpp_)) {
    if (indexed()) colours_ = default_table(bpp_);
    resize(width, height);
}

bool Bitmap::valid_format(int bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32;
}

COLORREF Bitmap::pixel(int x, int y) const {
    // Out-of-range reads give 0xFFFFFFFF; out-of-range writes in set_pixel are dropped.
    if (!contains(x, y)) return 0xFFFFFFFF;
    return colour_of(value_at(x, y));
}

void Bitmap::set_pixel(int x, int y, COLORREF colour) {
    if (contains(x, y)) row(y)[x] = value_of(colour);
}

std::uint32_t Bitmap::value_of(COLORREF colour) const {
    // The top byte of the COLORREF is ignored when matching.
    colour &= 0xFFFFFF;
    if (!indexed()) return colorref_to_rgb(colour);
    std::uint32_t best = 0;
    // The strict < keeps the lowest index among equally near entries, and an exact match ends the
    // search.
    int best_distance = 1 << 30;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        int d = colour_distance(colours_[i], colour);
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<std::uint32_t>(i);
            if (d == 0) break;
        }
    }
    return best;
}

COLORREF Bitmap::colour_of(std::uint32_t value) const {
    if (!indexed()) return rgb_to_colorref(value & 0xFFFFFF);
    // Masking keeps stray high bits out of the lookup; an index still past the table gives black.
    value &= mask_;
    return value < colours_.size() ? colours_[value] : 0;
}

void Bitmap::set_colour_table(std::vector<COLORREF> colours) {
    if (!indexed()) return;
    // Pads with black or truncates to 2^bpp entries, for example 16 at 4 bpp.
    colours.resize(std::size_t{1} << bpp_, 0);
    colours_ = std::move(colours);
}

void Bitmap::resize(int width, int height) {
    // Negative sizes clamp to an empty bitmap.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign_zero(static_cast<std::size_t>(width_) * height_);
}

void Bitmap::fill(std::uint32_t value) {
    // The value is masked, so an index larger than the format allows loses its high bits.
    std::fill(pixels_.begin(), pixels_.end(), value & mask_);
}

int Bitmap::bytes_per_line_for(int width, int bpp) {
    // Rounds bits up to bytes, then up to an even count: 10 pixels at 4 bpp are 40 bits, 5 bytes,
    // padded to 6.
    int bytes = (width * bpp + 7) / 8;
    return (bytes + 1) & ~1;
}

std::size_t Bitmap::get_bits(std::span<std::uint8_t> out) const {
    const int pitch = bytes_per_line();
    std::vector<std::uint8_t> line(static_cast<std::size_t>(pitch));
    std::size_t written = 0;
    for (int y = 0; y < height_ && written < out.size(); ++y) {
        // The row is cleared for each line because 1 and 4 bpp OR their bits in, and padding bytes
        // must be zero.
        std::fill(line.begin(), line.end(), 0);
        const std::uint32_t* src = row(y);
        for (int x = 0; x < width_; ++x) {
            std::uint32_t v = src[x];
            switch (bpp_) {
                case 1: line[x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8)); break;
                case 4: line[x / 2] |= static_cast<std::uint8_t>((v & 0xF) << (x % 2 ? 0 : 4)); break;
                case 8: line[x] = static_cast<std::uint8_t>(v); break;
                // Covers 24 and 32 bpp with a step of 3 or 4 bytes; the fourth byte of 32 bpp
                // stays 0 from the clearing.
                default: {
                    const int step = bpp_ / 8;
                    line[x * step] = static_cast<std::uint8_t>(v);
                    line[x * step + 1] = static_cast<std::uint8_t>(v >> 8);
                    line[x * step + 2] = static_cast<std::uint8_t>(v >> 16);
                }
            }
        }
        // A buffer too small for the next full row gets only its first bytes.
        std::size_t n = std::min(line.size(), out.size() - written);
        std::copy_n(line.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(written));
        written += n;
    }
    return written;
}

std::size_t Bitmap::set_bits(std::span<const std::uint8_t> in) {
    const auto pitch = static_cast<std::size_t>(bytes_per_line());
    std::size_t used = 0;
    for (int y = 0; y < height_ && used < in.size(); ++y) {
        // The last row may be short when the input runs out partway.
        std::size_t available = std::min(pitch, in.size() - used);
        const std::uint8_t* line = in.data() + used;
        std::uint32_t* dst = row(y);
        for (int x = 0; x < width_; ++x) {
            std::size_t first = 0, last = 0; // byte range this pixel needs
            switch (bpp_) {
                case 1: first = last = static_cast<std::size_t>(x / 8); break;
                case 4: first = last = static_cast<std::size_t>(x / 2); break;
                case 8: first = last = static_cast<std::size_t>(x); break;
                default: first = static_cast<std::size_t>(x * (bpp_ / 8)); last = first + 2;
            }
            // A pixel whose bytes lie past the available input stops the row, so it and the pixels
            // after it keep their values.
            if (last >= available) break;
            switch (bpp_) {
                case 1: dst[x] = (line[first] >> (7 - x % 8)) & 1; break;
                case 4: dst[x] = (line[first] >> (x % 2 ? 0 : 4)) & 0xF; break;
                case 8: dst[x] = line[first]; break;
                // For 32 bpp the fourth byte of each pixel is not read.
                default: dst[x] = line[first] | (line[first + 1] << 8) | (line[first + 2] << 16);
            }
        }
        // Consumes the whole pitch, or everything left for a short final row.
        used += available;
    }
    return used;
}

} // namespace orv::gdi
