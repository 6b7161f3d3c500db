// Moving between directories: the directory tree's levels, UP, the File box's patterns, drives,
// names and paths, and the path history.
#include <algorithm>
#include <cstdio>

#include "main_window_fixture.h"
#include "user/module.h"

namespace mainwin_test {
namespace {

using Strings = std::vector<std::string>;

class Navigation : public MainWindowTest {};

TEST_F(Navigation, FirstRunStartsAtTheRootWithOneTreeEntryAndNoUp) {
    folder("DOS");
    put("README.TXT");
    open();
    EXPECT_EQ(list_items(IDC_DIRECTORY_TREE), (Strings{"[>00c:\\]", "[dos]", "[windows]"}));
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\");
    EXPECT_FALSE(IsWindowVisible(item(IDC_UP)));
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"readme.txt"}));
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.*");
    EXPECT_EQ(combo_items(IDC_PATH_HISTORY_BOX), (Strings{"c:\\"}));
    EXPECT_EQ(text(IDC_STATUS_LINE), " Select Files or Directory or type in File: Box");
    EXPECT_EQ(GetWindowTextLength(window), 8); // "Orvantex"
}

TEST_F(Navigation, ThreeLevelPathListsItsLevelsAboveSortedSubdirectories) {
    folder("WINDOWS/SYSTEM/ZED");
    folder("WINDOWS/SYSTEM/MID");
    put("WINDOWS/SYSTEM/A.DLL");
    open();
    enter("c:\\windows\\system");
    EXPECT_EQ(list_items(IDC_DIRECTORY_TREE),
              (Strings{"[<00c:\\]", "[<01windows]", "[>02system]", "[mid]", "[zed]"}));
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\windows\\system");
    EXPECT_EQ(current_dos_directory(), "c:\\WINDOWS\\SYSTEM");
    EXPECT_TRUE(IsWindowVisible(item(IDC_UP)));
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"a.dll"}));
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.*");
    EXPECT_EQ(combo_items(IDC_PATH_HISTORY_BOX), (Strings{"c:\\windows\\system", "c:\\"}));
}

TEST_F(Navigation, UpScrollsTheDirectoryLeftToTheTop) {
    // Enough siblings after B that B's entry can be scrolled to the top.
    for (int i = 0; i < 12; ++i)
        folder("A/C" + std::to_string(i));
    folder("A/B");
    open();
    enter("c:\\a\\b");
    command(IDC_UP);
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\a");
    EXPECT_EQ(current_dos_directory(), "c:\\A");
    LRESULT b = SendDlgItemMessage(window, IDC_DIRECTORY_TREE, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>("[b]"));
    ASSERT_NE(b, LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(window, IDC_DIRECTORY_TREE, LB_GETTOPINDEX, 0, 0), b);
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.*");
    // The step up again reaches the root, where UP hides.
    command(IDC_UP);
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\");
    EXPECT_FALSE(IsWindowVisible(item(IDC_UP)));
}

TEST_F(Navigation, TypedPatternJoinsThePatternBoxOnceAfterTheBuiltInOnes) {
    put("LETTER.DOC");
    put("NOTES.TXT");
    open();
    enter("*.DOC");
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"letter.doc"}));
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.DOC");
    const Strings patterns = combo_items(IDC_PATTERN_BOX);
    ASSERT_EQ(patterns.size(), 6u);
    EXPECT_EQ(patterns[5], "*.DOC");
    EXPECT_EQ(SendDlgItemMessage(window, IDC_PATTERN_BOX, CB_GETCURSEL, 0, 0), 5);
    enter("*.*");
    enter("*.DOC");
    EXPECT_EQ(combo_items(IDC_PATTERN_BOX).size(), 6u);
}

