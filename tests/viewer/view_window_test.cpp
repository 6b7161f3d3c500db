// The view window on real files: what it reads, how it splits lines, when it chooses text or
// hexadecimal, the notice for a longer file, scrolling by keys, the menu's display commands, the
// ZIP listing, and its closing.
#include <gtest/gtest.h>

#include <cstring>

#include "core/memory.h"
#include "mainwin/main_state.h"
#include "view_fixture.h"
#include "viewer/window/view_commands.h"
#include "viewer/window/view_load.h"

namespace viewer_test {
namespace {

using orvantex::viewState;

// Two sizes straddle the limit. At exactly 32752 bytes the whole file is read and no notice is
// drawn. One byte more still reads only 32752 bytes, and the notice appears at the first paint.
TEST_F(ViewWindow, ReadsAtMost32752BytesAndGivesNoticeOfTheRest) {
    struct Case {
        std::size_t size;
        WORD bytes;
        bool notice;
    } cases[] = {{32752, 32752, false}, {32753, 32752, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::string text;
        // The 22-byte line is repeated until the text is long enough, then cut to the exact size,
        // so in both cases the file ends partway through a line.
        while (text.size() < c.size)
            text += "a line of plain text\r\n";
        put("V/BIG.TXT", text.substr(0, c.size));
        openOn("big.txt");
        EXPECT_EQ(viewState().bytes, c.bytes);
        EXPECT_TRUE(viewState().textMode);
        EXPECT_EQ(viewState().noticeShown, c.notice) << "drawn at the first paint";
        // The lower-right client pixel is grey (128, 128, 128) only while the notice's frame is
        // drawn there, so it shows whether the notice was painted.
        RECT client;
        GetClientRect(view, &client);
        // The notice sits in the lower-right corner (its frame is dark grey).
        EXPECT_EQ(pixel(client.right - 1, client.bottom - 1) == RGB(128, 128, 128), c.notice);
        if (c.notice) {
            // A click takes it away.
            ASSERT_EQ(automation.click(viewTarget()), "");
            // The click's messages must be handled and the view repainted before the state and the
            // corner pixel are checked again.
            idle();
            UpdateWindow(view);
            EXPECT_FALSE(viewState().noticeShown);
            EXPECT_NE(pixel(client.right - 1, client.bottom - 1), RGB(128, 128, 128));
        }
        // Both windows are destroyed so that the next case opens the main window and the view
        // afresh, on the rewritten file.
        DestroyWindow(view);
        DestroyWindow(window);
    }
}

TEST_F(ViewWindow, EmptyFileShowsAsHexadecimalWithNoRows) {
    put("V/EMPTY.DAT", "");
    openOn("empty.dat");
    // With no bytes to judge, the view takes hexadecimal, with zero rows and zero bytes.
    EXPECT_FALSE(viewState().textMode);
    EXPECT_EQ(viewState().rows, 0);
    EXPECT_EQ(viewState().bytes, 0);
    RECT client;
    GetClientRect(view, &client);
    // The area is 40 cells wide and three lines high and starts at the top-left, so it covers the
    // top margin line and the first two row slots; no pixel there may differ from the background.
    EXPECT_FALSE(inked(0, 0, 40 * viewState().cw, 3 * viewState().lh));
}

TEST_F(ViewWindow, LinesEndAtCarriageReturnsAndLineFeedsAndStartWithABlank) {
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> rows;
    } cases[] = {
        {"CR LF", "abcdefghijklmnop\r\nqrstuvwxyzabcdef", {" abcdefghijklmnop", " qrstuvwxyzabcdef"}},
        {"final CR LF",
         "abcdefghijklmnop\r\nqrstuvwxyzabcdef\r\n",
         {" abcdefghijklmnop", " qrstuvwxyzabcdef", " "}},
        {"LF alone and LF CR",
         "abcdefghijklmnopq\nrstuvwxyzabcdefgh\n\rijklmnopqrstuvwxyz",
         {" abcdefghijklmnopq", "rstuvwxyzabcdefgh", " ijklmnopqrstuvwxyz"}},
        {"CR CR is two ends",
         "abcdefghijklmnopqrstuvwxyz\r\rabcdefghijklmnopqrstuvwxyz",
         {" abcdefghijklmnopqrstuvwxyz", "", "abcdefghijklmnopqrstuvwxyz"}},
    };
    // The cases show that a row begins with a blank at the file's start and after a CR LF or LF CR
    // pair, but not after a lone LF or CR. A pair at the very end leaves a last row holding only
    // the blank. Each line is at least 16 characters long, because shorter lines can make the view
    // choose hexadecimal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("V/LINES.TXT", c.content);
        openOn("lines.txt");
        ASSERT_TRUE(viewState().textMode);
        // rows() walks the zero-ended rows one after another in the view's buffer, so an empty row
        // still counts as one.
        EXPECT_EQ(rows(), c.rows);
        DestroyWindow(view);
        DestroyWindow(window);
    }
}

TEST_F(ViewWindow, ShortLinesLookBinaryUntilTextIsChosen) {
    put("V/SHORT.TXT", "one\r\ntwo\r\nsix\r\nten\r\n");
    openOn("short.txt");
    EXPECT_FALSE(viewState().textMode) << "two odd bytes in every 15 or fewer";
    // In hexadecimal, rows counts 16-byte rows rounded up: 20 bytes give one full row and a row of
    // 4.
    EXPECT_EQ(viewState().rows, 2) << "20 bytes: one full row and four bytes";
    // The Text command overrides the automatic choice for this file, and the view splits it at
    // each CR LF, which leaves the final blank row.
    menu(CMD_VIEW_TEXT);
    EXPECT_TRUE(viewState().textMode);
    EXPECT_EQ(rows(), (std::vector<std::string>{" one", " two", " six", " ten", " "}));
    // A new selection goes back to the automatic choice.
    put("V/OTHER.TXT", "one\r\ntwo\r\n");
    // The directory is entered again so that the main window's list holds the file just written
    // before it is selected.
    enter("c:\\v");
    selectOther("other.txt");
    EXPECT_FALSE(viewState().textMode);
    // The Hex command leaves the mode hexadecimal when it already is hexadecimal.
    menu(CMD_VIEW_HEX);
    EXPECT_FALSE(viewState().textMode);
}

TEST_F(ViewWindow, LongLineIsOneRowAndDrawsItsFirst255Characters) {
    std::string line;
    for (int i = 0; i < 300; ++i)
        line += static_cast<char>('A' + i % 26);
    put("V/WIDE.TXT", line + "\r\nend\r\n");
    openOn("wide.txt", 780, 200);
    ASSERT_TRUE(viewState().textMode);
    // The rows are the 300-character line, "end", and the blank row that follows the final CR LF.
    EXPECT_EQ(viewState().rows, 3);
    const int cw = viewState().cw;
    const int lh = viewState().lh;
    // The horizontal range reaches the 132 columns of the text display.
    RECT client;
    GetClientRect(view, &client);
    // The range lets the last of 132 columns come into view, plus two. For example, with cw = 8
    // and a client 760 pixels wide: (1056 - 760) / 8 + 2 = 37 + 2 = 39.
    EXPECT_EQ(viewState().hmax, (132 * cw - client.right) / cw + 2);
    // Scrolled fully right, the line still fills the window: characters 255 and on are never
    // drawn, and nothing of them appears, at every repaint.
    for (int i = 0; i < 40; ++i)
        key(VK_RIGHT);
    // However many Right presses are sent, hpos must stop at hmax and not pass it.
    EXPECT_EQ(viewState().hpos, viewState().hmax);
    // The whole client area is invalidated so that the check sees a full repaint, not only the
    // strip that scrolling uncovered.
    InvalidateRect(view, nullptr, TRUE);
    UpdateWindow(view);
    // Row 1 (lh to 2 lh) holds the long line; its first and last visible cells must both carry ink
    // even when scrolled fully right.
    EXPECT_TRUE(inked(0, lh, cw, 2 * lh));
    EXPECT_TRUE(inked(client.right - cw, lh, client.right, 2 * lh));
    for (int i = 0; i < 40; ++i)
        key(VK_LEFT);
    // The same number of Left presses must bring hpos back to exactly 0, with no drift.
    EXPECT_EQ(viewState().hpos, 0);
    // "end" is on row 2, so its first four cells at the left must be inked.
    EXPECT_TRUE(inked(0, 2 * lh, 4 * cw, 3 * lh)) << "the next row stands below it";
}

TEST_F(ViewWindow, HexRowsOfAnEighteenByteFile) {
    put("V/EIGHTEEN.BIN",
        std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 16) + "AB");
    openOn("eighteen.bin", 700, 200);
    const auto& v = viewState();
    ASSERT_FALSE(v.textMode);
    // 18 bytes make one full 16-byte row and a second row of 2 bytes, which remainder records.
    EXPECT_EQ(v.rows, 2);
    EXPECT_EQ(v.remainder, 2);
    const int cw = v.cw, lh = v.lh;
    const int y0 = 2 * lh, y1 = 3 * lh; // the second row, below the top margin line
    // Cells 1 to 5 hold the second row's offset; cell 0 is the leading blank.
    EXPECT_TRUE(inked(cw, y0, 6 * cw, y1)) << "offset 0010:";
    EXPECT_TRUE(inked(8 * cw, y0, 13 * cw, y1)) << "the first group, 4142";
    EXPECT_FALSE(inked(13 * cw, y0, 58 * cw, y1)) << "the rest of the hexadecimal area is blank";
    // The ASCII part starts at cell 59, one byte per cell, so A and B fill cells 59 and 60.
    EXPECT_TRUE(inked(59 * cw, y0, 61 * cw, y1)) << "A and B in the ASCII part";
    EXPECT_FALSE(inked(61 * cw, y0, 76 * cw, y1)) << "then 14 blanks";
    // The first row is full.
    EXPECT_TRUE(inked(50 * cw, lh, 57 * cw, 2 * lh));
}

