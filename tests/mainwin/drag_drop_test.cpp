// Dragging the main window's selected files with the mouse: onto a window that accepts files,
// onto the main window's buttons and directory list, and the presses that must not start a drag.
#include "mainwin/drag_fixture.h"

namespace drag_test {

namespace {

TEST_F(DragTest, OneFileFromTheRootArrivesWithOneBackslash) {
    put("A.TXT");
    put("B.TXT");
    start("C:\\");
    select({"a.txt"});
    mainState().pendingDropRefresh = 5;
    // As a script says it.
    for (const char* line :
         {"advance 501", "press \"Orvantex\"/302 \"a.txt\"", "move \"Drop Sink\"", "release"})
        ASSERT_EQ(a.run_line(line), "") << line;
    pump();
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].paths, std::vector<std::string>{"c:\\a.txt"});
    const POINT centre = sink_centre_client();
    EXPECT_EQ(Drops()[0].point.x, centre.x);
    EXPECT_EQ(Drops()[0].point.y, centre.y);
    EXPECT_TRUE(Drops()[0].inClient);
    // The main window lists its directory again on its next timer.
    EXPECT_EQ(mainState().pendingDropRefresh, 1);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(DragTest, TwoFilesFromASubdirectory) {
    put("DOS/A.TXT");
    put("DOS/B.TXT");
    put("DOS/C.TXT");
    start("C:\\DOS");
    select({"a.txt", "c.txt"});
    drag("c.txt", sink_target());
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].paths, (std::vector<std::string>{"c:\\dos\\a.txt", "c:\\dos\\c.txt"}));
}

TEST_F(DragTest, ABracketedDirectoryIsDraggedUnderItsBracketedName) {
    put("WORK/SUB/X.TXT");
    put("WORK/Y.TXT");
    start("C:\\WORK");
    ASSERT_EQ(a.command(target("\"Orvantex\""), CMD_INCLUDE_DIRS), "");
    select({"[sub]", "y.txt"});
    drag("[sub]", sink_target());
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].paths, (std::vector<std::string>{"c:\\work\\[sub]", "c:\\work\\y.txt"}));
}

// A press that does not move far enough, or that is let go, is the list's own click.
TEST_F(DragTest, APressWithoutMovingSelectsTheItemAlone) {
    put("A.TXT");
    put("B.TXT");
    put("C.TXT");
    start("C:\\");
    select({"a.txt", "b.txt", "c.txt"});
    ASSERT_EQ(press_item("b.txt", false, false, false), "");
    ASSERT_EQ(a.move_by(2, 2), ""); // inside the square around the press
    ASSERT_EQ(a.release(), "");
    pump();
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(selected_files(), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(GetCapture(), 0);
    // The window followed the list: the File box names the file.
    char box[32] = {};
    GetDlgItemText(main, IDC_FILE_SPEC_BOX, box, sizeof box);
    EXPECT_STREQ(box, "b.txt");
}

TEST_F(DragTest, APressOnAnUnselectedItemNeverDragsButSelectsIt) {
    put("A.TXT");
    put("B.TXT");
    start("C:\\");
    select({"a.txt"});
    // Moved out of the list, the press is the list's own selecting drag.
    drag("b.txt", sink_target());
    EXPECT_TRUE(Drops().empty());
    select({"a.txt"});
    ASSERT_EQ(press_item("b.txt"), "");
    ASSERT_EQ(a.release(), "");
    EXPECT_EQ(selected_files(), std::vector<std::string>{"b.txt"});
    // The second press on the now selected file drags it.
    drag("b.txt", sink_target());
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].paths, std::vector<std::string>{"c:\\b.txt"});
}

// Shift and Ctrl presses only change the selection, and a move out of the list drops nothing.
TEST_F(DragTest, ShiftAndCtrlPressesNeverDrag) {
    struct Case {
        const char* what;
        bool ctrl, shift;
        const char* pressed; // selected, as are a.txt and c.txt
        std::vector<std::string> selected;
    } cases[] = {
        {"Ctrl toggles the pressed file", true, false, "c.txt", {"a.txt"}},
        {"Shift selects from the anchor (c.txt)", false, true, "a.txt", {"a.txt", "b.txt", "c.txt"}},
    };
    put("A.TXT");
    put("B.TXT");
    put("C.TXT");
    start("C:\\");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select({"a.txt", "c.txt"});
        ASSERT_EQ(press_item(c.pressed, false, c.ctrl, c.shift), "");
        ASSERT_EQ(a.release(), "");
        EXPECT_EQ(selected_files(), c.selected);
        select({"a.txt", "c.txt"});
        ASSERT_EQ(press_item(c.pressed, false, c.ctrl, c.shift), "");
        ASSERT_EQ(a.move(sink_target(), "", false, false), "");
        ASSERT_EQ(a.release(), "");
        pump();
        EXPECT_TRUE(Drops().empty());
    }
}