TEST_F(Navigation, DriveNameAloneListsThatDriveWithTheCurrentPattern) {
    folder("D/SUB");
    ASSERT_TRUE(orv::dos::mount('D', drive / "D", orv::dos::DriveKind::Fixed, "DATA"));
    put("D/ONE.TXT");
    put("D/TWO.EXE");
    put("ROOT.TXT");
    open();
    enter("*.txt");
    enter("d:");
    EXPECT_EQ(text(IDC_PATH_CONTROL), "d:\\");
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"one.txt"}));
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.txt");
    EXPECT_EQ(list_items(IDC_DIRECTORY_TREE), (Strings{"[>00d:\\]", "[sub]"}));
    char drive_entry[16] = {};
    SendDlgItemMessage(window, IDC_DRIVE_BOX, CB_GETLBTEXT,
                       static_cast<WPARAM>(SendDlgItemMessage(window, IDC_DRIVE_BOX, CB_GETCURSEL, 0, 0)),
                       reinterpret_cast<LPARAM>(drive_entry));
    EXPECT_STREQ(drive_entry, "[-d-]");
}

TEST_F(Navigation, ExistingFileNameRelistsTheCurrentDirectory) {
    folder("WORK");
    put("WORK/PLAN.TXT");
    open();
    enter("c:\\work");
    put("WORK/LATER.TXT");
    enter("plan.txt");
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\work");
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"later.txt", "plan.txt"}));
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.*");
}

TEST_F(Navigation, SubdirectoryNameEntersIt) {
    folder("WORK/INNER");
    put("WORK/INNER/X.BAT");
    open();
    enter("work");
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\work");
    enter("inner");
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\work\\inner");
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"x.bat"}));
}

TEST_F(Navigation, FailuresBeepAndKeepTheWindowUsable) {
    folder("KEEP");
    put("KEEP/K.TXT");
    open();
    enter("c:\\keep");
    orv::user::take_beeps();
    // A name that is neither a file nor a directory: the exclamation beep, the directory again.
    enter("c:\\nowhere");
    EXPECT_EQ(orv::user::take_beeps(), (std::vector<UINT>{0x30}));
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.*");
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\keep");
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"k.txt"}));
    // A pattern on a drive that does not exist: the plain beep; the pattern stays.
    enter("q:\\*.txt");
    EXPECT_EQ(orv::user::take_beeps(), (std::vector<UINT>{1}));
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.*");
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"k.txt"}));
}

TEST_F(Navigation, HistoryKeepsTheHundredNewestDirectories) {
    for (int i = 0; i < 101; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "D%03d", i);
        folder(name);
    }
    open();
    for (int i = 0; i < 101; ++i) {
        char path[24];
        std::snprintf(path, sizeof path, "c:\\d%03d", i);
        enter(path);
    }
    const Strings history = combo_items(IDC_PATH_HISTORY_BOX);
    ASSERT_EQ(history.size(), 100u);
    EXPECT_EQ(history.front(), "c:\\d100");
    // The root (the first visited) and d000 have gone; d001 is the oldest kept.
    EXPECT_EQ(history.back(), "c:\\d001");
    // Visiting a kept directory again moves it to the top without adding it.
    enter("c:\\d050");
    EXPECT_EQ(combo_items(IDC_PATH_HISTORY_BOX).front(), "c:\\d050");
    EXPECT_EQ(combo_items(IDC_PATH_HISTORY_BOX).size(), 100u);
}