// Whatever the length of the last row, its hexadecimal area is blank from the cell after its
// last digit on, and nothing of a digit beyond the file's end shows.
TEST_F(ViewWindow, HexLastRowIsBlankAfterTheFilesEndForEveryLength) {
    for (int remainder = 1; remainder < 16; ++remainder) {
        SCOPED_TRACE(remainder);
        // 16 + remainder bytes give one full row and a last row of `remainder` bytes. Every byte
        // is 0x11, so each of its digit cells must carry ink.
        put("V/ROW.BIN", std::string(16 + remainder, '\x11'));
        openOn("row.bin", 700, 200);
        const auto& v = viewState();
        ASSERT_EQ(v.remainder, remainder);
        const int cw = v.cw, lh = v.lh;
        // pairs counts the complete two-byte groups. An odd remainder leaves a lone byte in group
        // `pairs`, whose two digits fill that group's first two cells. An even remainder ends at
        // the last cell of group pairs - 1. For remainder 3: pairs is 1, group 1 spans cells 15 to
        // 18, and the lone byte ends at 16 = 9 + 6 + 1. For remainder 4: 12 + 6 = 18.
        const int pairs = remainder / 2;
        // Cells of the digits: group g holds cells 9 + 6g to 12 + 6g.
        const int lastDigit = remainder % 2 ? 9 + 6 * pairs + 1 : 12 + 6 * (pairs - 1);
        EXPECT_TRUE(inked(lastDigit * cw, 2 * lh, (lastDigit + 1) * cw, 3 * lh));
        // From the cell after the last digit up to cell 58, where the hexadecimal area ends,
        // nothing may be drawn.
        EXPECT_FALSE(inked((lastDigit + 1) * cw, 2 * lh, 58 * cw, 3 * lh));
        DestroyWindow(view);
        DestroyWindow(window);
    }
}

