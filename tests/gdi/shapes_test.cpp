/*
 * Checks rectangles, lines, raster operations, focus rectangles, pattern blits, hatches, ellipses,
 * polygons, dashed pens and clipped pixels by drawing on small memory DCs from the GdiTest
 * fixture. Each test selects pens and brushes, sets ROP2, background mode, fill mode or clip, and
 * draws. It then reads the result back through picture, as rows with one letter per pixel, or
 * through GetPixel or the target bitmap. Most cases make fresh DCs so that earlier drawing cannot
 * leak into the expectation.
 */
#include "gdi_fixture.h"

using Pic = std::vector<std::string>;
using ShapesTest = GdiTest;

TEST_F(ShapesTest, RectangleExcludesRightAndBottomAndNullPenShrinksIt) {
    HDC dc = memory_dc(6, 5);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, red);
    // Rectangle(0, 0, 5, 4) covers x 0..4 and y 0..3. The default black pen draws the one-pixel
    // border and the red brush fills the 3 x 2 inside, so column 5 and row 4 stay white.
    Rectangle(dc, 0, 0, 5, 4);
    EXPECT_EQ(picture(dc), (Pic{"#####.", "#rrr#.", "#rrr#.", "#####.", "......"}));

    HDC dc2 = memory_dc(6, 5);
    SelectObject(dc2, red);
    SelectObject(dc2, GetStockObject(NULL_PEN));
    // With NULL_PEN only the interior is filled, one pixel short on the right and bottom: x 0..3
    // by y 0..2, a 4 x 3 block.
    Rectangle(dc2, 0, 0, 5, 4);
    EXPECT_EQ(picture(dc2), (Pic{"rrrr..", "rrrr..", "rrrr..", "......", "......"}));
}

TEST_F(ShapesTest, WidePenIsCentredOnTheEdgeAndInsideFrameStaysInside) {
    HDC dc = memory_dc(8, 8);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN wide = CreatePen(PS_INSIDEFRAME, 2, RGB(0, 0, 255));
    SelectObject(dc, wide);
    // PS_INSIDEFRAME keeps the 2-pixel pen within the box 1..6: columns and rows 1-2 and 5-6 are
    // inked, leaving a 2 x 2 hole at 3..4.
    Rectangle(dc, 1, 1, 7, 7);
    EXPECT_EQ(picture(dc), (Pic{"........", ".bbbbbb.", ".bbbbbb.", ".bb..bb.", ".bb..bb.", ".bbbbbb.",
                                ".bbbbbb.", "........"}));
    HDC dc2 = memory_dc(8, 8);
    SelectObject(dc2, GetStockObject(NULL_BRUSH));
    // A 3-pixel solid pen is centred on each edge, so the edges at 2 and 5 ink 1..3 and 4..6 and
    // close the inside completely, even with NULL_BRUSH.
    HPEN centred = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
    SelectObject(dc2, centred);
    Rectangle(dc2, 2, 2, 6, 6); // edges at 2 and 5, each one pixel out and one in
    EXPECT_EQ(picture(dc2), (Pic{"........", ".bbbbbb.", ".bbbbbb.", ".bbbbbb.", ".bbbbbb.", ".bbbbbb.",
                                 ".bbbbbb.", "........"}));
}

TEST_F(ShapesTest, LinesLeaveOutTheirEndPointAndMoveTheCurrentPosition) {
    HDC dc = memory_dc(5, 5);
    MoveTo(dc, 0, 0);
    LineTo(dc, 4, 0);
    LineTo(dc, 4, 4);
    LineTo(dc, 0, 0); // the diagonal starts on (4,4), which the vertical line left out
    EXPECT_EQ(picture(dc), (Pic{"#####", ".#..#", "..#.#", "...##", "....#"}));
    // After the last LineTo the current position is its end point, and MoveTo returns the previous
    // position packed as MAKELONG(x, y).
    EXPECT_EQ(GetCurrentPosition(dc), MAKELONG(0, 0));
    EXPECT_EQ(MoveTo(dc, 3, 2), MAKELONG(0, 0));
    EXPECT_EQ(GetCurrentPosition(dc), MAKELONG(3, 2));
}

