#include "gdi_fixture.h"

#include "gdi/rop.h"

using Pic = std::vector<std::string>;
using BlitTest = GdiTest;

namespace {

// Writes one row of a monochrome DC from a byte, most significant bit = leftmost pixel.
void set_mono_row(orv::gdi::Bitmap& b, int y, std::uint8_t bits) {
    for (int x = 0; x < 8; ++x)
        b.set_value(x, y, (bits >> (7 - x)) & 1);
}
std::uint8_t mono_row(const orv::gdi::Bitmap& b, int y) {
    std::uint8_t v = 0;
    for (int x = 0; x < 8; ++x)
        v = static_cast<std::uint8_t>(v | (b.value_at(x, y) << (7 - x)));
    return v;
}

} // namespace

// Eight pixels whose pattern, source and destination bits run through all eight combinations
// (P = 11110000, S = 11001100, D = 10101010 from left to right) make every operation write its
// own truth table, so the whole table of 256 operations is checked pixel by pixel.
TEST_F(BlitTest, EveryTernaryOperationWritesItsTruthTable) {
    HDC src = memory_dc(8, 1, 1);
    set_mono_row(target(src), 0, 0xCC);
    HBITMAP pattern_bits = CreateBitmap(8, 8, 1, 1, nullptr);
    for (int y = 0; y < 8; ++y)
        set_mono_row(orv::gdi::bitmap_from_handle(pattern_bits)->bitmap, y, 0xF0);
    HBRUSH pattern = CreatePatternBrush(pattern_bits);
    HDC dest = memory_dc(8, 1, 1);
    SelectObject(dest, pattern);
    for (int index = 0; index < 256; ++index) {
        set_mono_row(target(dest), 0, 0xAA);
        ASSERT_TRUE(BitBlt(dest, 0, 0, 8, 1, src, 0, 0, static_cast<DWORD>(index) << 16));
        // Bit i of the index is the result for (p << 2 | s << 1 | d) = i, which is pixel 7 - i here.
        std::uint8_t expected = 0;
        for (int i = 0; i < 8; ++i)
            if ((index >> i) & 1) expected = static_cast<std::uint8_t>(expected | (1 << i));
        EXPECT_EQ(mono_row(target(dest), 0), expected) << "operation " << index;
    }
}

TEST_F(BlitTest, NamedOperationsOnColourPixels) {
    struct Row {
        DWORD rop;
        COLORREF expected;
    };
    // Source 0x00F0F0 (in COLORREF), destination 0x0000FF, pattern (brush) 0x3C3C3C.
    const COLORREF s = RGB(0xF0, 0xF0, 0x00), d = RGB(0xFF, 0x00, 0x00), p = RGB(0x3C, 0x3C, 0x3C);
    const Row rows[] = {
        {SRCCOPY, s},
        {SRCPAINT, s | d},
        {SRCAND, s & d},
        {SRCINVERT, s ^ d},
        {SRCERASE, s & ~d & 0xFFFFFF},
        {NOTSRCCOPY, ~s & 0xFFFFFF},
        {NOTSRCERASE, ~(s | d) & 0xFFFFFF},
        {MERGECOPY, s & p},
        {MERGEPAINT, (~s | d) & 0xFFFFFF},
        {PATCOPY, p},
        {PATPAINT, (p | ~s | d) & 0xFFFFFF},
        {PATINVERT, p ^ d},
        {DSTINVERT, ~d & 0xFFFFFF},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
    };
    HDC src = memory_dc(1, 1);
    SetPixel(src, 0, 0, s);
    HDC dest = memory_dc(1, 1);
    SelectObject(dest, CreateSolidBrush(p));
    for (const Row& row : rows) {
        SetPixel(dest, 0, 0, d);
        BitBlt(dest, 0, 0, 1, 1, src, 0, 0, row.rop);
        EXPECT_EQ(GetPixel(dest, 0, 0), row.expected) << std::hex << row.rop;
    }
}