TEST_F(ViewWindow, PageDownInAWindowShorterThanALineMovesOneRow) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line number " + std::to_string(i) + " of the file\r\n";
    put("V/PAGES.TXT", text);
    openOn("pages.txt");
    // Shrink the client area below one line.
    RECT window_rect, client;
    GetWindowRect(view, &window_rect);
    GetClientRect(view, &client);
    // The difference between the window's height and its client's height is the non-client part
    // (caption, menu and borders). Adding lh / 2 to it leaves a client half a line high.
    const int frame = (window_rect.bottom - window_rect.top) - client.bottom;
    MoveWindow(view, window_rect.left, window_rect.top, window_rect.right - window_rect.left,
               frame + viewState().lh / 2, TRUE);
    // The resize must be handled before clientHeight is checked.
    idle();
    ASSERT_LT(viewState().clientHeight, viewState().lh);
    ASSERT_EQ(viewState().vpos, 0);
    // With no whole line visible, a page is zero lines, yet PageDown still moves one row and
    // PageUp moves one row back.
    key(VK_NEXT);
    EXPECT_EQ(viewState().vpos, 1);
    key(VK_NEXT);
    EXPECT_EQ(viewState().vpos, 2);
    key(VK_PRIOR);
    EXPECT_EQ(viewState().vpos, 1);
}

