// The search dialog opened from ORVANTEX.EXE's main window by its Search button and driven as a
// user would: the pattern, the place and the text typed or picked, the search started, the hits
// clicked, double-clicked and viewed, Cancel pressed in the progress dialog. Drives C: (fixed) and
// others mapped as the session's drive options map them.
#include <cstdlib>

#include "dos/faults.h"
#include "frame/window_registry.h"
#include "mainwin/other_windows.h"
#include "program/program_fixture.h"
#include "programs/notepad/notepad_module.h"
#include "search/dialog/search_progress.h"
#include "search/dialog/where_box.h"
#include "session/modules.h"
#include "user/window.h"

namespace program_test {
namespace {

using Rows = std::vector<std::string>;

// Main window control that opens the search dialog.
constexpr int kSearchButton = 324;

class SearchDialog : public ProgramRun {
  protected:
    void SetUp() override {
        // Notepad is registered so a double-clicked .txt hit can start it. prepare_session sets up
        // the session before any test starts the program.
        ProgramRun::SetUp();
        notepad::RegisterNotepadModule();
        orv::session::prepare_session();
    }
    void TearDown() override {
        // Injected DOS faults are cleared before the base teardown, so an open refusal cannot
        // carry into the next test.
        orv::dos::clear_faults();
        ProgramRun::TearDown();
    }

    void put(const std::string& relative, const std::string& content = "x") {
        put_on(drive, relative, content);
    }
    static void put_on(const fs::path& root, const std::string& relative, const std::string& content = "x") {
        // Writes a host file under any drive's root folder, creating missing parent folders.
        fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        write_bytes(p, content);
    }
    // Another drive letter on a folder of its own.
    fs::path mount(char letter, orv::dos::DriveKind kind) {
        // Each extra drive gets a folder named by its letter. EXPECT is used instead of ASSERT
        // because the helper returns a value.
        fs::path folder = tmp.path() / std::string(1, letter);
        fs::create_directories(folder);
        EXPECT_TRUE(orv::dos::mount(letter, folder, kind, "DISK"));
        return folder;
    }
    void enter(const std::string& entry) {
        // The main window's field 307 is set directly and its control 1 is pressed. Afterwards
        // control 999 shows the entered directory.
        SetDlgItemText(main, 307, entry.c_str());
        ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    }

    // Starts the program in `directory` and opens the search dialog with its Search button.
    void open_search(const std::string& directory = "c:\\") {
        start();
        enter(directory);
        ASSERT_EQ(a.click(target("\"Orvantex\"/" + std::to_string(kSearchButton))), "");
        // The dialog is found by its window role, not its caption. A failed ASSERT here leaves
        // only this helper, with dialog possibly still 0.
        dialog = ProgramWindow(mw::kSearchDialogRole);
        ASSERT_NE(dialog, 0);
        ASSERT_TRUE(IsWindowVisible(dialog));
    }
    // Types the pattern (and text) as a user would, picks the place and presses the Search button.
    void search(const std::string& pattern, const std::string& where, const std::string& text = "",
                bool case_sensitive = false) {
        // Each field is cleared before typing so earlier text cannot accumulate. An empty text
        // leaves field 103 blank, which searches by name only.
        type_into(101, pattern);
        type_into(103, text);
        // A click flips checkbox 106, so it is clicked only when its state differs from the one
        // wanted.
        if (case_sensitive != (IsDlgButtonChecked(dialog, 106) != 0)) {
            ASSERT_EQ(a.click(in_search(106)), "");
        }
        // The place is picked as an item of combo box 102 before button 105 starts the search.
        ASSERT_EQ(a.item(in_search(102), where, false, false, false), "");
        ASSERT_EQ(a.click(in_search(105)), "");
    }
    void type_into(int id, const std::string& text) {
        ASSERT_EQ(a.click(in_search(id)), "");
        SetDlgItemText(dialog, id, "");
        if (!text.empty()) {
            ASSERT_EQ(a.type(text), "");
        }
    }
    static orv::session::Target in_search(int id) {
        // Names the control by the dialog's caption and its ID.
        return target("\"Orvantex Search\"/" + std::to_string(id));
    }
    Rows rows() const {
        Rows out;
        HWND list = GetDlgItem(dialog, 404);
        const LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char buffer[160] = {};
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }
    std::string text_of(HWND window, int id) const {
        char buffer[160] = {};
        GetDlgItemText(window, id, buffer, sizeof buffer);
        return buffer;
    }
    std::vector<std::string> selected_main_files() const {
        std::vector<std::string> out;
        HWND list = GetDlgItem(main, 302);
        const LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and a
            // negative value on error. Skipping on <= 0 drops both of the latter.
            if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
            char buffer[160] = {};
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }

