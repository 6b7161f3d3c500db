/*
 * Loads PNG files through libpng and re-encodes them as the bottom-up device-independent bitmaps
 * of bitmap, icon and cursor resources. load_png calls read_raw, which drives libpng with an error
 * callback that records the message and jumps back to a setjmp point. It then converts the RawPng
 * into a PngPicture of palette indices or RGB triples, plus a transparency flag per pixel.
 * bitmap_resource writes one DIB. icon_resource first blackens transparent palette entries, then
 * writes a DIB of doubled height followed by the 1-bit AND mask. cursor_resource puts two hot-spot
 * words in front of that icon data.
 */
#include "picture.h"

#include <png.h>

#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <sstream>

#include "byte_writer.h"
#include "core/resource_format.h"

namespace orv::rc {

namespace {

// Resource pictures are small; anything larger is a mistake in the script.
constexpr png_uint_32 kMaxSide = 4096;

// What libpng hands over, before it is turned into a PngPicture. Everything that must survive a
// libpng error lives here, in the caller's frame, so that the error jump skips no destructor.
struct RawPng {
    png_uint_32 width = 0, height = 0;
    int color_type = 0, bit_depth = 0;
    std::vector<png_color> palette;
    std::vector<png_byte> palette_alpha;
    bool has_key = false; // one grey value or colour is transparent
    png_color_16 key{};
    std::size_t rowbytes = 0;
    std::vector<png_byte> image;
    // One pointer per row into image, the layout png_read_image fills.
    std::vector<png_bytep> rows;
    std::vector<std::pair<std::string, std::string>> texts;
    // Set by on_error. It stays empty when read_raw fails before libpng could report anything.
    std::string error;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Stores libpng's message in the RawPng passed as the error pointer, then jumps back to read_raw's
// setjmp with 1; it never returns to libpng.
void on_error(png_structp png, png_const_charp message) {
    static_cast<RawPng*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop the read.
void on_warning(png_structp, png_const_charp) {}

bool read_raw(std::FILE* f, RawPng& raw) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &raw, on_error, on_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Every png_error, including the size check below, lands here. The structs are freed and false
    // is returned, with raw.error holding the reason.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    raw.width = png_get_image_width(png, info);
    raw.height = png_get_image_height(png, info);
    raw.color_type = png_get_color_type(png, info);
    raw.bit_depth = png_get_bit_depth(png, info);
    if (raw.width > kMaxSide || raw.height > kMaxSide) png_error(png, "picture larger than 4096 pixels");

    if (raw.color_type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colors = nullptr;
        int n = 0;
        // Without a PLTE chunk the palette stays empty, and load_png then rejects the first pixel
        // as beyond the palette.
        if (png_get_PLTE(png, info, &colors, &n)) raw.palette.assign(colors, colors + n);
    }
    png_bytep alpha = nullptr;
    int alpha_count = 0;
    png_color_16p key = nullptr;
    // Transparency is read before any transform: alpha values per palette entry for palette
    // images, a key colour for grey and RGB images.
    bool has_trns = png_get_tRNS(png, info, &alpha, &alpha_count, &key) != 0;

    // Samples of 16 bits are cut to their high 8 bits, which is why load_png shifts the grey key
    // by 8.
    if (raw.bit_depth == 16) png_set_strip_16(png);
    // Samples of 1, 2 or 4 bits are unpacked to one byte each without scaling, so a 2-bit grey
    // value of 3 stays 3 and still indexes the grey palette built in load_png.
    if (raw.bit_depth < 8) png_set_packing(png); // one byte per pixel, values not scaled
    switch (raw.color_type) {
        case PNG_COLOR_TYPE_PALETTE:
            // Palette alpha is kept aside instead of being expanded, so the image stays indexed.
            if (has_trns) raw.palette_alpha.assign(alpha, alpha + alpha_count);
            break;
        case PNG_COLOR_TYPE_GRAY:
            if (has_trns) {
                raw.has_key = true;
                raw.key = *key;
            }
            break;
        // Grey with alpha becomes RGBA. RGB gains an alpha from its key, or a 0xFF filler. RGBA
        // already has four bytes. Every colour type therefore ends at four bytes per pixel, as
        // load_png reads them.
        case PNG_COLOR_TYPE_GRAY_ALPHA: png_set_gray_to_rgb(png); break;
        case PNG_COLOR_TYPE_RGB:
            if (has_trns)
                png_set_tRNS_to_alpha(png);
            else
                png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
            break;
        default: break;
    }
    // Lets png_read_image deinterlace, so each row arrives complete.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Read after png_read_update_info, so the row size reflects the transforms above.
    raw.rowbytes = png_get_rowbytes(png, info);
    raw.image.resize(raw.rowbytes * raw.height);
    raw.rows.resize(raw.height);
    for (png_uint_32 y = 0; y < raw.height; ++y)
        raw.rows[y] = raw.image.data() + y * raw.rowbytes;
    png_read_image(png, raw.rows.data());
    // Text chunks may follow the image data; they are only collected after png_read_end has seen
    // them.
    png_read_end(png, info);
    png_textp text = nullptr;
    int text_count = 0;
    if (png_get_text(png, info, &text, &text_count))
        for (int i = 0; i < text_count; ++i)
            raw.texts.emplace_back(text[i].key ? text[i].key : "", text[i].text ? text[i].text : "");
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Maps PNG depth to DIB depth: 1 stays 1, 2 and 4 become 4, and 8 stays 8.
int indexed_bpp(int bit_depth) {
    return bit_depth == 1 ? 1 : bit_depth <= 4 ? 4 : 8;
}

std::string lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Rounds each row up to a whole number of 32-bit words. Width 5 at 4 bpp is 20 bits, which becomes
// 4 bytes; width 3 at 24 bpp is 72 bits, which becomes 12 bytes.
int stride_of(int width, int bpp) {
    return ((width * bpp + 31) / 32) * 4;
}

// The 40-byte info header, the colour table (2^bpp entries, unused ones black) and the colour rows
// bottom-up. `height_factor` is 2 for icons and cursors, whose mask rows follow.
void write_dib(ByteWriter& w, const PngPicture& p, int height_factor, bool blacken_transparent) {
    const int stride = stride_of(p.width, p.bpp);
    w.u32(orv::core::resfmt::kBitmapInfoSize);
    w.i32(p.width);
    w.i32(p.height * height_factor);
    w.u16(1); // planes
    w.u16(static_cast<std::uint16_t>(p.bpp));
    w.u32(0); // no compression
    // The image size covers only the colour rows, not the mask that follows for icons.
    w.u32(static_cast<std::uint32_t>(stride * p.height));
    w.i32(0);
    w.i32(0);
    w.u32(0); // every colour of the table is used
    w.u32(0);
    if (p.bpp <= 8) {
        // Writes 2^bpp table entries in blue, green, red, reserved order. Entries beyond the
        // palette stay black.
        for (int i = 0; i < (1 << p.bpp); ++i) {
            std::array<std::uint8_t, 3> c{0, 0, 0};
            if (i < static_cast<int>(p.palette.size())) c = p.palette[i];
            w.u8(c[2]);
            w.u8(c[1]);
            w.u8(c[0]);
            w.u8(0);
        }
    }
    std::vector<std::uint8_t> row(stride);
    // Rows go from the last to the first, giving a bottom-up DIB.
    for (int y = p.height - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < p.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * p.width + x;
            bool clear = blacken_transparent && p.transparent[i];
            if (p.bpp == 24) {
                for (int k = 0; k < 3; ++k)
                    row[x * 3 + k] = clear ? 0 : p.pixels[i * 3 + 2 - k];
            } else {
                int v = p.pixels[i];
                int bit = x * p.bpp;
                // Packs pixels most significant bits first. At 4 bpp, x = 0 shifts by 4 into the
                // high nibble and x = 1 shifts by 0. At 1 bpp, x = 3 shifts by 4.
                row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - p.bpp - bit % 8));
            }
        }
        w.raw(row.data(), row.size());
    }
}

void write_mask(ByteWriter& w, const PngPicture& p) {
    const int stride = stride_of(p.width, 1);
    std::vector<std::uint8_t> row(stride);
    for (int y = p.height - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < p.width; ++x)
            if (p.transparent[static_cast<std::size_t>(y) * p.width + x])
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        w.raw(row.data(), row.size());
    }
}