TEST_F(ViewWindow, KeysScrollWithinTheRanges) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "row " + std::to_string(i) + " of a text long enough to read as one\r\n";
    put("V/ROWS.TXT", text);
    openOn("rows.txt");
    // v refers to the live state, so each later read sees the current values, while the steps
    // below capture vmax once, when they are built.
    const auto& v = viewState();
    const int visible = v.clientHeight / v.lh;
    // 100 lines ending in CR LF make 101 rows, counting the trailing blank one. With 15 visible
    // lines, vmax is 101 + 1 - 15 = 87.
    EXPECT_EQ(v.vmax, v.rows + 1 - visible);
    struct Step {
        int key;
        int vpos;
    } steps[] = {{VK_DOWN, 1},     {VK_DOWN, 2},      {VK_UP, 1},
                 {VK_END, v.vmax}, {VK_DOWN, v.vmax}, {VK_PRIOR, v.vmax - visible},
                 {VK_HOME, 0},     {VK_UP, 0},        {'A', 0}};
    // The keys must respect both ends: Down at vmax and Up at 0 leave vpos as it is, and 'A' is
    // not a scrolling key, so it moves nothing.
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(v.vpos, s.vpos) << "after key " << s.key;
    }
    // After Home, the vertical scroll bar's thumb must follow vpos back to 0.
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 0);
}

