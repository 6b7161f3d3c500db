#include "gdi_fixture.h"

#include "gdi/icon.h"

using Pic = std::vector<std::string>;
using IconTest = GdiTest;

// AND 0 paints the XOR colour, AND 1 with XOR black keeps the screen, AND 1 with XOR white inverts it.
TEST_F(IconTest, DrawIconAppliesAndThenXorMasks) {
    // 16 x 16 icon (rows of 2 bytes); only the top-left 4 x 1 pixels matter here.
    std::vector<std::uint8_t> and_bits(32, 0xFF), xor_bits(16 * 16 * 4, 0);
    and_bits[0] = 0b00111111; // pixels 0 and 1 opaque
    auto set_xor = [&](int x, COLORREF c) {
        xor_bits[static_cast<std::size_t>(x * 4)] = GetBValue(c);
        xor_bits[static_cast<std::size_t>(x * 4 + 1)] = GetGValue(c);
        xor_bits[static_cast<std::size_t>(x * 4 + 2)] = GetRValue(c);
    };
    set_xor(0, RGB(255, 0, 0));
    set_xor(1, RGB(0, 0, 0));
    set_xor(3, RGB(255, 255, 255));
    HICON icon = CreateIcon(0, 16, 16, 1, 32, and_bits.data(), xor_bits.data());
    ASSERT_NE(icon, 0);
    HDC dc = memory_dc(5, 2);
    SetPixel(dc, 4, 0, RGB(0, 0, 255));
    RECT r{1, 0, 5, 1};
    FillRect(dc, &r, CreateSolidBrush(RGB(0, 255, 0)));
    DrawIcon(dc, 1, 0, icon);
    // x=1: red; x=2: black (opaque black); x=3: kept green; x=4: green inverted = magenta.
    EXPECT_EQ(picture(dc), (Pic{".r#gp", "....."}));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
}

TEST_F(IconTest, MonochromeIconAndCursorHotSpot) {
    std::vector<std::uint8_t> and_bits(32 * 4, 0x00), xor_bits(32 * 4, 0x00);
    xor_bits[0] = 0x80; // top-left pixel white, the rest black; all opaque
    HICON icon = CreateIcon(0, 32, 32, 1, 1, and_bits.data(), xor_bits.data());
    HDC dc = memory_dc(33, 33);
    DrawIcon(dc, 1, 1, icon);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 32, 32), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));

    HCURSOR cursor = CreateCursor(0, 3, 5, 32, 32, and_bits.data(), xor_bits.data());
    const orv::gdi::IconImage* image = orv::gdi::cursor_image(cursor);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->hot_spot.x, 3);
    EXPECT_EQ(image->hot_spot.y, 5);
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(orv::gdi::icon_image(cursor), nullptr); // a cursor is no icon
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_EQ(orv::gdi::cursor_image(cursor), nullptr);
    EXPECT_EQ(CreateIcon(0, 32, 32, 1, 1, nullptr, xor_bits.data()), 0);
}
