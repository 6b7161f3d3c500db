// The tile bitmap as the program's resource holds it, and DrawTile's transparency on real DCs.
#include "tile_fixture.h"

namespace tiles_test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGround = RGB(0, 128, 128); // teal: in neither the no sign nor the folders

// A 32 x 32 target in the display's format, filled with one colour.
class Target {
  public:
    Target() {
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap_ = CreateCompatibleBitmap(screen, kSize, kSize);
        DeleteDC(screen);
        dc_ = CreateCompatibleDC(0);
        old_ = SelectObject(dc_, bitmap_);
        fill(kGround);
    }
    ~Target() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    void fill(COLORREF c) {
        HBRUSH brush = CreateSolidBrush(c);
        RECT all{0, 0, kSize, kSize};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    HDC dc() const { return dc_; }
    static constexpr int kSize = 32;

  private:
    HBITMAP bitmap_ = 0;
    HDC dc_ = 0;
    HGDIOBJ old_ = 0;
};

using TileBitmapTest = TileTest;

TEST_F(TileBitmapTest, IsSixteenColoursOfSixtyFourBy256WithWhiteCacheRows) {
    BITMAP info;
    ASSERT_EQ(GetObject(TileBitmap(), sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 64);
    EXPECT_EQ(info.bmHeight, 256);
    EXPECT_EQ(info.bmBitsPixel, 4);
    // The white ground tile and the 48 cache slots are white throughout.
    for (int y = 16; y < 256; ++y)
        for (int x = 0; x < 64; ++x) {
            bool whiteTile = y < 32 && x >= 48;
            if (y < 64 && !whiteTile) continue;
            ASSERT_EQ(bitmap_pixel(TileBitmap(), x, y), kWhite) << x << "," << y;
        }
}

TEST_F(TileBitmapTest, FixedPicturesShowTheirMainColour) {
    // One telling pixel per picture, so that a shifted or swapped tile shows up.
    struct Case {
        POINT tile;
        int dx, dy;
        COLORREF colour;
        const char* what;
    };
    const Case cases[] = {
        {kTileNoSign, 7, 1, RGB(255, 0, 0), "red ring"},
        {kTileNoSign, 8, 8, RGB(255, 0, 0), "red bar across the middle"},
        {kTileClosedFolder, 6, 8, RGB(255, 255, 0), "yellow folder"},
        {kTileOpenFolder, 6, 10, RGB(255, 255, 0), "yellow front of the open folder"},
        {kTileOpenGreyFolder, 6, 10, RGB(192, 192, 192), "grey front of the open folder"},
        {kTileFloppy, 3, 1, RGB(0, 0, 128), "navy diskette"},
        {kTileMemoryChip, 6, 8, RGB(0, 0, 0), "black chip"},
        {kTileHardDisk, 10, 9, RGB(0, 255, 0), "green light of the disk"},
        {kTilePage, 6, 8, RGB(0, 0, 128), "a line of text on the page"},
        {kTilePage, 6, 9, kWhite, "the page's white between lines"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bitmap_pixel(TileBitmap(), c.tile.x + c.dx, c.tile.y + c.dy), c.colour) << c.what;
}

TEST_F(TileBitmapTest, LoadingTwiceKeepsTheFirstBitmap) {
    HBITMAP first = TileBitmap();
    EXPECT_EQ(LoadTileBitmap(), first);
}

using DrawTileTest = TileTest;

// Every pixel of the 16 x 16 area shows the tile where the tile is not transparent, and the
// ground where it is; pixels around the area keep the ground.
TEST_F(DrawTileTest, TransparentPixelsKeepTheTargetAndOthersReplaceIt) {
    struct Case {
        POINT tile;
        COLORREF transparent;
        const char* what;
    };
    const Case cases[] = {
        {kTileNoSign, kWhite, "no sign, white transparent"},
        {kTileOpenFolder, kWhite, "open folder, white transparent"},
        {kTileNoSign, RGB(255, 0, 0), "no sign, red transparent: the white shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target target;
        const int x = 5, y = 7;
        std::vector<std::uint8_t> before = bitmap_bits(TileBitmap());
        DrawTile(target.dc(), c.tile.x, c.tile.y, x, y, c.transparent);
        int kept = 0, drawn = 0;
        for (int ty = -1; ty <= kTileSize; ++ty)
            for (int tx = -1; tx <= kTileSize; ++tx) {
                COLORREF shown = GetPixel(target.dc(), x + tx, y + ty);
                bool inside = tx >= 0 && ty >= 0 && tx < kTileSize && ty < kTileSize;
                COLORREF tile =
                    inside ? bitmap_pixel(TileBitmap(), c.tile.x + tx, c.tile.y + ty) : c.transparent;
                if (tile == c.transparent) {
                    ++kept;
                    ASSERT_EQ(shown, kGround) << tx << "," << ty;
                } else {
                    ++drawn;
                    ASSERT_EQ(shown, tile) << tx << "," << ty;
                }
            }
        EXPECT_GT(drawn, 40);
        EXPECT_GT(kept, 2 * (kTileSize + 2)); // more than the ring around the tile
        EXPECT_EQ(bitmap_bits(TileBitmap()), before) << "the tile bitmap must stay as it was";
    }
}

TEST_F(DrawTileTest, KeepsTheTargetsTextAndBackgroundColours) {
    Target target;
    SetTextColor(target.dc(), RGB(1, 2, 3));
    SetBkColor(target.dc(), RGB(4, 5, 6));
    DrawTile(target.dc(), kTileClosedFolder.x, kTileClosedFolder.y, 0, 0, kWhite);
    EXPECT_EQ(GetTextColor(target.dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(target.dc()), RGB(4, 5, 6));
    EXPECT_EQ(GetPixel(target.dc(), 6, 8), RGB(255, 255, 0));
}

TEST_F(DrawTileTest, ClipsAtTheTargetsEdgeAndDrawsNothingWithoutTheBitmap) {
    Target target;
    // Half of the tile hangs over the right edge: the visible half is drawn, nothing breaks.
    DrawTile(target.dc(), kTileNoSign.x, kTileNoSign.y, Target::kSize - 8, 0, kWhite);
    EXPECT_EQ(GetPixel(target.dc(), Target::kSize - 1, 1), RGB(255, 0, 0));
    ResetTileState();
    Target untouched;
    DrawTile(untouched.dc(), kTileNoSign.x, kTileNoSign.y, 0, 0, kWhite);
    for (int y = 0; y < kTileSize; ++y)
        for (int x = 0; x < kTileSize; ++x)
            ASSERT_EQ(GetPixel(untouched.dc(), x, y), kGround);
}

} // namespace
} // namespace tiles_test