TEST_F(ViewWindow, ZipFileShowsItsListingAndTheDisplayCommandsSwitch) {
    put("V/IN/A.TXT", "a text member of the archive");
    // zip runs inside V/IN and writes ../NOTES.ZIP, so the archive lands in C:\V beside the other
    // files.
    zip("V/IN", "../NOTES.ZIP A.TXT");
    openOn("notes.zip", 780, 400);
    const auto& v = viewState();
    EXPECT_TRUE(v.zip);
    EXPECT_TRUE(v.textMode);
    EXPECT_NE(rows().at(1).find("ARCHIVE FILE: NOTES.ZIP"), std::string::npos);
    // The Image command is enabled while the listing is shown.
    EXPECT_EQ(GetMenuState(GetMenu(view), CMD_VIEW_IMAGE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(caption(), "Orvantex View - c:\\v\\notes.zip");

    // Hex drops the listing and shows the archive's raw bytes, the whole file, as it is far below
    // the read limit.
    menu(CMD_VIEW_HEX);
    EXPECT_FALSE(v.zip);
    EXPECT_FALSE(v.textMode);
    EXPECT_EQ(v.bytes, fs::file_size(drive / "V/NOTES.ZIP"));
    menu(CMD_VIEW_IMAGE);
    EXPECT_TRUE(v.zip) << "back to the listing";
    menu(CMD_VIEW_TEXT);
    EXPECT_FALSE(v.zip);
    EXPECT_TRUE(v.textMode);
    // In text mode the first row is the leading blank followed by the archive's first bytes.
    EXPECT_EQ(rows().at(0).substr(0, 3), " PK") << "the raw bytes as text lines";
}

TEST_F(ViewWindow, ArchiveNamesAreRecognisedInAnyCaseAndOnlyWithTheDot) {
    put("V/IN/A.TXT", "a text member of the archive");
    zip("V/IN", "../REAL.ZIP A.TXT");
    // The copy has the same bytes but the bare name ZIP, with no dot, so it must not be taken for
    // an archive; REAL.ZIP, selected as real.zip, is.
    fs::copy_file(drive / "V/REAL.ZIP", drive / "V/ZIP");
    openOn("real.zip");
    EXPECT_TRUE(viewState().zip);
    selectOther("zip");
    EXPECT_FALSE(viewState().zip);
}

TEST_F(ViewWindow, NonArchiveNamedZipIsViewedAsAFileAfterTheMessage) {
    put("V/X.ZIP", "fifteen bytes!!");
    // The answer is queued before the box appears, since the box is shown while the view is being
    // created.
    orv::user::answer_next_message_box(IDOK);
    openOn("x.zip");
    const auto& log = orv::user::message_box_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().text, kNoEndRecord);
    EXPECT_FALSE(viewState().zip);
    EXPECT_TRUE(viewState().textMode);
    // The 15 bytes contain no line end, so they form one row, behind the leading blank.
    EXPECT_EQ(rows(), (std::vector<std::string>{" fifteen bytes!!"}));
}

TEST_F(ViewWindow, ClosingByKeyOrRightButtonTellsTheMainWindow) {
    put("V/A.TXT", "a text file that reads as text\r\n");
    enum class Way { Esc, RightButton, CloseCommand };
    for (Way way : {Way::Esc, Way::RightButton, Way::CloseCommand}) {
        SCOPED_TRACE(static_cast<int>(way));
        openOn("a.txt");
        // While the view is open, the main window's state holds its handle; each way of closing
        // must clear it and free the buffer.
        EXPECT_EQ(orvantex::mainState().viewWindow, view);
        switch (way) {
            case Way::Esc: key(VK_ESCAPE); break;
            case Way::RightButton:
                ASSERT_EQ(automation.rclick(viewTarget()), "");
                idle();
                break;
            case Way::CloseCommand: menu(CMD_VIEW_CLOSE); break;
        }
        EXPECT_FALSE(IsWindow(view));
        EXPECT_EQ(orvantex::mainState().viewWindow, 0);
        EXPECT_EQ(viewState().buffer, nullptr);
        // The main window is destroyed too, so the next way of closing starts from a fresh openOn.
        DestroyWindow(window);
    }
}

TEST_F(ViewWindow, FileThatCannotBeOpenedClosesTheView) {
    put("V/GONE.TXT", "soon gone");
    open();
    enter("c:\\v");
    select_files({"gone.txt"});
    // The file is removed after it has been selected and before the view opens it, so the open
    // fails on a file the list still names.
    fs::remove(drive / "V/GONE.TXT");
    orv::user::answer_next_message_box(IDOK);
    // The view is created directly, not through openOn, which would open and select again and then
    // assert that the view exists.
    view = CreateViewWindow(mainwin_test::kInstance, 320, 0, 400, 300);
    idle();
    const auto& log = orv::user::message_box_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().text, "Can't Open Source File: ");
    // After the message the view has closed itself.
    EXPECT_FALSE(IsWindow(view));
}

// The hexadecimal columns line up on character cells: the view measures with the font it draws.
TEST_F(ViewWindow, MeasuresWithTheFontItDrawsWith) {
    put("V/A.BIN", std::string(40, '\x01'));
    openOn("a.bin");
    HDC dc = GetDC(view);
    // SYSTEM_FIXED_FONT is selected into a separate device context, to compare its metrics with
    // the ones the view stored.
    SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // GetTextExtent returns the width in the low word; for a fixed-pitch font, 15 characters must
    // measure exactly 15 cw.
    const DWORD extent = GetTextExtent(dc, "0000: 0101 0101", 15);
    ReleaseDC(view, dc);
    EXPECT_EQ(viewState().cw, tm.tmAveCharWidth);
    // The line height includes the font's external leading.
    EXPECT_EQ(viewState().lh, tm.tmHeight + tm.tmExternalLeading);
    EXPECT_EQ(LOWORD(extent), 15 * viewState().cw);
}

