// PNG images in memory through libpng's simplified read and classic write interfaces.
#include "display/png_memory.h"

#include <png.h>

#include <csetjmp>

namespace orv::display {

// Reads only the header first, and checks the size before allocating pixel memory. It then lets
// libpng convert every PNG format to packed 8-bit RGB and repacks each pixel as 0x00RRGGBB.
std::optional<gdi::Bitmap> decode_png(std::span<const std::uint8_t> bytes, int max_side) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // Rejects zero sizes and sides above max_side. png_image_free releases what begin_read
    // allocated.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(max_side) ||
        image.height > static_cast<png_uint_32>(max_side)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // With a format that has no alpha, png_image_finish_read composes any transparency onto the
    // background colour it is given, white here.
    image.format = PNG_FORMAT_RGB;
    // The buffer holds 3 bytes for each pixel, matching the row stride of 0 (tightly packed rows)
    // passed below.
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    gdi::Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height), 32);
    const std::uint8_t* p = rgb.data();
    for (int y = 0; y < out.height(); ++y) {
        std::uint32_t* row = out.row(y);
        for (int x = 0; x < out.width(); ++x, p += 3)
            row[x] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    return out;
}

namespace {

// libpng's write callback: the io pointer set by png_set_write_fn is the output vector, and each
// chunk is appended to it.
void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered outside the vector, so a flush has nothing to do.
void no_flush(png_structp) {}

} // namespace

std::vector<std::uint8_t> encode_png(const gdi::Bitmap& bitmap) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bitmap.width()) * 3);
    // After setjmp, any libpng error longjmps back here; the structures are destroyed and an empty
    // vector signals failure.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, append, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()),
                 static_cast<png_uint_32>(bitmap.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // A COLORREF holds red in its low byte. For example, 0x00563412 gives the row bytes
            // 0x12, 0x34, 0x56 as R, G, B.
            COLORREF c = bitmap.pixel(x, y);
            row[static_cast<std::size_t>(x) * 3] = static_cast<std::uint8_t>(c & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<std::uint8_t>((c >> 8) & 0xFF);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<std::uint8_t>((c >> 16) & 0xFF);
        }
        png_write_row(png, row.data());
    }
    // Writes the trailing chunks; the bytes have already been appended to `out` by the callback.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace orv::display