// The right button toggles one file as a Ctrl-click does.
TEST_F(DragTest, TheRightButtonTogglesOneFile) {
    put("A.TXT");
    put("B.TXT");
    put("C.TXT");
    start("C:\\");
    select({"a.txt"});
    for (const char* name : {"c.txt", "b.txt"}) {
        ASSERT_EQ(press_item(name, true, false, false), "");
        ASSERT_EQ(a.release(), "");
    }
    EXPECT_EQ(selected_files(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    ASSERT_EQ(press_item("a.txt", true, false, false), "");
    ASSERT_EQ(a.release(), "");
    EXPECT_EQ(selected_files(), (std::vector<std::string>{"b.txt", "c.txt"}));
    // The key state is Ctrl-free again afterwards.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

// Dropped on &View, one file opens the view window; two files find no target there.
TEST_F(DragTest, ViewTakesOneFileButNotTwo) {
    put("A.TXT", "alpha");
    put("B.TXT", "beta");
    start("C:\\");
    select({"a.txt", "b.txt"});
    drag("a.txt", button(IDC_VIEW));
    EXPECT_EQ(mainState().viewWindow, 0);
    EXPECT_EQ(mainState().operationMode, 0);

    select({"a.txt"});
    drag("a.txt", button(IDC_VIEW));
    EXPECT_NE(mainState().viewWindow, 0);
}

TEST_F(DragTest, RunIsNoTargetForTwoFiles) {
    put("A.BAT");
    put("B.BAT");
    start("C:\\");
    select({"a.bat", "b.bat"});
    const auto tasks = orv::session::instances().size();
    const auto boxes = orv::user::message_box_log().size();
    drag("b.bat", button(IDC_RUN));
    EXPECT_EQ(orv::session::instances().size(), tasks);
    EXPECT_EQ(orv::user::message_box_log().size(), boxes);
}

// Copy >> while browsing starts the copy mode; in the mode a second drop runs the copy into
// the target directory through the copy engine.
TEST_F(DragTest, DropsOnCopyStartAndRunTheCopy) {
    put("SRC/A.TXT", "alpha");
    put("SRC/B.TXT", "beta");
    fs::create_directories(drive / "DST");
    start("C:\\SRC");
    select({"a.txt"});
    drag("a.txt", button(IDC_COPY));
    ASSERT_NE(mainState().operationMode, 0);
    go("C:\\DST");
    drag("a.txt", button(IDC_COPY));
    EXPECT_EQ(mainState().operationMode, 0);
    EXPECT_TRUE(exists("DST/A.TXT"));
    EXPECT_FALSE(exists("DST/B.TXT"));
    EXPECT_TRUE(exists("SRC/A.TXT"));
}

// Over the directory list the drag picks the directory under the pointer as the target; the
// drop copies there, or moves with Ctrl held.
class DirectoryListDrop : public DragTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DirectoryListDrop, CopiesOrWithCtrlMoves) {
    const bool ctrl = GetParam();
    put("SRC/A.TXT", "alpha");
    put("SRC/B.TXT", "beta");
    fs::create_directories(drive / "SRC" / "SUB");
    start("C:\\SRC");
    select({"a.txt"});
    ASSERT_EQ(press_item("a.txt"), "");
    // Ctrl comes once the drag runs: held with the first move it would leave the press a click.
    ASSERT_EQ(a.move(target("\"Orvantex\"/305"), "[sub]", false, false), "");
    ASSERT_EQ(a.move_by(0, 0, ctrl, false), "");
    ASSERT_EQ(a.release(), "");
    pump();
    EXPECT_TRUE(exists("SRC/SUB/A.TXT"));
    EXPECT_EQ(exists("SRC/A.TXT"), !ctrl);
    EXPECT_TRUE(exists("SRC/B.TXT"));
    EXPECT_FALSE(exists("SRC/SUB/B.TXT"));
    EXPECT_EQ(mainState().operationMode, 0);
}

INSTANTIATE_TEST_SUITE_P(CopyAndMove, DirectoryListDrop, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MoveWithCtrl" : "Copy"; });

TEST_F(DragTest, ADropBesideEveryTargetDoesNothing) {
    put("A.TXT");
    start("C:\\");
    select({"a.txt"});
    mainState().pendingDropRefresh = 3;
    drag("a.txt", target("\"Orvantex\"/" + std::to_string(IDC_FILE_SPEC_BOX)));
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(mainState().operationMode, 0);
    EXPECT_EQ(mainState().pendingDropRefresh, 0);
    EXPECT_EQ(GetCapture(), 0);
}

// A press on the window's own surface drags the file list's selection at once; with nothing
// selected nothing happens.
TEST_F(DragTest, APressOnTheMainWindowsSurfaceDragsTheSelection) {
    put("A.TXT");
    start("C:\\");
    // Between the file list and the buttons.
    RECT files, copy;
    GetWindowRect(GetDlgItem(main, IDC_FILE_LIST), &files);
    GetWindowRect(GetDlgItem(main, IDC_COPY), &copy);
    const POINT corner{(files.right + copy.left) / 2, (copy.top + copy.bottom) / 2};
    ASSERT_EQ(WindowFromPoint(corner), main);
    select({"a.txt"});
    orv::user::mouse_move(corner.x, corner.y);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    a.idle();
    ASSERT_EQ(a.move(sink_target(), "", false, false), "");
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
    pump();
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].paths, std::vector<std::string>{"c:\\a.txt"});
}

// The drag list's block cannot be had: the memory check's box, then the drop's own.
TEST_F(DragTest, NoMemoryForTheDragListStopsTheDrag) {
    put("A.TXT");
    start("C:\\");
    select({"a.txt"});
    const auto boxes = orv::user::message_box_log().size();
    orv::core::fail_allocations_above(15999);
    ASSERT_EQ(press_item("a.txt", false, false, false), "");
    ASSERT_EQ(a.move(sink_target(), "", false, false), "");
    ASSERT_EQ(a.answer("OK"), "");
    ASSERT_EQ(a.answer("OK"), "");
    orv::core::clear_allocation_failures();
    ASSERT_EQ(a.release(), "");
    pump();
    EXPECT_TRUE(Drops().empty());
    std::vector<std::string> texts;
    const auto& log = orv::user::message_box_log();
    for (std::size_t i = boxes; i < log.size(); ++i)
        texts.push_back(log[i].text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Out of Memory", "Insufficient memory to drop file(s)."}));
}

} // namespace

} // namespace drag_test
