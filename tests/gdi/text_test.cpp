// Text output and measurement through DCs, checked on the pixels of small bitmaps.
#include <algorithm>
#include <cstring>

#include "gdi/font_object.h"
#include "gdi/text_prefix.h"
#include "gdi_fixture.h"
#include "win16/gdi_text.h"

using namespace orv::gdi;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class TextTest : public GdiTest {
  protected:
    // A white w x h memory DC with `font` selected.
    HDC text_dc(int w, int h, HFONT font) {
        HDC dc = memory_dc(w, h);
        SelectObject(dc, font);
        return dc;
    }
    // The smallest rectangle holding every pixel of `colour`; empty when there is none.
    RECT box_of(HDC dc, COLORREF colour) {
        Bitmap& b = target(dc);
        RECT r{b.width(), b.height(), 0, 0};
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) == colour) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        if (r.right == 0) r = RECT{};
        return r;
    }
    int count_of(HDC dc, COLORREF colour) {
        int n = 0;
        for (const std::string& row : picture(dc))
            n += static_cast<int>(std::count(row.begin(), row.end(), letter_of(colour)));
        return n;
    }
    int width_of(HDC dc, const char* text) {
        return LOWORD(GetTextExtent(dc, text, static_cast<int>(std::strlen(text))));
    }
};

void expect_rect(const RECT& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

} // namespace

TEST_F(TextTest, ExtentsOfTheDialogFont) {
    HDC dc = text_dc(4, 4, dialog_font());
    const DWORD extent = GetTextExtent(dc, "Orvantex 4.1", 12);
    EXPECT_EQ(LOWORD(extent), 62);
    EXPECT_EQ(HIWORD(extent), 12);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint(dc, "Orvantex 4.1", 12, &size));
    EXPECT_EQ(size.cx, 62);
    EXPECT_EQ(size.cy, 12);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "", 0)), 0);
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "", 0)), 12);

    // Character extra space goes after every character.
    EXPECT_EQ(SetTextCharacterExtra(dc, 2), 0);
    EXPECT_EQ(GetTextCharacterExtra(dc), 2);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "Orvantex 4.1", 12)), 62 + 12 * 2);

    // The widths of single characters add up to the extent (without the extra space).
    int widths[256];
    ASSERT_TRUE(GetCharWidth(dc, 0, 255, widths));
    int sum = 0;
    for (const char* p = "Orvantex 4.1"; *p; ++p)
        sum += widths[static_cast<unsigned char>(*p)];
    EXPECT_EQ(sum, 62);
    EXPECT_GT(widths[0x80], 0); // the euro sign is a real character of the font
    EXPECT_FALSE(GetCharWidth(dc, 'b', 'a', widths));
    EXPECT_FALSE(GetCharWidth(dc, 0, 256, widths));

    // Fixed pitch: every character as wide as the average.
    SelectObject(dc, system_fixed_font());
    SetTextCharacterExtra(dc, 0);
    ASSERT_TRUE(GetCharWidth(dc, 0x20, 0xFF, widths));
    EXPECT_TRUE(std::all_of(widths, widths + (0xFF - 0x20 + 1), [](int w) { return w == 7; }));

    // Bad handles and arguments fail the way the target did.
    EXPECT_EQ(GetTextExtent(0, "x", 1), 0u);
    EXPECT_FALSE(GetTextExtentPoint(dc, "x", 1, nullptr));
    TEXTMETRIC tm;
    EXPECT_FALSE(GetTextMetrics(0, &tm));
}

TEST_F(TextTest, OpaqueTextFillsItsCellAndTransparentTextOnlyInks) {
    HDC dc = text_dc(40, 20, system_fixed_font());
    SetBkColor(dc, kRed);
    SetTextColor(dc, kBlue);
    ASSERT_TRUE(TextOut(dc, 3, 2, "AB", 2));
    // The cell is 2 x 7 wide and 14 high: every pixel of it is background or ink, nothing else.
    const RECT cell{3, 2, 17, 16};
    expect_rect(box_of(dc, kRed), cell.left, cell.top, cell.right, cell.bottom);
    const RECT ink = box_of(dc, kBlue);
    EXPECT_GE(ink.left, cell.left);
    EXPECT_LE(ink.right, cell.right);
    EXPECT_EQ(count_of(dc, kRed) + count_of(dc, kBlue), 14 * 14);

    HDC clear = text_dc(40, 20, system_fixed_font());
    SetBkColor(clear, kRed);
    SetTextColor(clear, kBlue);
    SetBkMode(clear, TRANSPARENT);
    TextOut(clear, 3, 2, "AB", 2);
    EXPECT_EQ(count_of(clear, kRed), 0);
    // The same glyphs in the same places.
    EXPECT_EQ(count_of(clear, kBlue), count_of(dc, kBlue));
    const RECT clear_ink = box_of(clear, kBlue);
    expect_rect(clear_ink, ink.left, ink.top, ink.right, ink.bottom);
}

