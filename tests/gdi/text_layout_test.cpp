// Line breaking and DrawText layouts, in the fixed system font (7 pixels a character, 14 a line)
// so that every position below can be worked out by hand.
#include <algorithm>
#include <cstring>

#include "gdi/font_object.h"
#include "gdi/text_layout.h"
#include "gdi_fixture.h"
#include "win16/gdi_text.h"

using namespace orv::gdi;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
// kChar and kLine turn character and line counts into pixels for the expectations below.
constexpr int kChar = 7;
constexpr int kLine = 14;

// The font is realized from the system fixed font, and each TextLine's byte range [begin, end) is
// turned back into a string. The width check means a line's width covers just its kept characters,
// so spaces dropped at a break are not counted.
std::vector<std::string> lines_of(std::string_view text, const LineBreakOptions& options) {
    RealizedFont* font = realize_font(system_fixed_font());
    std::vector<std::string> out;
    for (const TextLine& line : break_lines(*font, text, options)) {
        out.emplace_back(text.substr(line.begin, line.end - line.begin));
        EXPECT_EQ(line.width, static_cast<int>(out.back().size()) * kChar) << out.back();
    }
    return out;
}

using Lines = std::vector<std::string>;

} // namespace

using TextLayoutTest = GdiTest;

TEST_F(TextLayoutTest, LinesBreakAtLineEndsAndBetweenWords) {
    struct Row {
        const char* text;
        bool single;
        bool word_break;
        int width_chars;
        Lines lines;
    };
    // For example, at 6 characters (42 pixels) "one two" needs 49 pixels and breaks after "one",
    // while at 7 characters it fits exactly. "\r\n" counts as one break, a lone "\n" or "\r" as
    // one each, a trailing newline adds no empty line, and empty text still gives one empty line.
    const Row rows[] = {
        {"one two three", false, true, 9, {"one two", "three"}},
        {"one two three", false, true, 7, {"one two", "three"}}, // exactly full
        {"one two three", false, true, 6, {"one", "two", "three"}},
        {"abcdefghij k", false, true, 5, {"abcdefghij", "k"}}, // a long word stays whole
        {"x    y", false, true, 3, {"x", "y"}},                // spaces at a break vanish
        {"  lead", false, true, 20, {"  lead"}},               // leading spaces stay
        {"a\r\nb\nc\rd", false, false, 0, {"a", "b", "c", "d"}},
        {"a\n\nb", false, false, 0, {"a", "", "b"}},
        {"line\n", false, false, 0, {"line"}},
        {"one two\nthree four", false, true, 8, {"one two", "three", "four"}},
        {"a\nb", true, true, 1, {"a\nb"}}, // a single line ignores breaks of both kinds
        {"", false, true, 5, {""}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        LineBreakOptions options;
        options.single_line = r.single;
        options.word_break = r.word_break;
        // With word_break false, max_width 0 does not force a break; only line ends split the
        // text.
        options.max_width = r.width_chars * kChar;
        EXPECT_EQ(lines_of(r.text, options), r.lines);
    }
}

TEST_F(TextLayoutTest, PrefixesAreTakenOutAndMarked) {
    struct Row {
        const char* text;
        const char* shown;
        int underlined;
    };
    const Row rows[] = {
        {"&File", "File", 0}, {"Save &As", "Save As", 5}, {"R&&D", "R&D", -1},
        {"end&", "end", -1},  {"&&&x", "&x", 1},          {"plain", "plain", -1},
    };
    for (const Row& r : rows) {
        // "&" marks the next character and is removed, "&&" gives one literal "&", and a trailing
        // "&" vanishes. first_underlined returns the marked index in the shown text or -1, so
        // "&&&x" shows "&x" with x at 1.
        const PrefixedText p = strip_prefixes(r.text);
        EXPECT_EQ(p.text, r.shown);
        EXPECT_EQ(p.underline.size(), p.text.size());
        EXPECT_EQ(p.first_underlined(), r.underlined) << r.text;
    }
}

TEST_F(TextLayoutTest, DrawTextPlacesLinesInTheRectangle) {
    struct Row {
        const char* text;
        UINT format;
        int height;   // the result
        RECT painted; // background and ink together
    };
    // The box is 10 characters (70 pixels) wide. Centring "Hi" gives (70 - 14) / 2 = 28 and (50 -
    // 14) / 2 = 18. Word-broken "aaa bbb" is 49 wide and centres at 10. The default tab stop is 8
    // characters, so "a\tb" ends at 56 + 7 = 63. (2 << 8) sets stops every 2 characters, so b
    // starts at 14 and ends at 21.
    const RECT box{0, 0, 70, 50};
    const Row rows[] = {
        {"Hi", DT_LEFT, kLine, {0, 0, 14, 14}},
        {"Hi", DT_SINGLELINE | DT_CENTER | DT_VCENTER, kLine, {28, 18, 42, 32}},
        {"Hi", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, kLine, {56, 36, 70, 50}},
        {"Hi", DT_RIGHT | DT_BOTTOM, kLine, {56, 0, 70, 14}}, // vertical placement needs a single line
        {"aaa bbb ccc", DT_WORDBREAK, 2 * kLine, {0, 0, 49, 28}},
        {"aaa bbb ccc", DT_WORDBREAK | DT_CENTER, 2 * kLine, {10, 0, 59, 28}},
        {"ab\ncdef", DT_RIGHT, 2 * kLine, {42, 0, 70, 28}},
        {"a\tb", DT_EXPANDTABS, kLine, {0, 0, 63, 14}},
        {"a\tb", DT_EXPANDTABS | DT_TABSTOP | (2 << 8), kLine, {0, 0, 21, 14}},
        {"&Save", DT_SINGLELINE, kLine, {0, 0, 28, 14}},
        {"&Save", DT_SINGLELINE | DT_NOPREFIX, kLine, {0, 0, 35, 14}},
        {"WWWWWWWWWWWWWWW", DT_SINGLELINE, kLine, {0, 0, 70, 14}}, // clipped to the box
        {"WWWWWWWWWWWWWWW", DT_SINGLELINE | DT_NOCLIP, kLine, {0, 0, 105, 14}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.text) + " format " + std::to_string(r.format));
        HDC dc = memory_dc(120, 60);
        SelectObject(dc, system_fixed_font());
        SetBkColor(dc, kRed);
        RECT rect = box;
        // DrawText returns the height of the laid-out text, one kLine per line.
        EXPECT_EQ(DrawText(dc, r.text, -1, &rect, r.format), r.height);
        // Every painted pixel (red background or black ink) lies in `painted`, and its corners
        // are reached.
        int left = 1000, top = 1000, right = 0, bottom = 0;
        const auto rows_seen = picture(dc);
        for (int y = 0; y < static_cast<int>(rows_seen.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows_seen[y].size()); ++x)
                if (rows_seen[y][x] != '.') {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        EXPECT_EQ(left, r.painted.left);
        EXPECT_EQ(top, r.painted.top);
        EXPECT_EQ(right, r.painted.right);
        EXPECT_EQ(bottom, r.painted.bottom);
        DeleteDC(dc);
    }
}

TEST_F(TextLayoutTest, CalcRectMeasuresWithoutDrawing) {
    HDC dc = memory_dc(100, 60);
    SelectObject(dc, system_fixed_font());
    struct Row {
        const char* text;
        UINT format;
        int right, bottom;
    };
    // DT_CALCRECT keeps left and top and moves right and bottom to fit the text, even past the
    // given rectangle: the single line is 77 wide, giving 87 against a right edge of 80. "&OK"
    // measures as "OK", which is 14 wide.
    const Row rows[] = {
        {"aaa bbb ccc", DT_WORDBREAK, 10 + 49, 5 + 28},
        {"aaa bbb ccc", DT_SINGLELINE, 10 + 77, 5 + 14},
        {"ab\ncdef", 0, 10 + 28, 5 + 28},
        {"&OK", DT_SINGLELINE, 10 + 14, 5 + 14},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        RECT rect{10, 5, 80, 50};
        EXPECT_EQ(DrawText(dc, r.text, -1, &rect, r.format | DT_CALCRECT), r.bottom - 5);
        EXPECT_EQ(rect.left, 10);
        EXPECT_EQ(rect.top, 5);
        EXPECT_EQ(rect.right, r.right);
        EXPECT_EQ(rect.bottom, r.bottom);
    }
    // Measuring must leave every pixel of the DC white.
    for (const std::string& row : picture(dc))
        EXPECT_EQ(row, std::string(100, '.'));

    // A given length counts bytes; bad arguments give 0.
    RECT rect{0, 0, 80, 50};
    // A count of 2 lays out only "ab", so the rectangle ends at 2 * 7 = 14.
    EXPECT_EQ(DrawText(dc, "abcdef", 2, &rect, DT_CALCRECT | DT_SINGLELINE), kLine);
    EXPECT_EQ(rect.right, 14);
    // A null rectangle or a null DC makes DrawText return 0.
    EXPECT_EQ(DrawText(dc, "x", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawText(0, "x", 1, &rect, 0), 0);
}
