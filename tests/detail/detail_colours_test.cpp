// The highlight colours of the detail list as drawn: the name by attributes, the date by age
// (30-day months, 7 January 1994 on the virtual clock) and the size by size, read back from the
// list's pixels. Also the pictures and screenshots of the window in both sort directions.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "detail/window/detail_rules.h"
#include "detail_window_fixture.h"

namespace detail_test {

namespace {

// Colours that differ from each other, so that a pixel tells which rule drew it.
void DistinctColours() {
    HighlightColors& c = Highlights();
    c.hiddenColor = RGB(0, 0, 128);
    c.readOnlyColor = RGB(0, 128, 0);
    c.systemColor = RGB(128, 0, 0);
    c.archiveColor = RGB(128, 128, 0);
    c.oldColor = RGB(128, 0, 128);
    c.newColor = RGB(0, 128, 128);
    c.largeColor = RGB(255, 0, 0);
    c.mediumColor = RGB(0, 0, 255);
    c.plainColor = RGB(0, 0, 0);
    c.backgroundColor = RGB(192, 192, 192);
}

} // namespace

class DetailColoursTest : public DetailWindowTest {
  protected:
    struct File {
        const char* name;
        WORD attrib;
        std::size_t bytes;
        WORD date;
    };
    void make(const std::vector<File>& files) {
        for (const File& f : files) {
            put(std::string("WORK/") + f.name, f.bytes);
            stamp(std::string("C:\\WORK\\") + f.name, f.date);
            attributes(std::string("C:\\WORK\\") + f.name, f.attrib);
        }
    }
    void open() {
        open_main();
        settings().newDays = 7;
        settings().oldDays = 365;
        settings().mediumFileSize = 100;
        settings().largeFileSize = 500;
        DistinctColours();
        ASSERT_NE(OpenDetailWindow(main), 0);
        idle();
        UpdateWindow(list());
        HDC dc = GetDC(list());
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        ReleaseDC(list(), dc);
        cx = tm.tmAveCharWidth;
    }
    // Whether the row of `name` shows `colour` between x0 + from and x0 + to.
    bool shows(const std::string& name, int from, int to, COLORREF colour) {
        const auto all = names();
        const auto at = std::find(all.begin(), all.end(), name);
        EXPECT_NE(at, all.end()) << name;
        if (at == all.end()) return false;
        RECT r{};
        SendMessage(list(), LB_GETITEMRECT, static_cast<WPARAM>(at - all.begin()),
                    reinterpret_cast<LPARAM>(&r));
        HDC dc = GetDC(list());
        bool found = false;
        for (int y = r.top; y < r.bottom && !found; ++y)
            for (int x = r.left + from; x < r.left + to && !found; ++x)
                found = GetPixel(dc, x, y) == colour;
        ReleaseDC(list(), dc);
        return found;
    }
    bool name_in(const std::string& name, COLORREF c) { return shows(name, 5 * cx / 2, 15 * cx, c); }
    bool date_in(const std::string& name, COLORREF c) {
        return shows(name, 45 * cx / 2, 45 * cx / 2 + 17 * cx, c);
    }
    bool size_in(const std::string& name, COLORREF c) {
        return shows(name, 45 * cx / 2 + 18 * cx, 60 * cx, c);
    }