TEST_F(ShapesTest, Rop2TableOverPenAndDestination) {
    // Pen 0b1100 against destination 0b1010 in the low bits of a 4-bit bitmap gives each
    // operation's truth table directly.
    struct Row {
        int rop2;
        std::uint32_t expected;
    };
    const Row rows[] = {
        {R2_BLACK, 0x0},      {R2_NOTMERGEPEN, 0x1}, {R2_MASKNOTPEN, 0x2}, {R2_NOTCOPYPEN, 0x3},
        {R2_MASKPENNOT, 0x4}, {R2_NOT, 0x5},         {R2_XORPEN, 0x6},     {R2_NOTMASKPEN, 0x7},
        {R2_MASKPEN, 0x8},    {R2_NOTXORPEN, 0x9},   {R2_NOP, 0xA},        {R2_MERGENOTPEN, 0xB},
        {R2_COPYPEN, 0xC},    {R2_MERGEPENNOT, 0xD}, {R2_MERGEPEN, 0xE},   {R2_WHITE, 0xF},
    };
    for (const Row& row : rows) {
        // The 4 gives the 4-bit bitmap the comment above relies on; a fresh DC per row keeps every
        // row's destination at 0xA.
        HDC dc = memory_dc(3, 1, 4);
        orv::gdi::Bitmap& b = target(dc);
        b.fill(0xA);
        // colour_of(0xC) makes the pen's colour land as index 0xC. For example, R2_XORPEN gives
        // 0xC ^ 0xA = 0x6.
        HPEN pen = CreatePen(PS_SOLID, 1, b.colour_of(0xC));
        SelectObject(dc, pen);
        SetROP2(dc, row.rop2);
        MoveTo(dc, 0, 0);
        // Drawing from x 0 to x 2 paints pixels 0 and 1 only, so pixel 2 must still hold the
        // destination value 0xA.
        LineTo(dc, 2, 0);
        EXPECT_EQ(b.value_at(0, 0), row.expected) << "ROP2 " << row.rop2;
        EXPECT_EQ(b.value_at(2, 0), 0xAu) << "end point touched, ROP2 " << row.rop2;
        DeleteDC(dc);
    }
}

TEST_F(ShapesTest, FocusRectangleIsDottedAndDrawingItTwiceRemovesIt) {
    HDC dc = memory_dc(6, 5);
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    RECT all{0, 0, 6, 5};
    FillRect(dc, &all, grey);
    const Pic before = picture(dc);
    RECT r{0, 0, 6, 5};
    DrawFocusRect(dc, &r);
    // Inverting light grey gives 0x3F3F3F; every other pixel of the frame flips.
    Pic after = picture(dc);
    int flipped = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            bool on_frame = x == 0 || y == 0 || x == 5 || y == 4;
            bool changed = after[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != 'l';
            // Only frame pixels with even x + y change. Around 6 x 5 that is 3 on the top row, 3
            // on the bottom, 1 on the left (y 2) and 2 on the right (y 1 and 3), which gives the 9
            // below.
            EXPECT_EQ(changed, on_frame && (x + y) % 2 == 0) << x << "," << y;
            flipped += changed;
        }
    EXPECT_EQ(flipped, 9);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(63, 63, 63));
    // The second call inverts the same dotted pixels again, restoring the grey.
    DrawFocusRect(dc, &r);
    EXPECT_EQ(picture(dc), before);
}

TEST_F(ShapesTest, FillFrameInvertAndPatBltFollowTheirOperations) {
    HDC dc = memory_dc(5, 4);
    RECT r{1, 1, 4, 3};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    SetROP2(dc, R2_XORPEN); // FillRect and FrameRect copy whatever the ROP2 says
    FrameRect(dc, &r, black);
    // The frame is black despite R2_XORPEN. The 3 x 2 rectangle is only one pixel wide inside, so
    // every pixel of it is frame.
    EXPECT_EQ(picture(dc), (Pic{".....", ".###.", ".###.", "....."}));
    RECT wide{0, 0, 5, 4};
    // InvertRect inverts the whole bitmap: the black frame turns white and the white border turns
    // black.
    InvertRect(dc, &wide);
    EXPECT_EQ(picture(dc), (Pic{"#####", "#...#", "#...#", "#####"}));
    SelectObject(dc, CreateSolidBrush(RGB(255, 0, 0)));
    // PATCOPY paints columns 0-1 red. DSTINVERT then turns row 0's "##" at columns 3-4 into ".."
    // and row 1's ".#" into "#.".
    PatBlt(dc, 0, 0, 2, 4, PATCOPY);
    PatBlt(dc, 3, 0, 2, 2, DSTINVERT);
    PatBlt(dc, 3, 2, 2, 2, PATINVERT); // red xor black = red, red xor white = cyan
    EXPECT_EQ(picture(dc), (Pic{"rr#..", "rr.#.", "rr.cr", "rr#rr"}));
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, SRCCOPY)); // needs a source
}

