/*
 * Turns the stored bytes of one icon image into an icon handle. The core layer's picture reader is
 * tried first, and a 32-bit-per-pixel bitmap is decoded here when it declines. The local decoder
 * checks the bitmap header, walks the bottom-up colour rows and the AND mask, and hands each pixel
 * with its transparency to the drawing layer before registering the finished image.
 */
#include "shell/icon_decode.h"

#include <optional>

#include "core/resource_picture.h"
#include "gdi/icon.h"

namespace orv::shell {

namespace {

constexpr int kMaxSide = 1024;

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// 32 bits per pixel: blue, green, red, alpha. Where the image carries alpha, a pixel less than half
// opaque shows the screen; otherwise the AND mask decides.
std::optional<gdi::IconImage> from_32bpp(std::span<const std::uint8_t> b) {
    if (b.size() < 40) return std::nullopt;
    std::uint32_t header = le32(b, 0);
    auto width = static_cast<std::int32_t>(le32(b, 4));
    auto height = static_cast<std::int32_t>(le32(b, 8));
    std::uint16_t planes = static_cast<std::uint16_t>(b[12] | (b[13] << 8));
    std::uint16_t bpp = static_cast<std::uint16_t>(b[14] | (b[15] << 8));
    std::uint32_t compression = le32(b, 16);
    // The header is a bitmap info header: size, width, height, planes, bits per pixel and
    // compression at offsets 0, 4, 8, 12, 14 and 16. Its size gives where the colour rows begin.
    if (header < 40 || header > b.size() || planes != 1 || bpp != 32 || compression != 0) return std::nullopt;
    // The height counts the colour rows and the mask rows together, so it must be even; the image
    // is half of it.
    if (width <= 0 || width > kMaxSide || height <= 0 || height % 2 != 0 || height / 2 > kMaxSide)
        return std::nullopt;
    const int h = height / 2;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Mask rows are padded to 32 bits. Example: width 20 needs 3 bytes of bits but takes (20 + 31)
    // / 32 * 4 = 4. Colour rows at 4 bytes per pixel never need padding.
    const std::size_t mask_stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const std::size_t colours_at = header;
    const std::size_t mask_at = colours_at + stride * h;
    if (mask_at > b.size()) return std::nullopt;
    // Colour rows that fit without the full mask are still drawn; with no mask and no alpha, every
    // pixel is opaque.
    const bool has_mask = mask_at + mask_stride * h <= b.size();
    bool any_alpha = false;
    // A single non-zero alpha byte anywhere switches the whole image to alpha, so images that
    // leave alpha at 0 keep the mask.
    for (std::size_t i = colours_at + 3; i < mask_at; i += 4)
        any_alpha = any_alpha || b[i] != 0;
    gdi::IconImage image;
    image.and_mask = gdi::Bitmap(width, h, 1);
    image.xor_image = gdi::Bitmap(width, h, 32);
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up, so output row y reads stored row h - 1 - y.
        const std::size_t row = colours_at + stride * static_cast<std::size_t>(h - 1 - y);
        const std::size_t mask_row = mask_at + mask_stride * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* px = &b[row + static_cast<std::size_t>(x) * 4];
            // Mask bits run from the most significant bit. Example: x = 9 reads byte 1, bit 6; a
            // set bit makes the pixel show the screen.
            bool clear = any_alpha ? px[3] < 128 : has_mask && ((b[mask_row + x / 8] >> (7 - x % 8)) & 1);
            // Stored bytes are blue, green, red, so they are reordered for RGB.
            gdi::set_icon_pixel(image, x, y, RGB(px[2], px[1], px[0]), clear);
        }
    }
    return image;
}

} // namespace

HICON icon_from_image(std::span<const std::uint8_t> image) {
    // Both decoded forms are registered with the drawing layer, and its handle is returned; 0
    // means neither decoder accepted the bytes.
    if (auto p = core::Picture::parse(image, core::PictureKind::Icon))
        return gdi::add_icon(gdi::icon_from_picture(*p));
    if (auto i = from_32bpp(image)) return gdi::add_icon(std::move(*i));
    return 0;
}

} // namespace orv::shell