    HWND dialog = 0;
};

TEST_F(SearchDialog, OpensWithItsDefaultsAndTheDirectoriesAndDrivesToSearch) {
    put("top/sub/x.txt");
    open_search("c:\\top");
    // Defaults: pattern *.* with the current directory in 4405. The count 0, Select All (107)
    // disabled until there are hits, and 104 hidden.
    EXPECT_EQ(text_of(dialog, 101), "*.*");
    EXPECT_EQ(text_of(dialog, 4405), "c:\\top");
    EXPECT_EQ(text_of(dialog, 110), "0");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 107)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 104)));
    HWND where = GetDlgItem(dialog, 102);
    Rows entries;
    for (LRESULT i = 0, n = SendMessage(where, CB_GETCOUNT, 0, 0); i < n; ++i) {
        char buffer[64] = {};
        SendMessage(where, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        entries.emplace_back(buffer);
    }
    // Three fixed entries come first, then each drive as [-x-], then the parent and subdirectories
    // of the current directory.
    EXPECT_EQ(entries,
              (Rows{"current directory", "local hard drives", "all hard drives", "[-c-]", "[..]", "[sub]"}));
    EXPECT_EQ(SendMessage(where, CB_GETCURSEL, 0, 0), 0);
    // A second Search press shows the same dialog again.
    ASSERT_EQ(a.click(target("\"Orvantex\"/" + std::to_string(kSearchButton))), "");
    // Pressing Search again must reuse the open dialog, not create a second one.
    EXPECT_EQ(ProgramWindow(mw::kSearchDialogRole), dialog);
}

