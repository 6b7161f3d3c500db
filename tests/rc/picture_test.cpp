// PNG pictures through the compiler and back through the runtime decoder: every colour type and
// depth keeps its pixels and its bits per pixel; icons and cursors get their masks and hot spot.
#include <gtest/gtest.h>

#include <png.h>

#include <functional>

#include "core/resource_table.h"
#include "rc_test_support.h"
#include "win16/resource.h"

using namespace orv::core;
using orv::rctest::TestPng;

namespace {

constexpr HMODULE kModule = 0x0300;

class Pictures : public ::testing::Test {
  protected:
    // The resource table is global. Resetting it before and after each test keeps attachments from
    // leaking between tests.
    void SetUp() override { reset_resources(); }
    void TearDown() override { reset_resources(); }

    // Writes the PNG, compiles "1 <kind> "p.png"" and decodes the result.
    std::optional<Picture> round_trip(const TestPng& png, const char* keyword, PictureKind kind) {
        orv::rctest::write_png(dir_.path() / "p.png", png);
        auto c = orv::rctest::compile_text(dir_, std::string("1 ") + keyword + " \"p.png\"\n");
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. Returning nullopt lets the caller's ASSERT_TRUE stop the test instead.
        EXPECT_TRUE(c.result) << c.error;
        if (!c.result) return std::nullopt;
        // The blob is kept in a fixture member rather than a local, so its bytes stay alive after
        // this call, for as long as the fixture exists.
        blob_ = c.result->blob;
        EXPECT_TRUE(attach_resources(kModule, blob_));
        // MAKEINTRESOURCE(1) matches the id 1 in the script written above.
        return find_picture(kModule, MAKEINTRESOURCE(1), kind);
    }

    orv::rctest::TempDir dir_;
    std::vector<std::uint8_t> blob_;
};

// A picture with a deterministic pattern; `colour` gives the expected colour of pixel (x, y).
struct Pattern {
    TestPng png;
    std::function<COLORREF(int, int)> colour;
};

// Builds a palette of 1 << depth entries, where entry i is (7i, 255-i, 3i), and gives pixel (x, y)
// the index (3x+y) mod colours. For example, at depth 4, pixel (2,1) gets index 7, which is
// RGB(49,248,21). At depth 8, 7i goes past 255, but the PNG bytes and the expected colour are cast
// to a byte in the same way, so both wrap alike.
Pattern indexed(int depth, int width, int height) {
    Pattern p;
    p.png.width = width;
    p.png.height = height;
    p.png.color_type = PNG_COLOR_TYPE_PALETTE;
    p.png.bit_depth = depth;
    const int colours = 1 << depth;
    for (int i = 0; i < colours; ++i)
        p.png.palette.push_back({static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                                 static_cast<std::uint8_t>(i * 3)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.png.samples.push_back(static_cast<std::uint8_t>((x * 3 + y) % colours));
    p.colour = [colours](int x, int y) {
        int i = (x * 3 + y) % colours;
        return RGB(static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 3));
    };
    return p;
}

// Sample (x+2y) mod levels, scaled to 0..255 by v*255/(levels-1). For example, at depth 4, pixel
// (1,1) has value 3, which reads as 3*255/15 = 51. At depth 1 the only values are 0 and 255; at
// depth 8 the value is unchanged.
Pattern grey(int depth, int width, int height) {
    Pattern p;
    p.png.width = width;
    p.png.height = height;
    p.png.color_type = PNG_COLOR_TYPE_GRAY;
    p.png.bit_depth = depth;
    const int levels = 1 << depth;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.png.samples.push_back(static_cast<std::uint8_t>((x + 2 * y) % levels));
    p.colour = [levels](int x, int y) {
        auto v = static_cast<BYTE>((x + 2 * y) % levels * 255 / (levels - 1));
        return RGB(v, v, v);
    };
    return p;
}

// Red is 20x, green 30y and blue x+y. With alpha, pixels alternate in a checkerboard between
// opaque (x+y even) and fully transparent. The expected colour ignores alpha, so a bitmap must
// keep the colour of transparent pixels. Small widths keep 20x within a byte.
Pattern colour(bool alpha, int width, int height) {
    Pattern p;
    p.png.width = width;
    p.png.height = height;
    p.png.color_type = alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            p.png.samples.push_back(static_cast<std::uint8_t>(x * 20));
            p.png.samples.push_back(static_cast<std::uint8_t>(y * 30));
            p.png.samples.push_back(static_cast<std::uint8_t>(x + y));
            if (alpha) p.png.samples.push_back(static_cast<std::uint8_t>((x + y) % 2 ? 0 : 255));
        }
    }
    p.colour = [](int x, int y) {
        return RGB(static_cast<BYTE>(x * 20), static_cast<BYTE>(y * 30), static_cast<BYTE>(x + y));
    };
    return p;
}