// Transparent pixels of an indexed picture must show black in the colour bits. Transparency of a
// palette PNG belongs to palette entries, so those entries can simply be made black; a grey key
// value likewise names one entry.
PngPicture with_black_transparency(PngPicture p) {
    // A 24-bpp picture is blackened per pixel by write_dib instead, so only indexed pictures
    // change here.
    if (p.bpp > 8) return p;
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
        if (p.transparent[i] && p.pixels[i] < p.palette.size()) p.palette[p.pixels[i]] = {0, 0, 0};
    return p;
}

} // namespace

PngPicture load_png(const std::filesystem::path& file) {
    // The deleter closes the file on every exit, including the throws below.
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) throw PictureError("cannot open the picture");
    png_byte signature[8] = {};
    // Checking the signature first gives a clearer message than libpng's. The rewind is needed
    // because read_raw lets libpng read the signature again from the start.
    if (std::fread(signature, 1, 8, f.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        throw PictureError("not a PNG file");
    std::rewind(f.get());
    RawPng raw;
    if (!read_raw(f.get(), raw))
        throw PictureError("bad PNG file: " + (raw.error.empty() ? "out of memory" : raw.error));

    PngPicture p;
    p.width = static_cast<int>(raw.width);
    p.height = static_cast<int>(raw.height);
    const std::size_t n = static_cast<std::size_t>(p.width) * p.height;
    p.transparent.assign(n, 0);
    const int depth = raw.bit_depth == 16 ? 8 : raw.bit_depth;
    if (raw.color_type == PNG_COLOR_TYPE_PALETTE || raw.color_type == PNG_COLOR_TYPE_GRAY) {
        p.bpp = indexed_bpp(depth);
        if (raw.color_type == PNG_COLOR_TYPE_PALETTE) {
            for (const auto& c : raw.palette)
                p.palette.push_back({c.red, c.green, c.blue});
            // The palette is cut to the 2^bpp entries the DIB table can hold. The pixel check
            // below then tests against the cut palette.
            if (p.palette.size() > (1u << p.bpp)) p.palette.resize(1u << p.bpp);
        } else {
            // Builds evenly spaced grey levels: at depth 2 they are 0, 85, 170 and 255.
            const int levels = 1 << depth;
            for (int i = 0; i < levels; ++i) {
                auto v = static_cast<std::uint8_t>(i * 255 / (levels - 1));
                p.palette.push_back({v, v, v});
            }
        }
        p.pixels.resize(n);
        // Brings the key to 8 bits like the stripped samples: a 16-bit key of 0x1234 becomes 0x12.
        // Lower depths keep the key as it is.
        const int key = raw.bit_depth == 16 ? raw.key.gray >> 8 : raw.key.gray;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                std::uint8_t v = raw.rows[y][x];
                std::size_t i = static_cast<std::size_t>(y) * p.width + x;
                if (v >= p.palette.size()) throw PictureError("pixel uses a colour beyond the palette");
                p.pixels[i] = v;
                if (raw.color_type == PNG_COLOR_TYPE_PALETTE)
                    p.transparent[i] = v < raw.palette_alpha.size() && raw.palette_alpha[v] < 128;
                else
                    p.transparent[i] = raw.has_key && v == key;
            }
        }
    } else {
        p.bpp = 24;
        p.pixels.resize(n * 3);
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                // Four bytes per pixel, as arranged in read_raw.
                const png_byte* px = raw.rows[y] + x * 4;
                std::size_t i = static_cast<std::size_t>(y) * p.width + x;
                p.pixels[i * 3] = px[0];
                p.pixels[i * 3 + 1] = px[1];
                p.pixels[i * 3 + 2] = px[2];
                p.transparent[i] = px[3] < 128;
            }
        }
    }
    // Each text chunk keyed "hotspot", in any case, is parsed. A later one overrides an earlier
    // one, and any malformed one throws.
    for (const auto& [key, value] : raw.texts) {
        if (lower(key) != "hotspot") continue;
        p.hotspot = parse_hotspot(value);
        if (!p.hotspot) throw PictureError("hotspot text '" + value + "' is not \"x,y\"");
    }
    return p;
}