TEST_F(ViewWindow, ScreenshotsOfTextHexadecimalAndZipListing) {
    put("V/README.TXT", "Orvantex file viewer\r\n"
                        "====================\r\n\r\n"
                        "The view shows the selected file as text, in hexadecimal,\r\n"
                        "or, for a ZIP archive, as a table of its members.\r\n\r\n"
                        "\tTabs stand at every fourth column.\r\n"
                        "Esc, or the right mouse button, closes the view.\r\n");
    put("V/IN/DOCS/README.TXT", std::string(3000, 'r'));
    put("V/IN/PROGRAM.EXE", std::string(5000, '\x90'));
    put("V/IN/NOTES.TXT", "notes");
    // -r brings in the DOCS folder's contents too, so the listing shows a member with a path.
    zip("V/IN", "-r ../ARCHIVE.ZIP DOCS PROGRAM.EXE NOTES.TXT");
    openOn("readme.txt", 470, 420);
    // The screenshot is written to the folder named by ORV_DOC_IMAGES, if that is set, and
    // otherwise to the temporary folder.
    screenshot("view-text.png");
    menu(CMD_VIEW_HEX);
    MoveWindow(view, 80, 120, 640, 330, TRUE); // wide enough for the ASCII column
    idle();
    UpdateWindow(view);
    screenshot("view-hex.png");
    MoveWindow(view, 0, 160, 800, 300, TRUE);
    // Selecting the archive while the view is open switches it to the listing, so no menu command
    // is needed.
    selectOther("archive.zip");
    screenshot("view-zip.png");
}

} // namespace
} // namespace viewer_test

namespace viewer_test {
namespace {

// Without memory for its buffer the view says so and stays open and empty; a later selection
// loads nothing and draws nothing.
TEST_F(ViewWindow, WithoutMemoryForItsBufferTheViewStaysEmpty) {
    put("V/A.TXT", "a text file that reads as text\r\n");
    open();
    enter("c:\\v");
    select_files({"a.txt"});
    // Allocations above 32767 bytes are set to fail while the view is created, so it cannot get
    // its buffer.
    orv::core::fail_allocations_above(32767);
    orv::user::answer_next_message_box(IDOK);
    view = CreateViewWindow(mainwin_test::kInstance, 300, 0, 500, 300);
    idle();
    // The failures are cleared before any ASSERT can return early, so they do not outlast this
    // part of the test.
    orv::core::clear_allocation_failures();
    ASSERT_TRUE(IsWindow(view));
    const auto& log = orv::user::message_box_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().text, "Out of Memory");
    EXPECT_EQ(viewState().buffer, nullptr);
    EXPECT_EQ(viewState().rows, 0);
    // Selecting again, even with memory available, must load nothing: the buffer stays absent and
    // the view stays blank.
    select_files({"a.txt"});
    UpdateWindow(view);
    EXPECT_EQ(viewState().rows, 0);
    EXPECT_FALSE(inked(0, 0, 30 * viewState().cw, 3 * viewState().lh));
}

// Edit File and Run Associated App. start their programs by command line; one that cannot be
// started is reported and the view stays.
TEST_F(ViewWindow, ProgramsThatCannotStartAreReportedAndTheViewStays) {
    put("V/A.TXT", "a text file that reads as text\r\n");
    // The WIN.INI Extensions entry for txt names a program that does not exist, so the Run command
    // cannot start it.
    WriteProfileString("Extensions", "txt", "nosuchedit.exe ^.txt");
    openOn("a.txt");
    // The editor path is set after the view has opened, so the Edit command uses this missing
    // program.
    std::strcpy(orvantex::mainState().settings.editorPath, "nosuchedit.exe");
    struct Case {
        int command;
        const char* message;
    } cases[] = {{CMD_VIEW_EDIT, "Can't Open Editor "}, {CMD_VIEW_RUN, "Can't Run Application"}};
    for (const Case& c : cases) {
        orv::user::answer_next_message_box(IDOK);
        menu(c.command);
        ASSERT_FALSE(orv::user::message_box_log().empty());
        EXPECT_EQ(orv::user::message_box_log().back().text, c.message);
        EXPECT_TRUE(IsWindow(view));
        // viewStarted stays 0, as neither program started.
        EXPECT_EQ(orvantex::mainState().viewStarted, 0);
    }
}

TEST_F(ViewWindow, RunCommandLineComesFromTheExtensionsEntry) {
    struct Case {
        const char* entry; // WIN.INI [Extensions] value for "txt"
        const char* line;
    } cases[] = {
        {"notepad.exe ^.txt", "notepad.exe c:\\v\\a.txt"},
        {"c:\\tools\\ed.exe -w ^.txt", "c:\\tools\\ed.exe -w c:\\v\\a.txt"},
        {"write.exe", "write.exe c:\\v\\a.txt"},
        {"", ""},
    };
    for (const Case& c : cases) {
        WriteProfileString("Extensions", "txt", c.entry);
        // The caret stands for the file's path without its extension ("^.txt" becomes c:\v\a.txt).
        // An entry without a caret gets the full path appended. An empty entry gives an empty
        // line.
        EXPECT_EQ(orvantex::AssociatedCommandLine("c:\\v\\a.txt"), c.line) << c.entry;
    }
    // A file with no extension matches no entry and gives an empty command line.
    EXPECT_EQ(orvantex::AssociatedCommandLine("c:\\v\\noext"), "");
}

} // namespace
} // namespace viewer_test

