// The compare details dialog opened from ORVANTEX.EXE's main window by its Compare Info button:
// one line per selected file with both sides' dates, times and sizes and the marker between
// them, in sorted order under the heading, and the lines that differ drawn in red.
#include <cstdlib>
#include <map>

#include "program/program_fixture.h"

namespace program_test {
namespace {

constexpr int kCompareInfo = 346;
constexpr int kLines = 100;

WORD dos_date(int year, int month, int day) {
    return static_cast<WORD>((year - 1980) << 9 | month << 5 | day);
}
WORD dos_time(int hour, int minute, int second) {
    return static_cast<WORD>(hour << 11 | minute << 5 | second / 2);
}

class CompareDetails : public ProgramRun {
  protected:
    // A file on C: with the DOS date and time given.
    void put(const std::string& relative, const std::string& content, WORD date, WORD time) {
        fs::path p = drive / relative;
        fs::create_directories(p.parent_path());
        write_bytes(p, content);
        std::string dos = "C:\\" + relative;
        for (char& c : dos)
            if (c == '/') c = '\\';
        HFILE h = HFILE_ERROR;
        ASSERT_EQ(DosOpen(dos.c_str(), OF_READWRITE, &h), 0) << dos;
        DosSetFileTime(h, date, time);
        DosClose(h);
    }
    void enter(const std::string& entry) {
        ASSERT_EQ(a.click(target("\"Orvantex\"/307")), "");
        SetDlgItemText(main, 307, "");
        ASSERT_EQ(a.type(entry), "");
        ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    }
    // What the compare mode leaves before Compare Info is pressed: the source directory beside
    // "Source:", the target directory chosen in the path history, the source files selected.
    void prepare_compare(const std::vector<std::string>& names) {
        enter("c:\\dst");
        enter("c:\\src");
        SetDlgItemText(main, 570, "c:\\src");
        HWND history = GetDlgItem(main, 306);
        const LRESULT target_index = SendMessage(history, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>("c:\\dst"));
        ASSERT_NE(target_index, CB_ERR);
        SendMessage(history, CB_SETCURSEL, static_cast<WPARAM>(target_index), 0);
        for (std::size_t i = 0; i < names.size(); ++i)
            ASSERT_EQ(a.item(target("\"Orvantex\"/302"), names[i], false, i > 0, false), "") << names[i];
    }
    HWND open_details() {
        EXPECT_EQ(a.command(target("\"Orvantex\""), kCompareInfo), "");
        return FindWindow(nullptr, "Orvantex Compare Details");
    }
    static std::vector<std::string> lines(HWND dialog) {
        std::vector<std::string> out;
        HWND list = GetDlgItem(dialog, kLines);
        const LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char buffer[300] = {};
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }
    // The colours of the text drawn in line `index` of the list (the background left out).
    static std::map<COLORREF, int> text_colours(HWND dialog, int index) {
        HWND list = GetDlgItem(dialog, kLines);
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        HDC dc = GetDC(list);
        const COLORREF background = GetPixel(dc, r.right - 2, r.top + 1);
        std::map<COLORREF, int> out;
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 1; x < r.right - 1; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                if (c != background) ++out[c];
            }
        ReleaseDC(list, dc);
        return out;
    }
    static std::string side(const char* when, long size) {
        char text[64];
        std::snprintf(text, sizeof text, "%s  %8ld", when, size);
        return text;
    }
};

TEST_F(CompareDetails, EachSelectedFileGetsItsLineWithTheMarkerOfHowBothSidesCompare) {
    const WORD feb3 = dos_date(1994, 2, 3);
    const WORD one = dos_time(13, 5, 8);
    put("SRC/SAME.TXT", "12345", feb3, one);
    put("DST/SAME.TXT", "abcde", feb3, one);
    put("SRC/TIME.TXT", "12345", feb3, one);
    put("DST/TIME.TXT", "12345", feb3, dos_time(13, 5, 10));
    put("SRC/SIZE.TXT", "12345", feb3, one);
    put("DST/SIZE.TXT", "1234", feb3, one);
    // Equal as stamps of thirty-day months, but the details compare the dates themselves.
    put("SRC/MONTH.TXT", "x", dos_date(1994, 1, 31), one);
    put("DST/MONTH.TXT", "x", dos_date(1994, 2, 1), one);
    put("SRC/ONLY.TXT", "only here", feb3, one);
    put("SRC/GONE.TXT", "gone", feb3, one);
    put("DST/GONE.TXT", "gone", feb3, one);
    start();
    mainState().settings.dateTimeOption = 100; // "02/03/1994   13:05:08"
    prepare_compare({"same.txt", "time.txt", "size.txt", "month.txt", "only.txt", "gone.txt"});
    // A selected source file that went away meanwhile: missing from the source side.
    fs::remove(drive / "SRC" / "GONE.TXT");

    HWND dialog = open_details();
    ASSERT_NE(dialog, 0);
    char text[100] = {};
    GetDlgItemText(dialog, 101, text, sizeof text);
    EXPECT_STREQ(text, "c:\\src");
    GetDlgItemText(dialog, 102, text, sizeof text);
    EXPECT_STREQ(text, "c:\\dst");

    const std::string at = "02/03/1994   13:05:08";
    const std::vector<std::string> expected = {
        " File  Name \tDATE            TIME\t FILE SIZE \t  | \tDATE          TIME             FILE SIZE",
        std::string(191, '-'),
        "gone.txt\t" + side(" ", 0) + "\t<<<\t" + side(at.c_str(), 4),
        "month.txt\t" + side("01/31/1994   13:05:08", 1) + "\t***\t" + side("02/01/1994   13:05:08", 1),
        "only.txt\t" + side(at.c_str(), 9) + "\t>>>\t" + side(" ", 0),
        "same.txt\t" + side(at.c_str(), 5) + "\t===\t" + side(at.c_str(), 5),
        "size.txt\t" + side(at.c_str(), 5) + "\t***\t" + side(at.c_str(), 4),
        "time.txt\t" + side(at.c_str(), 5) + "\t***\t" + side("02/03/1994   13:05:10", 5),
    };
    EXPECT_EQ(lines(dialog), expected);

    // Red for the lines that differ, blue for the heading and the rule, near black otherwise.
    const std::map<std::size_t, COLORREF> colour_of_line = {
        {0, RGB(0, 0, 255)}, {1, RGB(0, 0, 255)}, {2, RGB(8, 0, 0)},   {3, RGB(255, 0, 0)},
        {4, RGB(8, 0, 0)},   {5, RGB(8, 0, 0)},   {6, RGB(255, 0, 0)}, {7, RGB(255, 0, 0)}};
    for (const auto& [index, colour] : colour_of_line) {
        const auto colours = text_colours(dialog, static_cast<int>(index));
        ASSERT_FALSE(colours.empty()) << "line " << index << " shows nothing";
        EXPECT_GT(colours.count(colour) ? colours.at(colour) : 0, 20) << "line " << index;
        for (COLORREF other : {RGB(0, 0, 255), RGB(255, 0, 0), RGB(8, 0, 0)})
            if (other != colour) {
                EXPECT_EQ(colours.count(other), 0u) << "line " << index;
            }
    }

    const char* folder = std::getenv("ORV_DOC_IMAGES");
    const fs::path shot = (folder ? fs::path(folder) : tmp.path()) / "compare-details.png";
    ASSERT_EQ(a.screenshot(shot), "");
    EXPECT_GT(fs::file_size(shot), 1000u);

    ASSERT_EQ(a.click(target("\"Orvantex Compare Details\"/1")), "");
    EXPECT_EQ(FindWindow(nullptr, "Orvantex Compare Details"), 0);
    EXPECT_TRUE(program_running());
    exit_program();
}

TEST_F(CompareDetails, HiddenFilesAreFoundOnlyWhileTheListShowsThem) {
    const WORD date = dos_date(1994, 2, 3);
    const WORD time = dos_time(13, 5, 8);
    put("SRC/SECRET.TXT", "s", date, time);
    put("DST/SECRET.TXT", "s", date, time);
    start();
    mainState().settings.dateTimeOption = 100;
    prepare_compare({"secret.txt"});
    ASSERT_EQ(DosSetFileAttr("C:\\SRC\\SECRET.TXT", _A_HIDDEN), 0);
    ASSERT_EQ(DosSetFileAttr("C:\\DST\\SECRET.TXT", _A_HIDDEN), 0);
    // Made hidden by another program after the selection: not found on either side while the
    // list leaves hidden files out.
    HWND dialog = open_details();
    ASSERT_NE(dialog, 0);
    auto shown = lines(dialog);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "secret.txt\t" + side(" ", 0) + "\t<<<\t" + side(" ", 0));
    ASSERT_EQ(a.answer("OK"), "");

    // Hidden and system files shown in the list (the Options menu): found on both sides.
    ASSERT_EQ(a.command(target("\"Orvantex\""), 325), "");
    ASSERT_EQ(a.advance(1000), "");
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "secret.txt", false, false, false), "");
    dialog = open_details();
    ASSERT_NE(dialog, 0);
    shown = lines(dialog);
    ASSERT_EQ(shown.size(), 3u);
    const std::string at = side("02/03/1994   13:05:08", 1);
    EXPECT_EQ(shown[2], "secret.txt\t" + at + "\t===\t" + at);
    ASSERT_EQ(a.answer("OK"), "");
    exit_program();
}

TEST_F(ProgramRun, ACompareDetailsDialogThatCannotBeMadeIsReported) {
    start();
    orv::user::state().fail_window_creation = 1;
    ASSERT_EQ(a.command(target("\"Orvantex\""), 346), "");
    EXPECT_EQ(FindWindow(nullptr, "Orvantex Compare Details"), 0);
    ASSERT_EQ(boxes_saying("Not enough Memory to Open Dialog Box"), 1);
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_TRUE(program_running());
    EXPECT_TRUE(IsWindowEnabled(main));
    exit_program();
}

} // namespace
} // namespace program_test