// Commas become spaces, then exactly two integers must remain with nothing after them. "3,4", "3,
// 4" and "3,,4" parse; "3" and "3,4,5" do not.
std::optional<std::pair<int, int>> parse_hotspot(const std::string& text) {
    std::string s = text;
    for (auto& c : s)
        if (c == ',') c = ' ';
    std::istringstream in(s);
    int x = 0, y = 0;
    if (!(in >> x >> y)) return std::nullopt;
    std::string rest;
    if (in >> rest) return std::nullopt;
    return std::make_pair(x, y);
}

std::vector<std::uint8_t> bitmap_resource(const PngPicture& picture) {
    ByteWriter w;
    write_dib(w, picture, 1, false);
    return w.take();
}

std::vector<std::uint8_t> icon_resource(const PngPicture& picture) {
    PngPicture p = with_black_transparency(picture);
    ByteWriter w;
    write_dib(w, p, 2, true);
    write_mask(w, p);
    return w.take();
}

std::vector<std::uint8_t> cursor_resource(const PngPicture& picture, int hot_x, int hot_y) {
    // The hot spot must lie on a pixel, 0 to width-1 and 0 to height-1, which also keeps it within
    // the u16 words written below.
    if (hot_x < 0 || hot_y < 0 || hot_x >= picture.width || hot_y >= picture.height)
        throw PictureError("hot spot " + std::to_string(hot_x) + "," + std::to_string(hot_y) +
                           " lies outside the picture");
    ByteWriter w;
    w.u16(static_cast<std::uint16_t>(hot_x));
    w.u16(static_cast<std::uint16_t>(hot_y));
    // The cursor data is the 4 hot-spot bytes followed by the whole icon resource.
    std::vector<std::uint8_t> icon = icon_resource(picture);
    w.raw(icon.data(), icon.size());
    return w.take();
}

} // namespace orv::rc
