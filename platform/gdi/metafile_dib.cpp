/*
 * Converts between the engine's Bitmap and the DIB bytes that metafile records embed. encode_dib
 * writes an uncompressed 24-bit bottom-up DIB with a 40-byte header and no colour table, which the
 * recorder attaches to blit and pattern-brush records. decode_dib accepts the 12-byte core header
 * or an info header of 40 bytes or more, at 1, 4, 8, 24 or 32 bits per pixel. It checks every
 * offset against the span before reading and produces a 32-bit Bitmap for the player.
 */
#include "gdi/metafile_dib.h"

#include "gdi/metafile_format.h"

namespace orv::gdi {
namespace {

// Little-endian, low byte first; put_u32 writes the low word first.
void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

std::size_t row_bytes(std::int64_t width, int bpp) {
    // Rows round up to whole 32-bit words: width 3 at 24 bpp gives (72+31)/32*4 = 12 bytes, and
    // width 10 at 1 bpp gives 4.
    return static_cast<std::size_t>(((width * bpp + 31) / 32) * 4);
}

constexpr std::int64_t kMaxSide = 16384; // keeps a hostile header from asking for gigabytes

} // namespace

std::vector<std::uint8_t> encode_dib(const Bitmap& bitmap) {
    const int w = bitmap.width(), h = bitmap.height();
    const std::size_t stride = row_bytes(w, 24);
    std::vector<std::uint8_t> out;
    out.reserve(40 + stride * h);
    put_u32(out, 40);
    put_u32(out, static_cast<std::uint32_t>(w));
    put_u32(out, static_cast<std::uint32_t>(h));
    put_u16(out, 1);
    put_u16(out, 24);
    put_u32(out, 0); // no compression
    put_u32(out, static_cast<std::uint32_t>(stride * h));
    for (int i = 0; i < 4; ++i)
        put_u32(out, 0); // resolution and colour counts
    // A positive height means bottom-up, so the last pixel row is written first; each pixel goes
    // out as blue, green, red.
    for (int y = h - 1; y >= 0; --y) {
        std::size_t start = out.size();
        for (int x = 0; x < w; ++x) {
            COLORREF c = bitmap.pixel(x, y);
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        // Pads the row with zeros up to the four-byte stride.
        out.resize(start + stride, 0);
    }
    return out;
}

std::optional<Bitmap> decode_dib(std::span<const std::uint8_t> bytes) {
    using meta::read_u16;
    using meta::read_u32;
    if (bytes.size() < 12) return std::nullopt;
    const std::uint8_t* p = bytes.data();
    const std::uint32_t header_size = read_u32(p);
    std::int64_t width, height;
    int bpp;
    std::size_t table_entries = 0, entry_size;
    if (header_size == 12) { // the core header: 16-bit sizes, three-byte colour entries
        width = read_u16(p + 4);
        height = static_cast<std::int16_t>(read_u16(p + 6));
        bpp = read_u16(p + 10);
        entry_size = 3;
    } else if (header_size >= 40 && header_size <= bytes.size()) {
        // Reaching this branch means the whole header lies inside the span, so each fixed field up
        // to offset 40 is readable; width and height are signed 32-bit here.
        width = static_cast<std::int32_t>(read_u32(p + 4));
        height = static_cast<std::int32_t>(read_u32(p + 8));
        bpp = read_u16(p + 14);
        if (read_u32(p + 16) != 0) return std::nullopt; // compressed rows are not played
        // The colours-used count; zero or a count too large falls back to the full table below.
        table_entries = read_u32(p + 32);
        entry_size = 4;
    } else {
        return std::nullopt;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;
    const bool top_down = height < 0;
    if (top_down) height = -height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    // Example: an 8-bit DIB claiming 0 or 300 entries gets 256; the core header always gets the
    // full 2^bpp.
    if (bpp <= 8 && (table_entries == 0 || table_entries > (1u << bpp)))
        table_entries = std::size_t{1} << bpp;
    // Above 8 bpp pixels carry their colour directly, so the rows are taken to start right after
    // the header.
    if (bpp > 8) table_entries = 0;

    const std::size_t table_at = header_size;
    const std::size_t bits_at = table_at + table_entries * entry_size;
    const std::size_t stride = row_bytes(width, bpp);
    // The second test subtracts instead of adding so it cannot overflow; at most 16384 rows of
    // 65536 bytes can be asked for.
    if (bits_at > bytes.size() || stride * static_cast<std::size_t>(height) > bytes.size() - bits_at)
        return std::nullopt;

    // Indexes past a short table read black instead of memory beyond it.
    std::vector<COLORREF> table(bpp <= 8 ? std::size_t{1} << bpp : 0, RGB(0, 0, 0));
    for (std::size_t i = 0; i < table_entries; ++i) {
        const std::uint8_t* e = p + table_at + i * entry_size;
        // Entries are stored blue, green, red, so RGB takes them in reverse.
        table[i] = RGB(e[2], e[1], e[0]);
    }
    Bitmap out(static_cast<int>(width), static_cast<int>(height), 32);
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* src = p + bits_at + static_cast<std::size_t>(row) * stride;
        // Bottom-up DIBs store the image's last row first.
        const int y = static_cast<int>(top_down ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            COLORREF c;
            switch (bpp) {
                // One-bit pixels are packed most significant bit first and four-bit pixels high
                // nibble first; the table always has 2^bpp entries, so no index can pass its end.
                case 1: c = table[(src[x / 8] >> (7 - x % 8)) & 1]; break;
                case 4: c = table[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
                case 8: c = table[src[x]]; break;
                case 24: c = RGB(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]); break;
                // 32-bit pixels are blue, green, red and a fourth byte that is not read.
                default: c = RGB(src[x * 4 + 2], src[x * 4 + 1], src[x * 4]); break;
            }
            out.set_pixel(x, y, c);
        }
    }
    return out;
}

} // namespace orv::gdi
