/*
 * Decodes a device-independent bitmap resource into a Picture. The parts are read in order: the
 * cursor hot spot, the info header, the colour table for 1 to 8 bpp, the colour rows and, for
 * icons and cursors, the AND mask rows. read_rows turns the rows top-down; the pixel helpers then
 * index the flat arrays by row and stride.
 */
#include "core/resource_picture.h"

#include <algorithm>

#include "core/resource_format.h"

namespace orv::core {

namespace fmt = resfmt;

namespace {

// Sides beyond this are no picture a resource holds; refusing them keeps the size arithmetic small.
constexpr int kMaxSide = 32767;

int stride_of(int width, int bpp) {
    // The bits per row are rounded up to a multiple of 32 and given in bytes. For example, width
    // 10 at 4 bpp is 40 bits, which rounds to 64, or 8 bytes. A width up to 32767 keeps the
    // product inside int.
    return ((width * bpp + 31) / 32) * 4;
}

// Reads `height` rows of `stride` bytes stored bottom-up into top-down order.
bool read_rows(fmt::ByteReader& r, int height, int stride, std::vector<std::uint8_t>& out) {
    const std::size_t total = static_cast<std::size_t>(stride) * height;
    if (r.remaining() < total) return false;
    auto bytes = r.bytes(total);
    out.resize(total);
    for (int y = 0; y < height; ++y) {
        // Output row y comes from stored row height - 1 - y, because the resource stores the
        // bottom row first.
        auto src = bytes.subspan(static_cast<std::size_t>(height - 1 - y) * stride, stride);
        std::copy(src.begin(), src.end(), out.begin() + static_cast<std::ptrdiff_t>(y) * stride);
    }
    return true;
}

} // namespace

std::optional<Picture> Picture::parse(std::span<const std::uint8_t> data, PictureKind kind) {
    fmt::ByteReader r(data);
    Picture p;
    if (kind == PictureKind::Cursor) {
        p.hotspot.x = r.u16();
        p.hotspot.y = r.u16();
    }
    std::uint32_t header_size = r.u32();
    std::int32_t width = r.i32();
    std::int32_t height = r.i32();
    std::uint16_t planes = r.u16();
    std::uint16_t bpp = r.u16();
    std::uint32_t compression = r.u32();
    r.skip(12); // image size and resolution: derived, not trusted
    std::uint32_t colors_used = r.u32();
    r.u32(); // important colours
    if (!r.ok() || header_size < fmt::kBitmapInfoSize) return std::nullopt;
    // An oversized header makes this skip fail the reader; the ok() check after the colour table
    // catches that.
    r.skip(header_size - fmt::kBitmapInfoSize); // a longer header of a later version
    if (planes != 1 || compression != 0) return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return std::nullopt;
    const bool masked = kind != PictureKind::Bitmap;
    // The stored height counts colour rows and mask rows together. For example, a 32x32 icon
    // stores 64, which is halved to 32; odd heights are refused.
    if (masked && height % 2 != 0) return std::nullopt;
    if (masked) height /= 2;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    p.width = width;
    p.height = height;
    p.bpp = bpp;

    if (bpp <= 8) {
        // A colors_used of 0 means the full table; for example, 4 bpp gives 16 four-byte entries,
        // each stored blue, green, red, reserved.
        std::uint32_t table = colors_used ? colors_used : (1u << bpp);
        if (table > (1u << bpp)) return std::nullopt;
        for (std::uint32_t i = 0; i < table; ++i) {
            BYTE b = r.u8(), g = r.u8(), rd = r.u8();
            r.u8();
            p.palette.push_back(RGB(rd, g, b));
        }
    }
    if (!r.ok()) return std::nullopt;
    p.stride = stride_of(width, bpp);
    if (!read_rows(r, height, p.stride, p.bits)) return std::nullopt;
    if (masked) {
        p.has_mask = true;
        p.mask_stride = stride_of(width, 1);
        if (!read_rows(r, height, p.mask_stride, p.mask)) return std::nullopt;
        if (kind == PictureKind::Cursor && (p.hotspot.x >= width || p.hotspot.y >= height))
            return std::nullopt;
    }
    return p;
}

int Picture::index_at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || bpp > 8) return 0;
    // For example, at 4 bpp, x=2 reads byte 1 with shift 4 (the high nibble) and x=3 reads byte 1
    // with shift 0 (the low nibble).
    std::uint8_t byte = bits[static_cast<std::size_t>(y) * stride + (x * bpp) / 8];
    int shift = 8 - bpp - (x * bpp) % 8;
    return (byte >> shift) & ((1 << bpp) - 1);
}

COLORREF Picture::color_at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    if (bpp == 24) {
        const std::uint8_t* px = &bits[static_cast<std::size_t>(y) * stride + x * 3];
        return RGB(px[2], px[1], px[0]);
    }
    int i = index_at(x, y);
    return i < static_cast<int>(palette.size()) ? palette[i] : 0;
}

bool Picture::transparent_at(int x, int y) const {
    if (!has_mask || x < 0 || y < 0 || x >= width || y >= height) return false;
    // Mask bits run most significant first: pixel x is bit 7 - x % 8 of byte x / 8.
    return (mask[static_cast<std::size_t>(y) * mask_stride + x / 8] >> (7 - x % 8)) & 1;
}

} // namespace orv::core