TEST_F(Navigation, TreePickWithKeyboardFillsTheFileBoxAndWithMouseEntersAtOnce) {
    folder("ONE/TWO/THREE");
    open();
    enter("c:\\one\\two");
    HWND tree = item(IDC_DIRECTORY_TREE);
    // Keyboard: Home selects the drive level; only the File box changes.
    SendMessage(tree, WM_KEYDOWN, VK_HOME, 0);
    idle();
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "c:\\");
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\one\\two");
    EXPECT_EQ(text(IDC_STATUS_LINE), " Press OK to Change to New Directory");
    // Mouse: a click on the subdirectory enters it.
    RECT r;
    LRESULT three =
        SendMessage(tree, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[three]"));
    ASSERT_NE(three, LB_ERR);
    SendMessage(tree, LB_GETITEMRECT, static_cast<WPARAM>(three), reinterpret_cast<LPARAM>(&r));
    SendMessage(tree, WM_LBUTTONDOWN, 0, MAKELPARAM(r.left + 2, r.top + 2));
    SendMessage(tree, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 2, r.top + 2));
    idle();
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\one\\two\\three");
    // A mouse pick of the level "one" enters c:\one.
    LRESULT one =
        SendMessage(tree, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[<01one]"));
    ASSERT_NE(one, LB_ERR);
    SendMessage(tree, LB_GETITEMRECT, static_cast<WPARAM>(one), reinterpret_cast<LPARAM>(&r));
    SendMessage(tree, WM_LBUTTONDOWN, 0, MAKELPARAM(r.left + 2, r.top + 2));
    SendMessage(tree, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 2, r.top + 2));
    idle();
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\one");
}

TEST_F(Navigation, HistoryPickEntersOnlyWhenMadeWithTheMouse) {
    folder("FIRST");
    folder("SECOND");
    open();
    enter("c:\\first");
    enter("c:\\second");
    ASSERT_EQ(combo_items(IDC_PATH_HISTORY_BOX), (Strings{"c:\\second", "c:\\first", "c:\\"}));
    // Without a press on the box the pick enters nothing; the next file list notification puts
    // the current directory back at the top of the history.
    SendDlgItemMessage(window, IDC_PATH_HISTORY_BOX, CB_SETCURSEL, 1, 0);
    notify(IDC_PATH_HISTORY_BOX, CBN_SELCHANGE);
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\second");
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.*");
    EXPECT_EQ(mainState().historyPending, 1);
    notify(IDC_FILE_LIST, LBN_SELCHANGE);
    EXPECT_EQ(mainState().historyPending, 0);
    EXPECT_EQ(combo_items(IDC_PATH_HISTORY_BOX).front(), "c:\\second");
    // With a press on the box first, the pick enters the chosen directory.
    HWND box = item(IDC_PATH_HISTORY_BOX);
    SendMessage(box, WM_LBUTTONDOWN, 0, MAKELPARAM(4, 4));
    SendMessage(box, CB_SHOWDROPDOWN, FALSE, 0);
    SendDlgItemMessage(window, IDC_PATH_HISTORY_BOX, CB_SETCURSEL, 1, 0);
    notify(IDC_PATH_HISTORY_BOX, CBN_SELCHANGE);
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\first");
    EXPECT_EQ(combo_items(IDC_PATH_HISTORY_BOX).front(), "c:\\first");
    EXPECT_EQ(mainState().mouseSelection, 0);
}

TEST_F(Navigation, LongHostNamesAppearUnderTheirDosAliasesAndCanBeEntered) {
    folder("My Documents");
    put("My Documents/Annual report 1994.txt");
    put("My Documents/plan.txt");
    open();
    const Strings tree = list_items(IDC_DIRECTORY_TREE);
    ASSERT_EQ(tree.size(), 3u); // the root, the folder's alias and WINDOWS
    const std::string alias = tree[1].substr(1, tree[1].size() - 2);
    EXPECT_NE(alias.find('~'), std::string::npos) << alias;
    enter(alias);
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\" + alias);
    const Strings files = list_items(IDC_FILE_LIST);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0].find('~'), std::string::npos) << files[0];
    EXPECT_EQ(files[1], "plan.txt");
    select_files({files[0]});
    EXPECT_EQ(text(IDC_SELECTION_INFO_2), "1 Bytes");
}