TEST_F(BlitTest, ColourToMonoMarksTheSourceBackgroundColourAndMonoToColourUsesDestinationColours) {
    HDC colour = memory_dc(4, 1);
    const COLORREF row[] = {RGB(255, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255), RGB(255, 0, 0)};
    for (int x = 0; x < 4; ++x)
        SetPixel(colour, x, 0, row[x]);
    HDC mono = CreateCompatibleDC(0);
    HBITMAP mono_bm = CreateCompatibleBitmap(mono, 4, 1); // a fresh memory DC is monochrome
    SelectObject(mono, mono_bm);
    SetBkColor(colour, RGB(255, 0, 0));
    BitBlt(mono, 0, 0, 4, 1, colour, 0, 0, SRCCOPY);
    EXPECT_EQ(picture(mono), (Pic{".##."})); // 1 (white) where the source was red

    HDC back = memory_dc(4, 1);
    SetTextColor(back, RGB(0, 0, 255));
    SetBkColor(back, RGB(0, 255, 0));
    SetBkColor(mono, RGB(255, 0, 255)); // the source DC's colours do not matter this way
    BitBlt(back, 0, 0, 4, 1, mono, 0, 0, SRCCOPY);
    EXPECT_EQ(picture(back), (Pic{"gbbg"}));
}

// The tile drawing of the file views: white in the tile is transparent.
TEST_F(BlitTest, TransparentTileThroughAMask) {
    HDC tile = memory_dc(4, 2);
    const Pic tile_pixels = {"r..b", ".gg."};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            char c = tile_pixels[y][x];
            SetPixel(tile, x, y,
                     c == 'r'   ? RGB(255, 0, 0)
                     : c == 'g' ? RGB(0, 255, 0)
                     : c == 'b' ? RGB(0, 0, 255)
                                : RGB(255, 255, 255));
        }
    HDC screen_dc = memory_dc(4, 2);
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    RECT all{0, 0, 4, 2};
    FillRect(screen_dc, &all, grey);

    HDC mask = CreateCompatibleDC(screen_dc);
    SelectObject(mask, CreateBitmap(4, 2, 1, 1, nullptr));
    SetBkColor(tile, RGB(255, 255, 255));
    BitBlt(mask, 0, 0, 4, 2, tile, 0, 0, SRCCOPY); // 1 where the tile is transparent
    SetTextColor(screen_dc, RGB(0, 0, 0));
    SetBkColor(screen_dc, RGB(255, 255, 255));
    BitBlt(screen_dc, 0, 0, 4, 2, mask, 0, 0, SRCAND); // clear where the tile is opaque
    SetTextColor(tile, RGB(255, 255, 255));
    SetBkColor(tile, RGB(0, 0, 0));
    BitBlt(tile, 0, 0, 4, 2, mask, 0, 0, SRCAND);        // clear the tile's transparent part
    BitBlt(screen_dc, 0, 0, 4, 2, tile, 0, 0, SRCPAINT); // combine
    EXPECT_EQ(picture(screen_dc), (Pic{"rllb", "lggl"}));
}

TEST_F(BlitTest, StretchModesDecideWhatDroppedPixelsLeave) {
    struct Row {
        int mode;
        Pic source;
        Pic expected;
    };
    const Row rows[] = {
        {BLACKONWHITE, {".#.."}, {"#."}}, // AND keeps the black
        {COLORONCOLOR, {".#.."}, {".."}}, // every second pixel is dropped
        {WHITEONBLACK, {"#.##"}, {".#"}}, // OR keeps the white
    };
    for (const Row& row : rows) {
        HDC src = memory_dc(4, 1);
        for (int x = 0; x < 4; ++x)
            SetPixel(src, x, 0, row.source[0][x] == '#' ? RGB(0, 0, 0) : RGB(255, 255, 255));
        HDC dest = memory_dc(2, 1);
        SetStretchBltMode(dest, row.mode);
        StretchBlt(dest, 0, 0, 2, 1, src, 0, 0, 4, 1, SRCCOPY);
        EXPECT_EQ(picture(dest), row.expected) << "mode " << row.mode;
    }
}

TEST_F(BlitTest, StretchEnlargesAndMirrors) {
    HDC src = memory_dc(3, 1);
    SetPixel(src, 0, 0, RGB(255, 0, 0));
    SetPixel(src, 1, 0, RGB(0, 255, 0));
    SetPixel(src, 2, 0, RGB(0, 0, 255));
    HDC dest = memory_dc(6, 2);
    StretchBlt(dest, 0, 0, 6, 2, src, 0, 0, 3, 1, SRCCOPY);
    EXPECT_EQ(picture(dest), (Pic{"rrggbb", "rrggbb"}));
    StretchBlt(dest, 5, 0, -3, 1, src, 0, 0, 3, 1, SRCCOPY); // right to left from x = 5
    EXPECT_EQ(picture(dest)[0], "rrbgrb");
}