TEST_F(TextTest, AlignmentMovesTheCellAroundTheReferencePoint) {
    struct Row {
        UINT align;
        int dx; // left edge relative to x, in text widths (0, -1/2, -1)
        int dy; // 0 top, 1 baseline, 2 bottom
    };
    const Row rows[] = {
        {TA_LEFT | TA_TOP, 0, 0},      {TA_RIGHT | TA_TOP, -2, 0},       {TA_CENTER | TA_TOP, -1, 0},
        {TA_LEFT | TA_BASELINE, 0, 1}, {TA_CENTER | TA_BASELINE, -1, 1}, {TA_RIGHT | TA_BOTTOM, -2, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.align);
        HDC dc = text_dc(60, 40, system_font());
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        const int w = width_of(dc, "Hi!");
        SetBkColor(dc, kRed);
        EXPECT_EQ(SetTextAlign(dc, r.align), 0u);
        EXPECT_EQ(GetTextAlign(dc), r.align);
        TextOut(dc, 30, 20, "Hi!", 3);
        const int left = 30 + r.dx * w / 2;
        const int top = 20 - (r.dy == 1 ? tm.tmAscent : r.dy == 2 ? tm.tmHeight : 0);
        const RECT cell = box_of(dc, kRed);
        // The background covers the cell except where ink is; the union of both is the cell.
        RECT both = cell;
        const RECT ink = box_of(dc, kBlack);
        both.left = std::min(both.left, ink.left);
        both.right = std::max(both.right, ink.right);
        both.top = std::min(both.top, ink.top);
        both.bottom = std::max(both.bottom, ink.bottom);
        expect_rect(both, left, top, left + w, top + tm.tmHeight);
        DeleteDC(dc);
    }
}

TEST_F(TextTest, UpdateCpWritesOnFromTheCurrentPosition) {
    HDC joined = text_dc(80, 20, dialog_font());
    SetBkMode(joined, TRANSPARENT);
    SetTextAlign(joined, TA_UPDATECP);
    POINT& cp = dc_from_handle(joined)->current_position;
    cp = POINT{5, 3};
    TextOut(joined, 99, 99, "Orv", 3); // the point is ignored
    TextOut(joined, 99, 99, "antex", 5);
    EXPECT_EQ(cp.x, 5 + width_of(joined, "Orvantex"));
    EXPECT_EQ(cp.y, 3);

    HDC whole = text_dc(80, 20, dialog_font());
    SetBkMode(whole, TRANSPARENT);
    TextOut(whole, 5, 3, "Orvantex", 8);
    EXPECT_EQ(picture(joined), picture(whole));

    // Right-aligned text ends at the current position and leaves it at the text's left.
    SetTextAlign(joined, TA_UPDATECP | TA_RIGHT);
    cp = POINT{70, 3};
    TextOut(joined, 0, 0, "ab", 2);
    EXPECT_EQ(cp.x, 70 - width_of(joined, "ab"));
}

TEST_F(TextTest, ExtTextOutOpaquesClipsAndSpacesByTheWidthsArray) {
    HDC dc = text_dc(30, 20, system_fixed_font());
    SetBkColor(dc, kRed);
    // No text at all: the rectangle is filled with the background colour, whatever the mode.
    SetBkMode(dc, TRANSPARENT);
    const RECT fill{2, 3, 12, 9};
    ASSERT_TRUE(ExtTextOut(dc, 0, 0, ETO_OPAQUE, &fill, "", 0, nullptr));
    expect_rect(box_of(dc, kRed), 2, 3, 12, 9);
    EXPECT_EQ(count_of(dc, kRed), 10 * 6);

    // Clipped: ink only inside the rectangle, although the text runs past it.
    HDC clipped = text_dc(60, 20, system_fixed_font());
    SetBkMode(clipped, TRANSPARENT);
    const RECT clip{4, 4, 14, 12};
    ExtTextOut(clipped, 0, 0, ETO_CLIPPED, &clip, "WWWWWWWW", 8, nullptr);
    const RECT ink = box_of(clipped, kBlack);
    EXPECT_GE(ink.left, 4);
    EXPECT_GE(ink.top, 4);
    EXPECT_LE(ink.right, 14);
    EXPECT_LE(ink.bottom, 12);
    EXPECT_GT(count_of(clipped, kBlack), 0);

    // Widths array: "I" at 0 and at 20 is the same as two TextOut calls.
    HDC spaced = text_dc(40, 16, system_fixed_font());
    const int dx[] = {20, 7};
    ExtTextOut(spaced, 0, 0, 0, nullptr, "II", 2, dx);
    HDC two = text_dc(40, 16, system_fixed_font());
    SetBkMode(two, TRANSPARENT);
    TextOut(two, 0, 0, "I", 1);
    TextOut(two, 20, 0, "I", 1);
    // The opaque cell of the spaced call is 27 wide; compare the ink only.
    EXPECT_EQ(box_of(spaced, kBlack).left, box_of(two, kBlack).left);
    EXPECT_EQ(box_of(spaced, kBlack).right, box_of(two, kBlack).right);
    EXPECT_EQ(count_of(spaced, kBlack), count_of(two, kBlack));

    EXPECT_FALSE(ExtTextOut(0, 0, 0, ETO_OPAQUE, &fill, "", 0, nullptr));
    EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", -1));
}

