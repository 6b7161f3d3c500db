// The window's creation and end: the settings it loads and saves, the menu marks, the compact
// size, the list brush, the stored position, and the quit message.
#include "main_window_fixture.h"
#include "mainwin/layout.h"

using namespace orvantex; // the program under test

namespace mainwin_test {
namespace {

using Strings = std::vector<std::string>;

// Adds two helpers to the main window fixture: one reads back the settings file the program wrote,
// the other checks whether a quit message is waiting.
class Lifetime : public MainWindowTest {
  protected:
    // Compares lower-cased names so the file is found whatever case it was written in; returns its
    // whole content as bytes, or an empty string when C:\WINDOWS holds no such file.
    std::string settings_file() const {
        for (const auto& e : fs::directory_iterator(drive / "WINDOWS")) {
            std::string name = e.path().filename().string();
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name == "orvantex.ini") {
                std::ifstream in(e.path(), std::ios::binary);
                return std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return {};
    }
    // Messages up to and including the first WM_QUIT are removed without being dispatched;
    // anything queued after that quit stays queued.
    bool quit_posted() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
            if (m.message == WM_QUIT) return true;
        return false;
    }
};

// The first message box must be the notice of the new settings file; open() has already queued OK
// as its answer.
TEST_F(Lifetime, FirstRunTellsOfTheNewFileAndClosingWritesItWithTheLastDirectory) {
    folder("PROJECTS/ORV");
    open();
    const auto& boxes = orv::user::message_box_log();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.front().text.find("Creating new orvantex.ini file:"), std::string::npos);
    enter("c:\\projects\\orv");
    enter("*.DOC");
    // The quit message and the saved file are checked only after CMD_EXIT has destroyed the
    // window, so they show what closing did.
    SendMessage(window, WM_COMMAND, CMD_EXIT, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(quit_posted());
    const std::string saved = settings_file();
    // Both the directory and the later pattern entry must appear, so entering the pattern did not
    // replace the stored directory.
    EXPECT_NE(saved.find("c:\\projects\\orv"), std::string::npos);
    EXPECT_NE(saved.find("*.DOC"), std::string::npos);
}

TEST_F(Lifetime, SecondRunStartsInTheDirectoryTheFirstEndedIn) {
    folder("PROJECTS/ORV/SRC");
    open();
    enter("c:\\projects\\orv");
    // The resets and the restored instance stand for a fresh start of the program; only the files
    // on C:, the settings file among them, carry over.
    SendMessage(window, WM_CLOSE, 0, 0);
    ResetMainState();
    ResetSettingsState();
    ResetFrameState();
    frameState().appInstance = kInstance;
    window = BWCCCreateDialog(kInstance, MAKEINTRESOURCE(DLG_MAIN_SMALL), 0, MainWindowProc);
    ASSERT_NE(window, 0);
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\projects\\orv");
    // For c:\projects\orv the path's levels come first, numbered 00 to 02, with "<" on those above
    // and ">" on the current one; the subdirectory src follows.
    EXPECT_EQ(list_items(IDC_DIRECTORY_TREE), (Strings{"[<00c:\\]", "[<01projects]", "[>02orv]", "[src]"}));
}

TEST_F(Lifetime, MissingStartDirectoryFallsBackToTheCurrentDirectory) {
    folder("GONE");
    open();
    enter("c:\\gone");
    SendMessage(window, WM_CLOSE, 0, 0);
    fs::remove_all(drive / "GONE");
    ResetMainState();
    ResetSettingsState();
    ResetFrameState();
    frameState().appInstance = kInstance;
    // With GONE removed, the saved start directory cannot be entered, so the window should take
    // the DOS current directory set here.
    DosChDir("C:\\");
    window = BWCCCreateDialog(kInstance, MAKEINTRESOURCE(DLG_MAIN_SMALL), 0, MainWindowProc);
    ASSERT_NE(window, 0);
    EXPECT_EQ(text(IDC_PATH_CONTROL), "c:\\");
    // At the root the drive level is itself the current one and carries ">".
    EXPECT_EQ(list_items(IDC_DIRECTORY_TREE).front(), "[>00c:\\]");
}

TEST_F(Lifetime, MenuMarksFollowTheSettingsAndTheCommandsStartDisabled) {
    open();
    HMENU menu = GetMenu(window);
    auto checked = [&](int id) {
        return (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    // The defaults: no directories or hidden files, mini icons, icons locked and shown.
    EXPECT_FALSE(checked(CMD_INCLUDE_DIRS));
    EXPECT_FALSE(checked(CMD_INCLUDE_HIDDEN));
    EXPECT_TRUE(checked(CMD_MINI_ICONS));
    EXPECT_TRUE(checked(CMD_FORCE_ICONS_DEFAULT));
    EXPECT_TRUE(checked(CMD_SHOW_ICONS));
    // With no selection yet, the commands that act on one start disabled, and the panels below
    // start hidden.
    for (int id : {IDC_COPY, IDC_MOVE, IDC_RUN, IDC_RENAME, IDC_DELETE, IDC_VIEW})
        EXPECT_FALSE(IsWindowEnabled(item(id))) << id;
    for (int id : {IDC_CANCEL, IDC_SOURCE_DIR, IDC_SOURCE_LABEL, IDC_COMPARE_INFO, IDC_FILE_LIST_TWIN,
                   IDC_PATH_CONTROL})
        EXPECT_FALSE(IsWindowVisible(item(id))) << id;
    EXPECT_EQ(SendDlgItemMessage(window, IDC_PATTERN_BOX, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(GetFocus(), item(IDC_FILE_LIST));
}

TEST_F(Lifetime, CompactSizeEndsAtTheCornerMarkerAndFullSizeIsTheTemplate) {
    open();
    RECT window_rect;
    RECT marker;
    GetWindowRect(window, &window_rect);
    GetWindowRect(item(IDC_COMPACT_CORNER), &marker);
    // The compact window's bottom-right corner meets the hidden marker control's corner, which is
    // what sets the compact size.
    EXPECT_EQ(window_rect.right, marker.right);
    EXPECT_EQ(window_rect.bottom, marker.bottom);
    EXPECT_FALSE(IsWindowVisible(item(IDC_COMPACT_CORNER)));
    EXPECT_LT(window_rect.right - window_rect.left, mainState().fullWidth);
    EXPECT_FALSE(IsWindowEnabled(item(IDC_OVERWRITE_ALL)));
    // The full size is the template's, at the same place, with the copy options usable.
    mw::SetCompactLayout(window, false);
    RECT full;
    GetWindowRect(window, &full);
    EXPECT_EQ(full.left, window_rect.left);
    EXPECT_EQ(full.top, window_rect.top);
    EXPECT_EQ(full.right - full.left, mainState().fullWidth);
    EXPECT_EQ(full.bottom - full.top, mainState().fullHeight);
    EXPECT_TRUE(IsWindowEnabled(item(IDC_OVERWRITE_ALL)));
    EXPECT_TRUE(IsWindowEnabled(item(IDC_PRESERVE_ATTR)));
}

TEST_F(Lifetime, ListBrushPositionAndCursor) {
    open();
    HDC dc = GetDC(window);
    // In the 16-bit WM_CTLCOLOR, wParam carries the DC and lParam packs the control with the kind
    // of control; both lists must get the same brush.
    const LRESULT brush =
        SendMessage(window, WM_CTLCOLOR, dc, MAKELPARAM(item(IDC_FILE_LIST), CTLCOLOR_LISTBOX));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(SendMessage(window, WM_CTLCOLOR, dc, MAKELPARAM(item(IDC_DIRECTORY_TREE), CTLCOLOR_LISTBOX)),
              brush);
    // Other kinds keep the dialog's own colours.
    EXPECT_NE(SendMessage(window, WM_CTLCOLOR, dc, MAKELPARAM(item(IDC_FILE_SPEC_BOX), CTLCOLOR_EDIT)),
              brush);
    ReleaseDC(window, dc);
    // A move alone, with SWP_NOSIZE, is enough to store the new top-left corner in the main
    // window's slot of the settings.
    SetWindowPos(window, 0, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(mainState().settings.iconPositions[kMainWindowSlot], (SavedPosition{37, 41}));
    // No view window: the cursor over the file list is the list's own.
    EXPECT_EQ(SendMessage(window, WM_SETCURSOR, item(IDC_FILE_LIST), 0), 0);
}

} // namespace
} // namespace mainwin_test
