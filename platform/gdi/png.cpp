// Screenshots and test pictures through libpng.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "gdi/bitmap.h"

namespace orv::gdi {

namespace {

// Lets the unique_ptr close the file on every return, including the error paths out of libpng.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

// Each pixel is read as a colour through Bitmap::pixel, so any bit depth comes out as 8-bit RGB.
// One reused line buffer holds each row in turn. Returns false for an empty bitmap, a file that
// will not open, a libpng error or a failed flush.
bool write_png(const Bitmap& bitmap, const std::filesystem::path& path) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp so that a longjmp back here finds them alive and frees them.
    std::vector<png_byte> line(static_cast<std::size_t>(bitmap.width()) * 3);
    // libpng reports write errors by longjmp to this point. The write structures are freed here,
    // and the file is closed by its unique_ptr.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()),
                 static_cast<png_uint_32>(bitmap.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            COLORREF c = bitmap.pixel(x, y);
            auto at = static_cast<std::size_t>(x) * 3;
            line[at] = GetRValue(c);
            line[at + 1] = GetGValue(c);
            line[at + 2] = GetBValue(c);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0;
}

// libpng's simplified reader converts any PNG to packed 8-bit RGB, with a row stride of 0 meaning
// width * 3. The result is a 32-bit bitmap. A missing or damaged file gives nullopt.
std::optional<Bitmap> read_png(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height), 32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // For pixel (2, 1) of a 10-pixel-wide image, the offset is (1 * 10 + 2) * 3 = 36.
            auto at = (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 3;
            out.set_pixel(x, y, RGB(pixels[at], pixels[at + 1], pixels[at + 2]));
        }
    return out;
}

} // namespace orv::gdi