TEST_F(ShapesTest, HatchGapsFollowTheBackgroundMode) {
    HDC dc = memory_dc(8, 8);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
    SelectObject(dc, hatch);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SetBkColor(dc, RGB(255, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT r{0, 0, 8, 8};
    // In TRANSPARENT mode only the hatch lines are painted: row 4 is a horizontal line and column
    // 4 a vertical one, and the gaps stay white.
    FillRect(dc, &r, hatch);
    EXPECT_EQ(picture(dc)[4], "bbbbbbbb");
    EXPECT_EQ(picture(dc)[0], "....b...");
    SetBkMode(dc, OPAQUE);
    // OPAQUE fills the hatch gaps with the background colour red, while the lines stay blue.
    FillRect(dc, &r, hatch);
    EXPECT_EQ(picture(dc)[0], "rrrrbrrr");
}

TEST_F(ShapesTest, EllipseFitsItsBoxSymmetrically) {
    HDC dc = memory_dc(9, 7);
    SelectObject(dc, CreateSolidBrush(RGB(255, 0, 0)));
    Ellipse(dc, 0, 0, 9, 7);
    const Pic pic = picture(dc);
    // Each row must equal its own reverse and the row mirrored about the centre, so the 9 x 7
    // ellipse is symmetric about column 4 and row 3.
    for (std::size_t y = 0; y < pic.size(); ++y) {
        std::string mirrored(pic[y].rbegin(), pic[y].rend());
        EXPECT_EQ(pic[y], mirrored) << "row " << y;
        EXPECT_EQ(pic[y], pic[pic.size() - 1 - y]) << "row " << y;
    }
    EXPECT_EQ(pic[3], "#rrrrrrr#"); // widest row touches both sides
    EXPECT_EQ(pic[0][0], '.');      // corners stay outside
    EXPECT_EQ(pic[0][4], '#');
    EXPECT_EQ(pic[3][4], 'r');
}

TEST_F(ShapesTest, PolygonFillModesDifferOnSelfOverlap) {
    // A five-pointed star: its centre is inside for WINDING and outside for ALTERNATE.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (int mode : {ALTERNATE, WINDING}) {
        HDC dc = memory_dc(21, 20);
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        SelectObject(dc, GetStockObject(NULL_PEN));
        SetPolyFillMode(dc, mode);
        Polygon(dc, star, 5);
        // The centre is covered by two overlapping turns of the outline. Its winding count is
        // nonzero, so WINDING fills it, but the crossing count is even, so ALTERNATE leaves it
        // white.
        EXPECT_EQ(GetPixel(dc, 10, 10), mode == WINDING ? RGB(0, 0, 0) : RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(dc, 10, 3), RGB(0, 0, 0)); // a point of the star
        EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    }
}

TEST_F(ShapesTest, XorOutlineAndFillPaintEachPixelOnce) {
    HDC dc = memory_dc(7, 7);
    SetROP2(dc, R2_XORPEN);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    const POINT tri[] = {{0, 0}, {6, 0}, {0, 6}};
    // White pen and brush under XOR invert what they touch, so drawing each shape a second time
    // below must restore the white bitmap.
    Polygon(dc, tri, 3);
    Ellipse(dc, 0, 0, 7, 7);
    Polygon(dc, tri, 3);
    Ellipse(dc, 0, 0, 7, 7);
    // Each shape twice in exclusive-or leaves the bitmap as it was.
    for (const auto& row : picture(dc))
        EXPECT_EQ(row, ".......");
}

TEST_F(ShapesTest, DashedPenLeavesGapsInBackgroundColourWhenOpaque) {
    HDC dc = memory_dc(12, 1);
    SelectObject(dc, CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
    SetBkColor(dc, RGB(255, 0, 0));
    MoveTo(dc, 0, 0);
    LineTo(dc, 12, 0);
    // The dots come out as 3 black and 3 gap pixels, and in the default OPAQUE mode the gaps take
    // the red background colour.
    EXPECT_EQ(picture(dc)[0], "###rrr###rrr");
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, CreatePen(PS_DOT, 1, RGB(0, 0, 255)));
    MoveTo(dc, 0, 0);
    LineTo(dc, 12, 0);
    // In TRANSPARENT mode the gaps are left alone, so the red from the first line shows through
    // while the dots turn blue.
    EXPECT_EQ(picture(dc)[0], "bbbrrrbbbrrr");
}

TEST_F(ShapesTest, PixelsOutsideTheClipReportInvalid) {
    HDC dc = memory_dc(4, 4);
    IntersectClipRect(dc, 1, 1, 3, 3);
    // Outside the clip rectangle 1..2 both calls report CLR_INVALID and nothing is drawn.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 0, 0)), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(255, 0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 0));
    // On a 4-bit bitmap the nearest table colour is what lands and what SetPixel reports.
    HDC vga = memory_dc(2, 1, 4);
    // The requested colour is matched to the nearest colour of the 4-bit table, and that matched
    // colour is returned.
    EXPECT_EQ(SetPixel(vga, 0, 0, RGB(250, 5, 3)), RGB(255, 0, 0));
}