namespace viewer_test {
namespace {

// The scroll bars' messages as the window's bars send them while the thumb is dragged and let go:
// the vertical view follows the dragged thumb, the horizontal one moves when the thumb is let go.
TEST_F(ViewWindow, ThumbDragScrollsVerticallyLiveAndHorizontallyAtTheEnd) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "row " + std::to_string(i) + " of a text long enough to read as one\r\n";
    put("V/ROWS.TXT", text);
    openOn("rows.txt", 300, 300);
    const auto& v = viewState();
    // hmax must exceed 10 so that the thumb positions 5 and 4 lie inside the horizontal range.
    ASSERT_GT(v.hmax, 10);
    struct Step {
        UINT message;
        WPARAM code;
        int thumb;
        int vpos, hpos;
    } steps[] = {
        {WM_VSCROLL, SB_THUMBTRACK, 40, 40, 0},
        {WM_VSCROLL, SB_THUMBPOSITION, 10, 40, 0},
        {WM_VSCROLL, SB_THUMBTRACK, 1000, v.vmax, 0},
        {WM_HSCROLL, SB_THUMBTRACK, 5, v.vmax, 0},
        {WM_HSCROLL, SB_THUMBPOSITION, 5, v.vmax, 5},
        {WM_HSCROLL, SB_LINELEFT, 0, v.vmax, 4},
        {WM_HSCROLL, SB_THUMBPOSITION, 1000, v.vmax, v.hmax},
    };
    for (const Step& s : steps) {
        // The thumb position goes in the low word of lParam, as the scroll bars send it.
        SendMessage(view, s.message, s.code, MAKELPARAM(s.thumb, 0));
        // Vertically, SB_THUMBTRACK moves the view and SB_THUMBPOSITION is ignored. Horizontally,
        // the opposite holds. Positions past the end clamp to vmax or hmax.
        EXPECT_EQ(v.vpos, s.vpos) << s.message << " " << s.code << " " << s.thumb;
        EXPECT_EQ(v.hpos, s.hpos) << s.message << " " << s.code << " " << s.thumb;
    }
    // The horizontal bar's thumb is placed at the clamped hmax, not at 1000.
    EXPECT_EQ(GetScrollPos(view, SB_HORZ), v.hmax);
}

} // namespace
} // namespace viewer_test

namespace viewer_test {
namespace {

// A read that stops short is reported and the view stays: here too little arrives to read as
// text, so the hexadecimal display reads the file again, gets nothing, and reports that too.
TEST_F(ViewWindow, ShortReadIsReportedAndWhatArrivedIsShown) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line " + std::to_string(i) + " of a text file\r\n";
    put("V/SHORT.TXT", text);
    // The fault makes reads of this path stop short, so the text check and the hexadecimal reread
    // both see too little.
    orv::dos::inject_fault({orv::dos::FaultKind::ShortRead, "C:\\V\\SHORT.TXT", 40});
    // Two answers are queued, one for each report.
    orv::user::answer_next_message_box(IDOK);
    orv::user::answer_next_message_box(IDOK);
    openOn("short.txt");
    orv::dos::clear_faults();
    int reports = 0;
    for (const auto& box : orv::user::message_box_log())
        reports += box.text == "Problem Reading File";
    EXPECT_EQ(reports, 2);
    ASSERT_TRUE(IsWindow(view));
    const auto& v = viewState();
    EXPECT_FALSE(v.textMode);
    EXPECT_EQ(v.bytes, text.size());
    // Each line is 22 bytes plus its digits: 10 × 23 + 30 × 24 = 950 bytes, which gives (950 + 15)
    // / 16 = 60 rows.
    EXPECT_EQ(v.rows, (text.size() + 15) / 16);
}

} // namespace
} // namespace viewer_test