TEST_F(Pictures, BitmapsKeepPixelsAndBitsPerPixel) {
    struct Case {
        const char* what;
        Pattern pattern;
        int bpp;
    };
    // Odd widths make rows end inside a byte and need padding to four bytes.
    const Case cases[] = {
        {"palette 1 bit", indexed(1, 13, 3), 1}, {"palette 2 bits", indexed(2, 7, 5), 4},
        {"palette 4 bits", indexed(4, 9, 4), 4}, {"palette 8 bits", indexed(8, 5, 3), 8},
        {"grey 1 bit", grey(1, 33, 2), 1},       {"grey 4 bits", grey(4, 3, 3), 4},
        {"grey 8 bits", grey(8, 6, 2), 8},       {"rgb", colour(false, 5, 4), 24},
        {"rgba", colour(true, 3, 3), 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = round_trip(c.pattern.png, "BITMAP", PictureKind::Bitmap);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->bpp, c.bpp);
        EXPECT_EQ(picture->width, c.pattern.png.width);
        EXPECT_EQ(picture->height, c.pattern.png.height);
        // stride is the row length in bytes and must be a multiple of four even when the pixels
        // end mid-byte. For example, 13 pixels at 1 bit fill 2 bytes, padded to 4.
        EXPECT_EQ(picture->stride % 4, 0);
        EXPECT_FALSE(picture->has_mask);
        // Only pictures of at most 8 bits per pixel carry a palette, with exactly 2^bpp entries.
        // For "palette 2 bits" that is 16 entries, although the PNG had 4.
        if (c.bpp <= 8) {
            EXPECT_EQ(picture->palette.size(), 1u << c.bpp);
        }
        // ASSERT inside the pixel loop stops at the first wrong pixel instead of reporting every
        // one.
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x)
                ASSERT_EQ(picture->color_at(x, y), c.pattern.colour(x, y)) << x << "," << y;
    }
}

