/*
 * Tests the starting state of new device contexts, how a surface DC places and clips its fills,
 * and how a monochrome mask is drawn. The first test checks a memory DC and a display DC against
 * the same defaults, then checks the memory DC's 1 x 1 bitmap, deletion, and the refused driver
 * name. The other two tests draw into bitmaps and compare the pixels, shown as letters, with
 * expected strings. Each test starts from the fixture's freshly reset engine.
 */
#include "gdi_fixture.h"

#include "gdi/font_hooks.h"

using namespace orv::gdi;

using DcTest = GdiTest;

TEST_F(DcTest, NewDcsStartWithTheDocumentedDefaults) {
    HDC memory = CreateCompatibleDC(0);
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // Both DCs must show identical defaults. ASSERT_NE ends the test if either creation returned
    // 0, so the later checks never run on a null handle.
    for (HDC dc : {memory, display}) {
        ASSERT_NE(dc, 0);
        EXPECT_EQ(GetMapMode(dc), MM_TEXT);
        EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
        EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
        EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), default_font());
        // Text alignment is read directly from the DC structure that dc_from_handle returns. A new
        // DC must hold 0 there.
        EXPECT_EQ(dc_from_handle(dc)->text_align, 0u);
    }
    // A new memory DC holds a 1 x 1 monochrome bitmap.
    BITMAP bm;
    // GetObject answers with the number of bytes it wrote, and 14 is the count expected for a
    // bitmap.
    ASSERT_EQ(GetObject(GetCurrentObject(memory, OBJ_BITMAP), sizeof bm, &bm), 14);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(dc_from_handle(display)->target, &screen());
    EXPECT_TRUE(DeleteDC(memory));
    // After the first DeleteDC succeeds, the handle is no longer a DC, so a second delete must
    // return false.
    EXPECT_FALSE(DeleteDC(memory));
    // Only the "DISPLAY" driver name gives a DC. Any other name, such as "PRINTER", gives 0.
    EXPECT_EQ(CreateDC("PRINTER", nullptr, nullptr, nullptr), 0);
}

TEST_F(DcTest, SurfaceDcDrawsOnlyInsideItsVisibleRegionAtItsOrigin) {
    Bitmap surface(8, 4, 32);
    surface.fill(0xFFFFFF);
    // Device (0,0) is pixel (2,1); the visible part is device x 0..3 of row 0 and x 0..1 of row 1.
    HDC dc = create_surface_dc(surface, POINT{2, 1}, Region(std::vector<RECT>{{0, 0, 4, 1}, {0, 1, 2, 2}}));
    // The rectangle is in device units and much larger than the surface, so only the region limits
    // the fill. Each region rectangle is shifted by the origin (2,1). {0,0,4,1} becomes pixels x
    // 2..5 of row 1, and {0,1,2,2} becomes x 2..3 of row 2.
    fill_device_rect(*dc_from_handle(dc), RECT{-5, -5, 50, 50}, RGB(255, 0, 0));
    auto row = [&](int y) {
        std::string s;
        for (int x = 0; x < 8; ++x)
            s += GdiTest::letter_of(surface.pixel(x, y));
        return s;
    };
    EXPECT_EQ(row(0), "........");
    EXPECT_EQ(row(1), "..rrrr..");
    EXPECT_EQ(row(2), "..rr....");
    EXPECT_EQ(row(3), "........");
    // set_surface moves the same DC to origin (0,3) with a new region. The blue fill then reaches
    // only x 0..2 of row 3, and the red pixels drawn before stay as they are.
    set_surface(dc, POINT{0, 3}, Region(RECT{0, 0, 3, 1}));
    fill_device_rect(*dc_from_handle(dc), RECT{0, 0, 8, 8}, RGB(0, 0, 255));
    EXPECT_EQ(row(3), "bbb.....");
}

TEST_F(DcTest, MonoMaskSetsOnlyOneBitsWithinBothClips) {
    HDC dc = memory_dc(6, 3);
    // Two rows of a mask 10 pixels wide (pitch 2), most significant bit first.
    const std::uint8_t mask[] = {0b10110000, 0b01000000, 0b11111111, 0b11000000};
    RECT extra{0, 0, 4, 3}; // cuts the mask at x = 4
    // Trace of row 0: bits 1011000001 set mask x 0, 2, 3 and 9, which is device x 1, 3, 4 and 10.
    // Device x 10 is past the 6-pixel bitmap and x 4 is cut by extra. Row 1 sets all 10 bits, but
    // the bitmap edge and extra leave only x 1..3.
    draw_mono_mask(*dc_from_handle(dc), 1, 1, mask, 10, 2, 2, RGB(0, 0, 0), &extra);
    std::vector<std::string> expected = {"......", ".#.##.", ".###.."};
    // Row 1 without the extra clip would also set x = 4; x >= 4 is cut.
    expected[1] = ".#.#..";
    EXPECT_EQ(picture(dc), expected);
    // With no extra clip, only the bitmap edge limits the draw: x 4 comes back in row 1 and row 2
    // runs to x 5. Zero bits leave pixels as they were, so red covers only the pixels the mask
    // sets.
    draw_mono_mask(*dc_from_handle(dc), 1, 1, mask, 10, 2, 2, RGB(255, 0, 0), nullptr);
    EXPECT_EQ(picture(dc), (std::vector<std::string>{"......", ".r.rr.", ".rrrrr"}));
}
