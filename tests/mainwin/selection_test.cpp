// The file list's selection: the three "Selected File Info." lines, the buttons it enables, Select
// All and its reset before a directory change, and the double click.
#include "main_window_fixture.h"

namespace mainwin_test {
namespace {

using Strings = std::vector<std::string>;

class Selection : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        folder("WORK/DIRA");
        folder("WORK/DIRB");
        put("WORK/ONE.TXT", std::string(1000, 'a'));
        put("WORK/TWO.TXT", std::string(2500, 'b'));
        put("WORK/RUN.EXE", std::string(20, 'c'));
        open();
        // Directories in the file list as well.
        command(CMD_INCLUDE_DIRS);
        enter("c:\\work");
    }
    Strings info() const {
        return {text(IDC_SELECTION_INFO_1), text(IDC_SELECTION_INFO_2), text(IDC_SELECTION_INFO_3)};
    }
    bool enabled(int id) const { return IsWindowEnabled(item(id)); }
    bool menu_gray(int id) const {
        return GetMenuState(GetMenu(window), static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED;
    }
};

TEST_F(Selection, LinesForEachKindOfSelection) {
    ASSERT_EQ(list_items(IDC_FILE_LIST),
              (Strings{"[..]", "[dira]", "[dirb]", "one.txt", "run.exe", "two.txt"}));
    struct Case {
        Strings selected;
        Strings lines;
    };
    const Case cases[] = {
        {{"[dira]"}, {" ", "1 Dirs. Selected", " "}},
        {{"one.txt", "two.txt", "run.exe", "[dira]", "[dirb]"},
         {"3 Files Selected.", "2 Dirs. Selected", " "}},
        {{"[..]", "one.txt"}, {"1 Files Selected.", "1,000 Bytes", " "}},
        {{"one.txt", "two.txt"}, {"2 Files Selected.", "3,500 Bytes", " "}},
        {{}, {" ", " ", " "}},
    };
    for (const Case& c : cases) {
        select_files(c.selected);
        EXPECT_EQ(info(), c.lines) << c.selected.size() << " selected";
    }
}

TEST_F(Selection, OneFileShowsDateSizeAndTimeAndEnablesItsCommands) {
    select_files({"run.exe"});
    const Strings lines = info();
    EXPECT_EQ(lines[1], "20 Bytes");
    // Date before the first blank, time after it.
    EXPECT_NE(lines[0], " ");
    EXPECT_NE(lines[0].find('/'), std::string::npos);
    EXPECT_NE(lines[2].find(':'), std::string::npos);
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "run.exe");
    EXPECT_EQ(text(IDC_STATUS_LINE), " Select Move >>, Copy >> or Delete to operate on files");
    for (int id : {IDC_COPY, IDC_MOVE, IDC_RENAME, IDC_DELETE, IDC_VIEW, IDC_RUN})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(menu_gray(CMD_RUN));
    // A document of an associated kind (WIN.INI's txt) can be run; a file of no known kind cannot.
    select_files({"one.txt"});
    EXPECT_TRUE(enabled(IDC_RUN));
    put("WORK/RAW.DAT");
    enter("*.*");
    select_files({"raw.dat"});
    EXPECT_FALSE(enabled(IDC_RUN));
    EXPECT_TRUE(menu_gray(CMD_RUN));
    // Nothing selected: the commands are off again.
    select_files({});
    for (int id : {IDC_COPY, IDC_MOVE, IDC_RENAME, IDC_DELETE, IDC_VIEW, IDC_RUN})
        EXPECT_FALSE(enabled(id)) << id;
    for (int id : {CMD_VIEW, CMD_RUN, CMD_DELETE, CMD_COPY, CMD_RENAME, CMD_MOVE, CMD_COPY_TO_CLIPBOARD})
        EXPECT_TRUE(menu_gray(id)) << id;
}

TEST_F(Selection, ADirectoryPickedInTheFileListAsksForOk) {
    select_files({"[dira]"});
    EXPECT_EQ(text(IDC_STATUS_LINE), " OK to Change Dir, Move >> Copy >> or Delete to operate on Dirs");
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "dira\\");
}