// One directory change lists the tree once when nothing in between moved the current directory;
// a later change reads it anew, so subdirectories made since appear.
TEST_F(Navigation, TreeShowsSubdirectoriesMadeBetweenTwoEntries) {
    folder("WORK/OLD");
    put("WORK/A.TXT");
    open();
    enter("c:\\work");
    EXPECT_EQ(list_items(IDC_DIRECTORY_TREE), (Strings{"[<00c:\\]", "[>01work]", "[old]"}));
    folder("WORK/NEW");
    enter("c:\\work");
    EXPECT_EQ(list_items(IDC_DIRECTORY_TREE), (Strings{"[<00c:\\]", "[>01work]", "[new]", "[old]"}));
    enter("*.txt");
    EXPECT_EQ(list_items(IDC_DIRECTORY_TREE), (Strings{"[<00c:\\]", "[>01work]", "[new]", "[old]"}));
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"a.txt"}));
}

// Browsing all names, one walk of the directory fills both lists; whatever the list settings,
// the tree shows every subdirectory but the hidden ones, and the file list what the settings ask.
TEST_F(Navigation, TreeAndFileListFollowTheListSettings) {
    struct Case {
        INT16 attributes;
        Strings files; // in sorted order
    };
    const Case cases[] = {
        {0, {"a.txt"}},
        {0x10, {"[..]", "[sub]", "a.txt"}},
        {0x06, {"a.txt", "h.txt"}},
        {0x16, {"[..]", "[hid]", "[sub]", "a.txt", "h.txt"}},
    };
    folder("WORK/SUB");
    folder("WORK/HID");
    put("WORK/A.TXT");
    put("WORK/H.TXT");
    open();
    ASSERT_EQ(DosSetFileAttr("C:\\WORK\\HID", _A_HIDDEN), 0);
    ASSERT_EQ(DosSetFileAttr("C:\\WORK\\H.TXT", _A_HIDDEN), 0);
    for (const Case& c : cases) {
        mainState().settings.listAttributes = c.attributes;
        enter("c:\\");
        // A directory's name, then the pattern alone (the way a refresh lists it again).
        for (const char* entry : {"c:\\work", "*.*"}) {
            enter(entry);
            EXPECT_EQ(list_items(IDC_DIRECTORY_TREE), (Strings{"[<00c:\\]", "[>01work]", "[sub]"}))
                << c.attributes << " " << entry;
            Strings files = list_items(IDC_FILE_LIST);
            std::sort(files.begin(), files.end());
            EXPECT_EQ(files, c.files) << c.attributes << " " << entry;
        }
    }
    // A subdirectory made since shows at the next listing of the pattern.
    mainState().settings.listAttributes = 0;
    folder("WORK/NEW");
    enter("*.*");
    EXPECT_EQ(list_items(IDC_DIRECTORY_TREE), (Strings{"[<00c:\\]", "[>01work]", "[new]", "[sub]"}));
}

// The lists are filled with their drawing off; afterwards they draw again and wait for one paint.
TEST_F(Navigation, ListsFilledForADirectoryAreLeftDrawingAndRepaint) {
    folder("WORK/SUB");
    put("WORK/A.TXT");
    open();
    SetDlgItemText(window, IDC_FILE_SPEC_BOX, "c:\\work");
    SendMessage(window, WM_COMMAND, IDC_OK, MAKELPARAM(item(IDC_OK), BN_CLICKED));
    for (int id : {IDC_FILE_LIST, IDC_DIRECTORY_TREE}) {
        RECT dirty;
        EXPECT_TRUE(GetUpdateRect(item(id), &dirty, FALSE)) << id;
    }
    idle();
    for (int id : {IDC_FILE_LIST, IDC_DIRECTORY_TREE}) {
        RECT dirty;
        ASSERT_FALSE(GetUpdateRect(item(id), &dirty, FALSE)) << id;
        // Drawing is on again: a new item invalidates the list at once.
        SendDlgItemMessage(window, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zzz"));
        EXPECT_TRUE(GetUpdateRect(item(id), &dirty, FALSE)) << id;
    }
}

} // namespace
} // namespace mainwin_test