TEST_F(SearchDialog, HitsOfADriveAreGroupedUnderTheirDirectoryRows) {
    put("a/b/x.txt");
    put("a/b/y.txt");
    put("a/z.txt");
    put("a/b/w.doc");
    open_search();
    search("*.txt", "[-c-]");
    // Directory rows carry a depth as two digits. Each group repeats its path from the root with
    // '<' and marks its last directory with '>' before the group's files. So c:\a\b\x.txt gives
    // [<00c:\], [<01a], [>02b], then x.txt. W.doc does not match the pattern.
    EXPECT_EQ(rows(),
              (Rows{"[<00c:\\]", "[>01a]", "z.txt", "[<00c:\\]", "[<01a]", "[>02b]", "x.txt", "y.txt"}));
    // The count covers only the three file hits, not directory rows.
    EXPECT_EQ(text_of(dialog, 110), "3");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 107)));
    EXPECT_EQ(search::SearchProgress(), 0);
    EXPECT_EQ(boxes_saying("No Files Found that Match Search Criteria"), 0);

    const char* folder = std::getenv("ORV_DOC_IMAGES");
    const fs::path shot = (folder ? fs::path(folder) : tmp.path()) / "search-dialog.png";
    ASSERT_EQ(a.screenshot(shot), "");
    EXPECT_GT(fs::file_size(shot), 1000u);

    // Select All flips between every row and none.
    ASSERT_EQ(a.click(in_search(107)), "");
    // All eight rows, directory rows included, are selected.
    EXPECT_EQ(SendDlgItemMessage(dialog, 404, LB_GETSELCOUNT, 0, 0), 8);
    ASSERT_EQ(a.click(in_search(107)), "");
    EXPECT_EQ(SendDlgItemMessage(dialog, 404, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(SearchDialog, CurrentDirectoryFindsHiddenFilesButDoesNotEnterHiddenDirectories) {
    put("top/a.txt");
    put("top/sub/b.txt");
    put("top/hid.txt");
    put("top/secret/c.txt");
    open_search("c:\\top");
    for (const char* hidden : {"C:\\TOP\\HID.TXT", "C:\\TOP\\SECRET"}) {
        WORD attributes = 0;
        ASSERT_EQ(DosGetFileAttr(hidden, &attributes), 0);
        // The directory bit read back is masked out before the hidden bit is added to each
        // attribute set.
        ASSERT_EQ(DosSetFileAttr(hidden, static_cast<WORD>((attributes & ~_A_SUBDIR) | _A_HIDDEN)), 0);
    }
    search("*.txt", "current directory");
    // Hid.txt is still found, but the hidden secret directory is not entered, so c.txt is missing.
    EXPECT_EQ(rows(), (Rows{"[<00c:\\]", "[<01top]", "[>02sub]", "b.txt", "[<00c:\\]", "[>01top]", "a.txt",
                            "hid.txt"}));
}

TEST_F(SearchDialog, StarAndQuestionMarkPatterns) {
    put("p/readme");
    put("p/a.txt");
    put("p/abc.txt");
    put("p/ac.txt");
    put("p/abcd.txt");
    open_search("c:\\p");
    search("*", "current directory");
    // A lone * matches only names without an extension: readme but no .txt file.
    EXPECT_EQ(rows(), (Rows{"[<00c:\\]", "[>01p]", "readme"}));
    search("a?c.txt", "current directory");
    // ? stands for exactly one character, so ac.txt and abcd.txt do not match.
    EXPECT_EQ(rows(), (Rows{"[<00c:\\]", "[>01p]", "abc.txt"}));
}

TEST_F(SearchDialog, TextAcrossTheChunkBoundaryOfALargeFileIsFoundWithOrWithoutCase) {
    std::string big(100000, '-');
    // The needle fills offsets 32700 to 32709, so it straddles offset 32704. Other.dat holds no
    // needle and must never match.
    big.replace(32704 - 4, 10, "Needle0123");
    put("t/big.dat", big);
    put("t/other.dat", std::string(100000, '-'));
    open_search("c:\\t");
    search("*.*", "current directory", "needle0123");
    EXPECT_EQ(rows(), (Rows{"[<00c:\\]", "[>01t]", "big.dat"}));
    search("*.*", "current directory", "needle0123", true);
    // A case-sensitive lowercase needle finds nothing, and the no-files box has to be answered.
    EXPECT_EQ(rows(), Rows{});
    EXPECT_EQ(a.answer("OK"), ""); // no files found
    search("*.*", "current directory", "Needle0123", true);
    EXPECT_EQ(rows(), (Rows{"[<00c:\\]", "[>01t]", "big.dat"}));
}

TEST_F(SearchDialog, AnEmptyFileIsFoundByNameButNotByText) {
    put("e/empty.txt", "");
    open_search("c:\\e");
    search("*.txt", "current directory");
    EXPECT_EQ(rows(), (Rows{"[<00c:\\]", "[>01e]", "empty.txt"}));
    // An empty file holds no text, so the text search finds nothing, shows the box and leaves the
    // count at 0.
    search("*.txt", "current directory", "text");
    EXPECT_EQ(boxes_saying("No Files Found that Match Search Criteria"), 1);
    EXPECT_EQ(a.answer("OK"), "");
    EXPECT_EQ(rows(), Rows{});
    EXPECT_EQ(text_of(dialog, 110), "0");
}

TEST_F(SearchDialog, LocalHardDrivesAreTheFixedOnesAndAllAddsNetworkDrives) {
    put("hit.txt");
    put_on(mount('A', orv::dos::DriveKind::Floppy35), "hit.txt");
    put_on(mount('D', orv::dos::DriveKind::Fixed), "hit.txt");
    put_on(mount('E', orv::dos::DriveKind::Remote), "hit.txt");
    put_on(mount('F', orv::dos::DriveKind::CdRom), "hit.txt");
    open_search();
    search("hit.txt", "local hard drives");
    // Local means fixed drives only. All hard drives adds the remote E:. Floppy A: and CD-ROM F:
    // are never searched, and drives are listed from the highest letter down.
    EXPECT_EQ(rows(), (Rows{"[>00d:\\]", "hit.txt", "[>00c:\\]", "hit.txt"}));
    search("hit.txt", "all hard drives");
    EXPECT_EQ(rows(), (Rows{"[>00e:\\]", "hit.txt", "[>00d:\\]", "hit.txt", "[>00c:\\]", "hit.txt"}));
}

TEST_F(SearchDialog, CancelInTheProgressDialogStopsTheSearchForEveryRemainingDrive) {
    put("0.txt", "needle");
    put("a.txt", "needle");
    put("b.txt", "needle");
    put_on(mount('D', orv::dos::DriveKind::Fixed), "d.txt", "needle");
    put_on(mount('E', orv::dos::DriveKind::Remote), "e.txt", "needle");
    // Opening a.txt is refused, so the search waits in its error box while Cancel is posted.
    orv::dos::inject_fault({orv::dos::FaultKind::OpenRefused, "C:\\A.TXT"});
    open_search();
    search("*.txt", "all hard drives", "needle");
    // The unreadable file holds the search in its message box; meanwhile Cancel is pressed.
    EXPECT_EQ(boxes_saying("Can't Open Source File: c:\\a.txt"), 1);
    HWND progress = search::SearchProgress();
    ASSERT_NE(progress, 0);
    EXPECT_EQ(text_of(progress, 111), "Searching: c:\\a.txt");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(progress, 114)));
    // 0.txt alone has been counted before the error on a.txt.
    EXPECT_EQ(text_of(progress, 113), "1"); // shown before a.txt itself is counted
    EXPECT_EQ(text_of(progress, 110), "1");
    // The posted Cancel is handled once the box is answered. The search then ends for C:, D: and
    // E: with only 0.txt found, and the dialog stays open.
    PostMessage(progress, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(progress, IDCANCEL), BN_CLICKED));
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(rows(), (Rows{"[>00c:\\]", "0.txt"}));
    EXPECT_EQ(text_of(dialog, 110), "1");
    EXPECT_EQ(search::SearchProgress(), 0);
    EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(SearchDialog, EachWhereEntryNamesItsPlace) {
    start(); // "current directory" comes from the program's strings
    const struct {
        const char* entry;
        const char* place;
        search::DriveChoice drives;
    } cases[] = {
        {"current directory", "[c:\\top]", search::DriveChoice::None},
        {"[-d-]", "d:[]", search::DriveChoice::None},
        {"[-a-]", "a:[]", search::DriveChoice::None}, // a drive entry is never "all hard drives"
        {"[sub]", "[c:\\top\\sub]", search::DriveChoice::None},
        {"local hard drives", "local hard drives", search::DriveChoice::LocalHardDrives},
        {"all hard drives", "all hard drives", search::DriveChoice::AllHardDrives},
    };
    for (const auto& c : cases) {
        // PlaceOf puts the current directory in brackets, turns [-d-] into d:[] and appends a
        // subdirectory to the current one. DriveChoiceOf flags only the two whole-drive entries.
        EXPECT_EQ(search::PlaceOf(c.entry, "c:\\top"), c.place) << c.entry;
        EXPECT_EQ(search::DriveChoiceOf(c.entry), c.drives) << c.entry;
    }
}