TEST_F(Selection, DoubleClickOnADirectoryEntersIt) {
    select_files({"[dirb]"});
    notify(IDC_FILE_LIST, LBN_DBLCLK);
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\work\\dirb");
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"[..]"}));
}

TEST_F(Selection, SelectAllIsUndoneBeforeADirectoryChange) {
    command(CMD_SELECT_ALL);
    EXPECT_EQ(SendDlgItemMessage(window, IDC_FILE_LIST, LB_GETSELCOUNT, 0, 0), 6);
    char label[64] = {};
    GetMenuString(GetMenu(window), CMD_SELECT_ALL, label, sizeof label, MF_BYCOMMAND);
    EXPECT_STREQ(label, "DeSelect &All   Atl A");
    // A pick in the pattern box changes the listing: everything is deselected first.
    SendDlgItemMessage(window, IDC_PATTERN_BOX, CB_SETCURSEL, 3, 0); // "*.txt"
    notify(IDC_PATTERN_BOX, CBN_SELCHANGE);
    GetMenuString(GetMenu(window), CMD_SELECT_ALL, label, sizeof label, MF_BYCOMMAND);
    EXPECT_STREQ(label, "Select &All     Alt A");
    EXPECT_EQ(mainState().selectAllNext, 1);
    EXPECT_EQ(text(IDC_FILE_SPEC_BOX), "*.txt");
    // The pattern applies to the directories of the file list too.
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"one.txt", "two.txt"}));
    EXPECT_EQ(SendDlgItemMessage(window, IDC_FILE_LIST, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(Selection, ListAttributesFollowTheMenuMarks) {
    put("WORK/SECRET.SYS");
    ASSERT_EQ(DosSetFileAttr("C:\\WORK\\SECRET.SYS", _A_HIDDEN), 0);
    command(CMD_INCLUDE_DIRS); // directories off again
    EXPECT_EQ(mainState().settings.listAttributes, 0);
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"one.txt", "run.exe", "two.txt"}));
    command(CMD_INCLUDE_HIDDEN);
    EXPECT_EQ(mainState().settings.listAttributes, 0x06);
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"one.txt", "run.exe", "secret.sys", "two.txt"}));
    EXPECT_TRUE(GetMenuState(GetMenu(window), CMD_INCLUDE_HIDDEN, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(Selection, InACopyModeDirectoryChangesListIntoTheTargetWithTheSameNamesMarked) {
    folder("BACKUP");
    put("BACKUP/ONE.TXT");
    put("BACKUP/OTHER.TXT");
    select_files({"one.txt", "two.txt"});
    // The state a copy mode starts with (its commands are the operation modes' own).
    mainState().operationMode = 1;
    mainState().copyPending = 1;
    enter("c:\\backup");
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\backup");
    EXPECT_EQ(list_items(IDC_TARGET_LIST), (Strings{"[..]", "one.txt", "other.txt"}));
    EXPECT_EQ(SendDlgItemMessage(window, IDC_TARGET_LIST, LB_GETSELCOUNT, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(window, IDC_TARGET_LIST, LB_GETSEL, 1, 0), 1);
    // The file list keeps the source directory and its selection.
    EXPECT_EQ(list_items(IDC_FILE_LIST).size(), 6u);
    EXPECT_EQ(SendDlgItemMessage(window, IDC_FILE_LIST, LB_GETSELCOUNT, 0, 0), 2);
    EXPECT_EQ(text(IDC_STATUS_LINE),
              " Choose Target Directory then Press Copy >> Button to Copy Selected Files");
    // In a mode the selection lines stay clear.
    select_files({"one.txt"});
    EXPECT_EQ(info(), (Strings{" ", " ", " "}));
}

TEST_F(Selection, ShowSelectedOnlyKeepsTheSelectedItemsInAMode) {
    mainState().operationMode = 1;
    mainState().settings.showSelectedOnly = 1;
    select_files({"run.exe", "two.txt"});
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"run.exe", "two.txt"}));
}

} // namespace
} // namespace mainwin_test