// At 16 bits, each channel is two bytes, high byte first. The expected colours equal the high
// bytes alone, so low bytes such as 0xFF or 0x80 must not change the narrowed value.
TEST_F(Pictures, SixteenBitChannelsAreNarrowed) {
    TestPng png;
    png.width = 2;
    png.height = 1;
    png.color_type = PNG_COLOR_TYPE_RGB;
    png.bit_depth = 16;
    png.samples = {10, 0xFF, 20, 0x00, 30, 0x80, 200, 0x01, 150, 0x7F, 100, 0xFE};
    auto picture = round_trip(png, "BITMAP", PictureKind::Bitmap);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->bpp, 24);
    EXPECT_EQ(picture->color_at(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(picture->color_at(1, 0), RGB(200, 150, 100));
}

TEST_F(Pictures, IconMasksComeFromTransparency) {
    // A palette icon whose entry 2 is transparent; the entry's own colour must not leak into the
    // colour bits, which are black wherever the mask lets the screen through.
    TestPng png;
    png.width = 3;
    png.height = 2;
    png.color_type = PNG_COLOR_TYPE_PALETTE;
    png.bit_depth = 4;
    png.palette = {{255, 0, 0}, {0, 255, 0}, {9, 9, 9}};
    // Entry 0 is opaque, entry 1 has alpha 200, which is at or above 128 and so still opaque, and
    // entry 2 is fully transparent. The samples put entry 2 at (2,0) and (0,1), which matches the
    // table below.
    png.palette_alpha = {255, 200, 0};
    png.samples = {0, 1, 2, 2, 0, 1};
    auto icon = round_trip(png, "ICON", PictureKind::Icon);
    ASSERT_TRUE(icon);
    // A 4-bit palette icon keeps its depth; the mask is held separately.
    EXPECT_EQ(icon->bpp, 4);
    const bool transparent[2][3] = {{false, false, true}, {true, false, false}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(icon->transparent_at(x, y), transparent[y][x]) << x << "," << y;
            if (transparent[y][x]) {
                EXPECT_EQ(icon->color_at(x, y), RGB(0, 0, 0));
            }
        }
    }
    EXPECT_EQ(icon->color_at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(icon->color_at(1, 0), RGB(0, 255, 0));

    // Alpha below 128 is transparent in a colour picture too.
    auto rgba = round_trip(colour(true, 4, 2).png, "ICON", PictureKind::Icon);
    ASSERT_TRUE(rgba);
    EXPECT_TRUE(rgba->transparent_at(1, 0));
    EXPECT_EQ(rgba->color_at(1, 0), RGB(0, 0, 0));
    EXPECT_FALSE(rgba->transparent_at(1, 1));
    EXPECT_EQ(rgba->color_at(1, 1), RGB(20, 30, 2));

    // A grey key colour marks its pixels transparent.
    TestPng keyed = grey(8, 2, 1).png;
    // The samples are replaced so that the key value 7 appears at (0,0). At 8 bits the grey
    // scaling leaves values as they are, so (1,0) reads as (8,8,8).
    keyed.samples = {7, 8};
    keyed.gray_key = 7;
    auto grey_icon = round_trip(keyed, "ICON", PictureKind::Icon);
    ASSERT_TRUE(grey_icon);
    EXPECT_TRUE(grey_icon->transparent_at(0, 0));
    EXPECT_FALSE(grey_icon->transparent_at(1, 0));
    EXPECT_EQ(grey_icon->color_at(1, 0), RGB(8, 8, 8));
}

// The hotspot chunk may have a space after the comma, and other text chunks such as "Comment" are
// ignored. Without any hot spot, the cursor gets (0,0). With both a chunk and a sidecar, the
// sidecar's values are used, and the sidecar accepts a space as the separator.
TEST_F(Pictures, CursorHotSpotFromTextChunkOrSidecar) {
    TestPng png = grey(1, 16, 16).png;
    png.texts = {{"Comment", "drawn by hand"}, {"hotspot", "5, 9"}};
    auto cursor = round_trip(png, "CURSOR", PictureKind::Cursor);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotspot.x, 5);
    EXPECT_EQ(cursor->hotspot.y, 9);
    // The cursor gets a mask even though this grey picture has no transparency.
    EXPECT_TRUE(cursor->has_mask);

    png.texts.clear();
    cursor = round_trip(png, "CURSOR", PictureKind::Cursor);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotspot.x, 0); // no hot spot given: the top left corner
    EXPECT_EQ(cursor->hotspot.y, 0);

    png.texts = {{"hotspot", "1,1"}};
    // dir_ lives as long as the test, so this sidecar stays in place for any later round trip in
    // the same test.
    dir_.write("p.png.hotspot", "15 2\n");
    cursor = round_trip(png, "CURSOR", PictureKind::Cursor);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotspot.x, 15); // the file beside the picture wins
    EXPECT_EQ(cursor->hotspot.y, 2);
}

} // namespace
