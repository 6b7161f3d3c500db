/*
 * Tests region arithmetic and region-based drawing: the type codes CombineRgn returns, equality of
 * regions built in different ways, clip calls on a DC, and elliptic and framed fills. A final test
 * compares every combination of sample shapes with the same region built pixel by pixel. Region
 * equality compares rectangle lists, so these tests rely on one area always being stored as one
 * canonical list.
 */
#include "gdi_fixture.h"

using Pic = std::vector<std::string>;
using RegionTest = GdiTest;
using orv::gdi::Region;

TEST_F(RegionTest, CombineGivesCanonicalRectangleLists) {
    // Right and bottom edges are excluded: a covers pixels 0..3 and b covers 2..5 on both axes.
    // Their overlap is the single square 2..3, so AND gives SIMPLEREGION, while the other modes
    // need several rectangles and give COMPLEXREGION.
    HRGN a = CreateRectRgn(0, 0, 4, 4);
    HRGN b = CreateRectRgn(2, 2, 6, 6);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    struct Row {
        int mode;
        int type;
        std::vector<POINT> inside, outside;
    };
    const Row rows[] = {
        {RGN_AND, SIMPLEREGION, {{2, 2}, {3, 3}}, {{1, 1}, {4, 4}}},
        {RGN_OR, COMPLEXREGION, {{0, 0}, {5, 5}, {3, 3}}, {{5, 0}, {0, 5}}},
        {RGN_XOR, COMPLEXREGION, {{0, 0}, {5, 5}}, {{3, 3}, {5, 0}}},
        {RGN_DIFF, COMPLEXREGION, {{0, 0}, {1, 3}}, {{2, 2}, {5, 5}}},
        {RGN_COPY, SIMPLEREGION, {{0, 0}, {3, 3}}, {{4, 4}}},
    };
    for (const Row& row : rows) {
        // out is overwritten by every row, so each row's inside and outside points test only that
        // row's result.
        EXPECT_EQ(CombineRgn(out, a, b, row.mode), row.type) << row.mode;
        for (POINT p : row.inside)
            EXPECT_TRUE(PtInRegion(out, p.x, p.y)) << row.mode << " " << p.x << "," << p.y;
        for (POINT p : row.outside)
            EXPECT_FALSE(PtInRegion(out, p.x, p.y)) << row.mode << " " << p.x << "," << p.y;
    }
    // The same area built two ways holds the same list.
    HRGN pieces = CreateRectRgn(0, 0, 2, 4);
    HRGN right = CreateRectRgn(2, 0, 4, 4);
    CombineRgn(pieces, pieces, right, RGN_OR);
    EXPECT_EQ(CombineRgn(out, a, a, RGN_COPY), SIMPLEREGION);
    // {0,0,2,4} joined with {2,0,4,4} must merge into the same single rectangle that a copy of a
    // holds.
    EXPECT_TRUE(EqualRgn(pieces, out));
    EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
    // A null second region gives ERROR, even for a mode that needs one.
    EXPECT_EQ(CombineRgn(out, a, 0, RGN_AND), ERROR);
    RECT box;
    EXPECT_EQ(GetRgnBox(b, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 6);
    // Moving b by (-2,-2) turns it into 0..4, the same area as a.
    EXPECT_EQ(OffsetRgn(b, -2, -2), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(a, b));
    RECT touching{4, 0, 8, 8}, overlapping{3, 3, 8, 8};
    EXPECT_FALSE(RectInRegion(a, &touching)); // right edges are outside
    EXPECT_TRUE(RectInRegion(a, &overlapping));
}

TEST_F(RegionTest, ClipCallsNarrowDrawingAndSelectClipRgnCopies) {
    HDC dc = memory_dc(6, 4);
    HRGN clip = CreateRectRgn(1, 0, 5, 4);
    // SelectClipRgn copies the region, so emptying clip on the next line leaves the DC's clip at x
    // 1..4.
    EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
    SetRectRgn(clip, 0, 0, 0, 0); // the DC kept its own copy
    // Cutting x 2..3, y 1..2 out of the clip leaves a ring, which needs several rectangles.
    EXPECT_EQ(ExcludeClipRect(dc, 2, 1, 4, 3), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
    RECT all{0, 0, 6, 4};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(picture(dc), (Pic{".####.", ".#..#.", ".#..#.", ".####."}));
    EXPECT_TRUE(PtVisible(dc, 1, 1));
    EXPECT_FALSE(PtVisible(dc, 2, 1));
    RECT hole{2, 1, 4, 3};
    EXPECT_FALSE(RectVisible(dc, &hole));
    // Intersecting the ring with x 0..1 leaves only the column x = 1, a single rectangle.
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 2, 4), SIMPLEREGION);
    // A null region removes the clip, so the clip box widens again to the bitmap's 6 pixels.
    EXPECT_EQ(SelectClipRgn(dc, 0), SIMPLEREGION); // back to the whole bitmap
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 6);
}