    int cx = 6;
};

TEST_F(DetailColoursTest, NameColourByAttributes) {
    const WORD date = DosDate(1993, 10, 1);
    make({{"HR.TXT", 0x03, 1, date},
          {"RS.TXT", 0x05, 1, date},
          {"S.TXT", 0x04, 1, date},
          {"A.TXT", 0x20, 1, date},
          {"P.TXT", 0x00, 1, date}});
    open();
    const HighlightColors& c = Highlights();
    struct Case {
        const char* name;
        COLORREF colour;
    };
    const Case cases[] = {
        {"hr.txt", c.hiddenColor}, // hidden wins over read-only
        {"rs.txt", c.readOnlyColor}, {"s.txt", c.systemColor},
        {"a.txt", c.archiveColor},   {"p.txt", c.plainColor},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(name_in(k.name, k.colour)) << k.name;
    EXPECT_FALSE(name_in("hr.txt", c.readOnlyColor));
}

TEST_F(DetailColoursTest, DateColourByAgeInThirtyDayMonths) {
    make({{"N31DEC.TXT", 0, 1, DosDate(1993, 12, 31)},   // age 6: new
          {"P30DEC.TXT", 0, 1, DosDate(1993, 12, 30)},   // age 7: plain
          {"O1JAN.TXT", 0, 1, DosDate(1993, 1, 1)},      // age 366: old
          {"P2JAN.TXT", 0, 1, DosDate(1993, 1, 2)},      // age 365: plain
          {"TOMORROW.TXT", 0, 1, DosDate(1994, 1, 8)}}); // after today: very old
    open();
    const HighlightColors& c = Highlights();
    struct Case {
        const char* name;
        COLORREF colour;
    };
    const Case cases[] = {
        {"n31dec.txt", c.newColor},  {"p30dec.txt", c.plainColor}, {"o1jan.txt", c.oldColor},
        {"p2jan.txt", c.plainColor}, {"tomorrow.txt", c.oldColor},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(date_in(k.name, k.colour)) << k.name;
    EXPECT_FALSE(date_in("p30dec.txt", c.newColor));
    EXPECT_FALSE(date_in("p2jan.txt", c.oldColor));
}

TEST_F(DetailColoursTest, SizeColourBySize) {
    const WORD date = DosDate(1993, 10, 1);
    make({{"EXACT.DAT", 0, 512000, date}, {"OVER.DAT", 0, 512001, date}, {"SMALL.DAT", 0, 100, date}});
    open();
    const HighlightColors& c = Highlights();
    EXPECT_TRUE(size_in("exact.dat", c.mediumColor)) << "exactly 500 KB is not large";
    EXPECT_FALSE(size_in("exact.dat", c.largeColor));
    EXPECT_TRUE(size_in("over.dat", c.largeColor));
    EXPECT_TRUE(size_in("small.dat", c.plainColor));
    EXPECT_FALSE(size_in("small.dat", c.mediumColor));
}

TEST(DetailAge, ThirtyDayMonthsAroundTheSeventhOfJanuary) {
    DOSDATE today;
    today.year = 1994;
    today.month = 1;
    today.day = 7;
    EXPECT_EQ(AgeInDays(DosDate(1993, 12, 31), today), 6u);
    EXPECT_EQ(AgeInDays(DosDate(1993, 12, 30), today), 7u);
    EXPECT_EQ(AgeInDays(DosDate(1993, 1, 1), today), 366u);
    EXPECT_EQ(AgeInDays(DosDate(1993, 1, 2), today), 365u);
    EXPECT_GT(AgeInDays(DosDate(1994, 1, 8), today), 0x80000000u) << "tomorrow wraps to very old";
}

} // namespace detail_test

namespace detail_test {

// The pictures, compared row against row: a directory named like "[a.b]" shows the open yellow
// folder unindented, as "[..]" does; a plain directory is indented; a hidden directory, listed as
// a file, shows the picture of a file that is neither program nor document.
TEST_F(DetailColoursTest, PicturesByKindOfEntry) {
    folder("WORK/A.B");
    folder("WORK/SUB");
    folder("WORK/SECRET");
    attributes("C:\\WORK\\SECRET", 0x02);
    put("WORK/PLAIN.DAT");
    open();
    auto picture = [&](const std::string& name, int x) {
        const auto all = names();
        const auto at = std::find(all.begin(), all.end(), name);
        EXPECT_NE(at, all.end()) << name;
        RECT r{};
        SendMessage(list(), LB_GETITEMRECT, static_cast<WPARAM>(at - all.begin()),
                    reinterpret_cast<LPARAM>(&r));
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(list());
        // The row is shorter than a tile; what lies below belongs to the next row.
        for (int y = 0; y < 16 && r.top + y < r.bottom; ++y)
            for (int dx = 0; dx < 16; ++dx)
                pixels.push_back(GetPixel(dc, r.left + x + dx, r.top + y));
        ReleaseDC(list(), dc);
        return pixels;
    };
    EXPECT_EQ(picture("[a.b]", 0), picture("[..]", 0));
    EXPECT_NE(picture("[sub]", 0), picture("[..]", 0));
    EXPECT_NE(picture("[sub]", 3 * cx / 2), picture("[..]", 0)) << "a closed folder, 1.5 widths in";
    EXPECT_EQ(picture("secret", 0), picture("plain.dat", 0));
    const DetailEntry* secret = entry("secret");
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->size, 0u);
    EXPECT_TRUE(secret->attributes & 0x10) << "its size reads as entries";
}

} // namespace detail_test