TEST_F(TextTest, TextKeepsInsideTheClipRegion) {
    HDC dc = text_dc(40, 20, system_fixed_font());
    SetBkColor(dc, kRed);
    IntersectClipRect(dc, 5, 0, 12, 20);
    TextOut(dc, 0, 0, "MMMM", 4);
    EXPECT_EQ(box_of(dc, kRed).left, 5);
    EXPECT_EQ(box_of(dc, kRed).right, 12);
    EXPECT_GE(box_of(dc, kBlack).left, 5);
    EXPECT_LE(box_of(dc, kBlack).right, 12);
}

TEST_F(TextTest, TextPositionsFollowTheMappingMode) {
    HDC mapped = text_dc(60, 30, system_fixed_font());
    SetBkMode(mapped, TRANSPARENT);
    SetViewportOrg(mapped, 10, 5);
    SetWindowOrg(mapped, 2, 1);
    TextOut(mapped, 4, 3, "Ab", 2); // device (12, 7)
    HDC plain = text_dc(60, 30, system_fixed_font());
    SetBkMode(plain, TRANSPARENT);
    TextOut(plain, 12, 7, "Ab", 2);
    EXPECT_EQ(picture(mapped), picture(plain));
}

TEST_F(TextTest, TabsExpandToTheStopsFromTheOrigin) {
    HDC dc = text_dc(4, 4, system_fixed_font()); // 7 pixels a character
    const int one[] = {40};
    const int five[] = {30, 60, 90, 120, 150};
    struct Row {
        const char* text;
        int count;
        const int* stops;
        int width;
    };
    const Row rows[] = {
        {"a\tb", 1, one, 47}, // one stop repeats every 40
        {"abcde\tb", 1, one, 47},
        {"abcdefg\tb", 1, one, 87}, // 49 pixels of text: the next repeat is 80
        {"\t\tb", 1, one, 87},
        {"a\tb\tc", 5, five, 67},                  // each stop in turn
        {"a\tb\tc\td\te\tf\tg", 5, five, 168 + 7}, // past the last stop: every 8 average characters
        {"a\tb", 0, nullptr, 56 + 7},              // no stops: every 8 average characters
        {"", 1, one, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const DWORD extent =
            GetTabbedTextExtent(dc, r.text, static_cast<int>(std::strlen(r.text)), r.count, r.stops);
        EXPECT_EQ(LOWORD(extent), r.width);
        EXPECT_EQ(HIWORD(extent), 14);
    }

    // Drawing: stops count from the origin, not from where the text starts.
    HDC tabbed = text_dc(80, 16, system_fixed_font());
    SetBkMode(tabbed, TRANSPARENT);
    const int step[] = {28};
    const LONG drawn = TabbedTextOut(tabbed, 10, 0, "x\ty", 3, 1, step, 4); // stops at 32, 60, ...
    EXPECT_EQ(LOWORD(drawn), 32 + 7 - 10);
    EXPECT_EQ(HIWORD(drawn), 14);
    HDC placed = text_dc(80, 16, system_fixed_font());
    SetBkMode(placed, TRANSPARENT);
    TextOut(placed, 10, 0, "x", 1);
    TextOut(placed, 32, 0, "y", 1);
    EXPECT_EQ(picture(tabbed), picture(placed));
}

TEST_F(TextTest, TheEuroSignAndMissingCharactersDraw) {
    // 0x80 is the euro sign in the ANSI code page; 0x81 is undefined there and draws the
    // font's default glyph. Both put ink down, and not the same ink.
    HDC euro = text_dc(16, 14, dialog_font());
    HDC missing = text_dc(16, 14, dialog_font());
    HDC letter = text_dc(16, 14, dialog_font());
    TextOut(euro, 1, 0, "\x80", 1);
    TextOut(missing, 1, 0, "\x81", 1);
    TextOut(letter, 1, 0, "C", 1);
    EXPECT_GT(count_of(euro, kBlack), 6);
    EXPECT_GT(count_of(missing, kBlack), 0);
    EXPECT_NE(picture(euro), picture(missing));
    EXPECT_NE(picture(euro), picture(letter));
    // The euro sign is a C with two bars: it holds more ink than the C alone.
    EXPECT_GT(count_of(euro, kBlack), count_of(letter, kBlack));
}

TEST_F(TextTest, TheOemFontReadsItsTextAsCodePage437) {
    // 0xC4 is a horizontal box line in code page 437 (and an A with diaeresis in 1252): it runs
    // across the whole cell on one row.
    HDC dc = text_dc(24, 14, static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT)));
    TextOut(dc, 0, 0, "\xC4\xC4", 2);
    const RECT ink = box_of(dc, kBlack);
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, 16);
    EXPECT_EQ(ink.bottom - ink.top, 1);
}