TEST_F(BlitTest, OverlappingBlitWithinOneBitmapMovesWholeAndClipsToTheSource) {
    HDC dc = memory_dc(4, 1);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    SetPixel(dc, 1, 0, RGB(0, 255, 0));
    SetPixel(dc, 2, 0, RGB(0, 0, 255));
    BitBlt(dc, 1, 0, 3, 1, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(picture(dc)[0], "rrgb");
    // Source pixels beyond the source bitmap leave the destination alone.
    HDC small = memory_dc(2, 1);
    SetPixel(small, 0, 0, RGB(0, 0, 0));
    SetPixel(small, 1, 0, RGB(0, 0, 0));
    BitBlt(dc, 0, 0, 4, 1, small, -1, 0, SRCCOPY);
    EXPECT_EQ(picture(dc)[0], "r##b");
    HDC blue = memory_dc(4, 1);
    RECT all{0, 0, 4, 1};
    FillRect(blue, &all, CreateSolidBrush(RGB(0, 0, 255)));
    BitBlt(dc, 0, 0, 4, 1, blue, -1, 0, SRCCOPY); // only the first column has no source
    EXPECT_EQ(picture(dc)[0], "rbbb");
}

TEST_F(BlitTest, BlitIsClippedToTheDestinationAndNeedsASourceWhenItUsesOne) {
    HDC src = memory_dc(4, 4);
    RECT all{0, 0, 4, 4};
    FillRect(src, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HDC dest = memory_dc(4, 4);
    ExcludeClipRect(dest, 1, 1, 3, 3);
    BitBlt(dest, 0, 0, 4, 4, src, 0, 0, SRCCOPY);
    EXPECT_EQ(picture(dest), (Pic{"####", "#..#", "#..#", "####"}));
    EXPECT_FALSE(BitBlt(dest, 0, 0, 1, 1, 0, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dest, 0, 0, 1, 1, 0, 0, 0, WHITENESS));
    EXPECT_EQ(GetPixel(dest, 0, 0), RGB(255, 255, 255));
}

TEST_F(BlitTest, ScreenDcBlitsOntoTheScreen) {
    orv::gdi::set_screen_size(16, 8);
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC mem = CreateCompatibleDC(display);
    HBITMAP bm = CreateCompatibleBitmap(display, 2, 2);
    BITMAP info;
    GetObject(bm, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    SelectObject(mem, bm);
    SetPixel(mem, 1, 1, RGB(1, 2, 3));
    BitBlt(display, 10, 5, 2, 2, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(orv::gdi::screen().pixel(11, 6), RGB(1, 2, 3));
    EXPECT_EQ(orv::gdi::screen().value_at(11, 6), 0x010203u); // 0x00RRGGBB for the display
}

// The row routine (shortcuts and the branch-free loop) must agree with the plain truth-table
// evaluator on full 24-bit values, not only on the single bits the table test above uses.
TEST(RopRow, AgreesWithTheTruthTableOnWholePixels) {
    const std::uint32_t p[] = {0x123456, 0xFFFFFF, 0x000000, 0xA5A5A5, 0x0F0F0F};
    const std::uint32_t s[] = {0x654321, 0x00FF00, 0xFFFFFF, 0x5A5A5A, 0x3C3C3C};
    const std::uint32_t d0[] = {0xABCDEF, 0x0000FF, 0x00FF00, 0xFFFFFF, 0x777777};
    for (int index = 0; index < 256; ++index) {
        std::uint32_t d[5];
        std::copy(std::begin(d0), std::end(d0), d);
        orv::gdi::rop_row(static_cast<std::uint8_t>(index), p, s, d, 5, 0xFFFFFF);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d[i], orv::gdi::rop3(static_cast<std::uint8_t>(index), p[i], s[i], d0[i]) & 0xFFFFFF)
                << "operation " << index << " pixel " << i;
    }
}