TEST_F(RegionTest, EllipticRegionMatchesTheEllipseFill) {
    HDC dc = memory_dc(9, 7);
    HRGN ellipse = CreateEllipticRgn(0, 0, 9, 7);
    FillRgn(dc, ellipse, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HDC other = memory_dc(9, 7);
    SelectObject(other, GetStockObject(BLACK_BRUSH));
    // The default pen is the black stock pen, so Ellipse's outline and fill are the same colour.
    // The elliptic region must cover exactly the pixels Ellipse draws.
    Ellipse(other, 0, 0, 9, 7);
    EXPECT_EQ(picture(dc), picture(other));
    // A frame two pixels wide around a rectangle region.
    HDC framed = memory_dc(6, 6);
    HRGN square = CreateRectRgn(0, 0, 6, 6);
    // The frame is 2 pixels wide on the left and right sides and 1 pixel tall on the top and
    // bottom.
    FrameRgn(framed, square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 1);
    EXPECT_EQ(picture(framed), (Pic{"######", "##..##", "##..##", "##..##", "##..##", "######"}));
    // Inverting the whole square turns row 1 from "##..##" into "..##..".
    InvertRgn(framed, square);
    EXPECT_EQ(picture(framed)[1], "..##..");
}

// Every combination equals the region built pixel by pixel from the two operands, in the same
// canonical list: the quick answers for empty, apart and single-rectangle operands included.
TEST_F(RegionTest, CombineMatchesThePixelsForEveryShapeOfOperand) {
    // The shapes include an empty region, one apart from the others, one holding them all, and one
    // made of three rectangles. Every ordered pair, including a shape with itself, is tried with
    // each operation.
    const std::vector<Region> shapes = {
        Region{},
        Region{RECT{1, 1, 5, 4}},
        Region{RECT{3, 2, 8, 7}},
        Region{RECT{9, 8, 12, 12}}, // apart from the others
        Region{RECT{0, 0, 12, 12}}, // holds them all
        Region{std::vector<RECT>{{0, 0, 3, 3}, {6, 0, 9, 3}, {2, 5, 10, 9}}},
    };
    const Region::Op ops[] = {Region::Op::And, Region::Op::Or, Region::Op::Xor, Region::Op::Diff};
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::size_t j = 0; j < shapes.size(); ++j)
            for (Region::Op op : ops) {
                std::vector<RECT> pixels;
                // The 12 x 12 grid covers every shape, since no shape reaches past 12.
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 12; ++x) {
                        const bool a = shapes[i].contains(x, y), b = shapes[j].contains(x, y);
                        const bool in = op == Region::Op::And   ? a && b
                                        : op == Region::Op::Or  ? a || b
                                        : op == Region::Op::Xor ? a != b
                                                                : a && !b;
                        // Each pixel inside the result becomes its own 1 x 1 rectangle.
                        // Region{pixels} must merge them into the same canonical list that combine
                        // produced.
                        if (in) pixels.push_back(RECT{x, y, x + 1, y + 1});
                    }
                EXPECT_TRUE(Region::combine(shapes[i], shapes[j], op) == Region{pixels})
                    << "shapes " << i << " and " << j << ", op " << static_cast<int>(op);
            }
}