TEST_F(TextTest, UnderlineAndStrikeOutSpanTheText) {
    HFONT plain = CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    HFONT lined = CreateFont(-12, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, "Helv");
    HDC a = text_dc(50, 16, plain);
    HDC b = text_dc(50, 16, lined);
    TextOut(a, 2, 0, "a b", 3);
    TextOut(b, 2, 0, "a b", 3);
    const int w = width_of(a, "a b");
    TEXTMETRIC tm;
    GetTextMetrics(b, &tm);
    EXPECT_TRUE(tm.tmUnderlined);
    EXPECT_TRUE(tm.tmStruckOut);
    // Every pixel that differs lies on one of two full-width rows.
    const auto pa = picture(a), pb = picture(b);
    int rows_changed = 0;
    for (std::size_t y = 0; y < pa.size(); ++y) {
        if (pa[y] == pb[y]) continue;
        ++rows_changed;
        EXPECT_EQ(pb[y].substr(2, static_cast<std::size_t>(w)), std::string(static_cast<std::size_t>(w), '#'))
            << "row " << y;
    }
    EXPECT_EQ(rows_changed, 2);
}

TEST_F(TextTest, PrefixedLabelsUnderlineTheMarkedCharacter) {
    HDC marked = text_dc(60, 16, dialog_font());
    HDC plain = text_dc(60, 16, dialog_font());
    SetBkMode(marked, TRANSPARENT);
    SetBkMode(plain, TRANSPARENT);
    const int fw = width_of(plain, "F");
    EXPECT_EQ(draw_prefixed_text(marked, 3, 1, "&File"), width_of(plain, "File"));
    TextOut(plain, 3, 1, "File", 4);
    const SIZE size = prefixed_text_extent(marked, "&File");
    EXPECT_EQ(size.cx, width_of(plain, "File"));
    EXPECT_EQ(size.cy, 12);
    // The only difference is a line under the F, as wide as the F's advance.
    const auto pm = picture(marked), pp = picture(plain);
    int rows_changed = 0;
    for (std::size_t y = 0; y < pm.size(); ++y) {
        if (pm[y] == pp[y]) continue;
        ++rows_changed;
        EXPECT_EQ(pm[y].substr(3, static_cast<std::size_t>(fw)),
                  std::string(static_cast<std::size_t>(fw), '#'));
        EXPECT_EQ(pm[y].substr(3 + static_cast<std::size_t>(fw)),
                  pp[y].substr(3 + static_cast<std::size_t>(fw)));
    }
    EXPECT_EQ(rows_changed, 1);
    // "&&" is one "&", not a mark.
    EXPECT_EQ(prefixed_text_extent(marked, "a&&b").cx, width_of(plain, "a&b"));
}

TEST_F(TextTest, TextDrawsOnMonochromeBitmapsToo) {
    // Masks for transparent drawing are made by drawing text onto 1-bit bitmaps.
    HDC dc = memory_dc(30, 14, 1);
    SelectObject(dc, system_fixed_font());
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 0, 0, "HI", 2);
    HDC colour = text_dc(30, 14, system_fixed_font());
    SetBkMode(colour, TRANSPARENT);
    TextOut(colour, 0, 0, "HI", 2);
    EXPECT_EQ(picture(dc), picture(colour));
    EXPECT_GT(count_of(dc, kBlack), 0);
}