TEST_F(SearchDialog, ThePlaceShownIsLowerCasedButForTheCapitalS) {
    start(); // the text "Searching: " comes from the program's strings
    EXPECT_EQ(search::ProgressText("[C:\\TOP]"), "Searching: [c:\\top]");
    const std::string long_place = "c:\\" + std::string(200, 'X');
    const std::string shown = search::ProgressText(long_place);
    // "Searching: " takes eleven characters, so the place starts at index 11.
    EXPECT_EQ(shown.substr(11, 3), "c:\\");
    EXPECT_EQ(shown[159], 'x');
    // Only the first 160 characters of the whole text are lowercased.
    EXPECT_EQ(shown[160], 'X'); // beyond the first 160 characters the case stays
}

TEST_F(SearchDialog, AProgressDialogThatCannotBeMadeClosesTheProgram) {
    put("a.txt");
    open_search();
    type_into(101, "*.txt");
    // Set before Search is pressed, so the progress dialog cannot be created. The program reports
    // Out of Memory and ends once the box is answered.
    orv::user::state().fail_window_creation = 1;
    ASSERT_EQ(a.click(in_search(105)), "");
    EXPECT_EQ(boxes_saying("Out of Memory"), 1);
    ASSERT_EQ(a.answer("OK"), "");
    a.idle();
    EXPECT_FALSE(program_running());
}

TEST_F(SearchDialog, ASearchWhoseDialogGoesWhileABoxIsUpStops) {
    put("a.txt", "needle");
    put("b.txt", "needle");
    put_on(mount('D', orv::dos::DriveKind::Fixed), "d.txt", "needle");
    orv::dos::inject_fault({orv::dos::FaultKind::OpenRefused, "C:\\A.TXT"});
    open_search();
    search("*.txt", "local hard drives", "needle");
    ASSERT_EQ(boxes_saying("Can't Open Source File: c:\\a.txt"), 1);
    // The dialog takes no input meanwhile; the main window's closing closes it all the same.
    EXPECT_FALSE(IsWindowEnabled(dialog));
    PostMessage(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(a.answer("OK"), "");
    a.idle();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(search::SearchProgress(), 0);
    // No second error box appears after the close, so the search went no further to D:.
    EXPECT_EQ(boxes_saying("Can't Open Source File: c:\\a.txt"), 1);
    EXPECT_FALSE(program_running());
}

TEST_F(SearchDialog, AClickedHitIsSelectedInTheMainWindowAndViewShowsIt) {
    put("w/one.txt", "first file");
    put("w/deep/two.txt", "second file");
    open_search("c:\\w");
    search("*.txt", "current directory");
    // c:\w\deep is listed before one.txt, so one.txt's group comes last and stands on top.
    ASSERT_EQ(rows(),
              (Rows{"[<00c:\\]", "[>01w]", "one.txt", "[<00c:\\]", "[<01w]", "[>02deep]", "two.txt"}));

    // Picking a hit moves the main window to the hit's directory and selects the file there. The
    // main window reports the new directory back to the dialog's field 4405.
    ASSERT_EQ(a.item(in_search(404), "two.txt", false, false, false), "");
    EXPECT_EQ(text_of(main, 999), "c:\\w\\deep");
    EXPECT_EQ(selected_main_files(), (Rows{"two.txt"}));
    EXPECT_EQ(text_of(dialog, 4405), "c:\\w\\deep"); // told by the main window (1027)

    // A directory row selects nothing in the main window.
    ASSERT_EQ(a.item(in_search(404), "[>01w]", false, false, false), "");
    EXPECT_EQ(text_of(main, 999), "c:\\w\\deep");

    ASSERT_EQ(a.item(in_search(404), "one.txt", false, false, false), "");
    EXPECT_EQ(text_of(main, 999), "c:\\w");
    EXPECT_EQ(selected_main_files(), (Rows{"one.txt"}));

    // Control 99 views the file selected in the main window, here one.txt.
    ASSERT_EQ(a.click(in_search(99)), "");
    HWND view = mainState().viewWindow;
    ASSERT_NE(view, 0);
    EXPECT_TRUE(IsWindowVisible(view));
    char caption[128] = {};
    GetWindowText(view, caption, sizeof caption);
    EXPECT_NE(std::string(caption).find("one.txt"), std::string::npos) << caption;

    // While the view is open the result list shows the main window's view cursor.
    HWND list = GetDlgItem(dialog, 404);
    // TRUE means the dialog handled WM_SETCURSOR itself, setting the main window's view cursor.
    EXPECT_EQ(SendMessage(dialog, WM_SETCURSOR, list, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(GetCursor(), mainState().viewCursor);
}

TEST_F(SearchDialog, ADoubleClickedHitOpensTheWayTheMainWindowOpensFiles) {
    put("w/notes.txt", "hello");
    open_search("c:\\w");
    search("*.txt", "current directory");
    // The second argument makes this a double-click. The command line must start with notepad.exe
    // and end with the full 14-character path of the hit.
    ASSERT_EQ(a.item(in_search(404), "notes.txt", true, false, false), "");
    const auto& log = orv::session::exec_log();
    ASSERT_FALSE(log.empty());
    const std::string& line = log.back().command_line;
    EXPECT_EQ(line.rfind("notepad.exe ", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 14), "c:\\w\\notes.txt") << line;
    EXPECT_NE(FindWindow("Notepad", nullptr), 0);
}

TEST_F(SearchDialog, PickingASubdirectoryInWhereChangesTheMainWindowsDirectory) {
    put("top/sub/x.txt");
    open_search("c:\\top");
    ASSERT_EQ(a.item(in_search(102), "[sub]", false, false, false), "");
    EXPECT_EQ(text_of(main, 999), "c:\\top\\sub");
    EXPECT_EQ(text_of(dialog, 4405), "c:\\top\\sub");
    // After moving, the where box goes back to its first entry, current directory.
    EXPECT_EQ(SendDlgItemMessage(dialog, 102, CB_GETCURSEL, 0, 0), 0);
    ASSERT_EQ(a.item(in_search(102), "[..]", false, false, false), "");
    EXPECT_EQ(text_of(main, 999), "c:\\top");
}

TEST_F(SearchDialog, CancelGoesBackToTheStartDirectoryAndOkClosesAfterASearch) {
    put("top/deep/x.txt");
    open_search("c:\\top");
    search("*.txt", "current directory");
    ASSERT_EQ(a.item(in_search(404), "x.txt", false, false, false), "");
    ASSERT_EQ(text_of(main, 999), "c:\\top\\deep");
    // Cancel goes back to the directory the main window last reported to the dialog.
    enter("c:\\top");
    enter("c:\\top\\deep");
    ASSERT_EQ(text_of(main, 999), "c:\\top\\deep");
    // Cancel (2) closes the dialog and leaves the main window in c:\top\deep, the directory last
    // reported to the dialog.
    ASSERT_EQ(a.click(in_search(2)), "");
    EXPECT_EQ(ProgramWindow(mw::kSearchDialogRole), 0);
    EXPECT_EQ(text_of(main, 999), "c:\\top\\deep");

    ASSERT_EQ(a.click(target("\"Orvantex\"/" + std::to_string(kSearchButton))), "");
    dialog = ProgramWindow(mw::kSearchDialogRole);
    ASSERT_NE(dialog, 0);
    type_into(101, "*.txt");
    // After reopening in c:\top\deep with *.txt, OK searches and finds x.txt, so the count is 1. A
    // second OK then closes the dialog.
    ASSERT_EQ(a.click(in_search(1)), ""); // before a search OK searches
    EXPECT_EQ(text_of(dialog, 110), "1");
    ASSERT_EQ(a.click(in_search(1)), ""); // after it OK closes
    EXPECT_EQ(ProgramWindow(mw::kSearchDialogRole), 0);
    EXPECT_TRUE(program_running());
    exit_program();
}

} // namespace
} // namespace program_test
