// The toolkit's dialog class, its derived copies, and its dialog and message-box calls.
#include "controls/toolkit_dialog.h"
#include "dialog_fixture.h"
#include "session/automation.h"
#include "session/modules.h"
#include "user/msgbox.h"

using dialog_test::DialogTest;

namespace {

// On WM_INITDIALOG this posts IDCANCEL instead of ending at once, so the dialog first reaches its
// message loop. The WM_COMMAND that follows ends it with 2, the value the tests expect back from
// the dialog calls. Returning FALSE for every other message leaves it to the default dialog
// handling.
BOOL end_with_cancel(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) {
        PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    if (msg == WM_COMMAND) {
        EndDialog(hwnd, 2);
        return TRUE;
    }
    return FALSE;
}

class ToolkitTest : public DialogTest {};

} // namespace

TEST_F(ToolkitTest, StartUpMakesBordlgReadableAndCopiesWorkAsTemplateClasses) {
    WNDCLASS wc;
    // The class must be absent before the version call, so that its registration is shown to come
    // from that call.
    EXPECT_FALSE(GetClassInfo(0, "bordlg", &wc));
    EXPECT_NE(BWCCGetVersion(), 0);
    ASSERT_TRUE(GetClassInfo(0, "bordlg", &wc));
    EXPECT_EQ(wc.style & (CS_HREDRAW | CS_VREDRAW), CS_HREDRAW | CS_VREDRAW);
    EXPECT_GE(wc.cbWndExtra, DLGWINDOWEXTRA);
    // The program's copy: another name, instance and no cursor or redraw styles.
    wc.style &= ~(CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS);
    wc.hInstance = kInstance;
    wc.hCursor = 0;
    wc.lpszClassName = "bordlg_Zarad";
    // The dialog built from DLG_TOOLKIT is later expected to carry this copied class name.
    ASSERT_NE(RegisterClass(&wc), 0);

    HWND owner = top("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The modal run returns the EndDialog value 2, while an id the test expects to have no
    // template makes the call return -1.
    EXPECT_EQ(BWCCDialogBoxParam(kInstance, MAKEINTRESOURCE(DLG_TOOLKIT), owner, end_with_cancel, 0), 2);
    EXPECT_EQ(BWCCDialogBox(kInstance, MAKEINTRESOURCE(4711), owner, end_with_cancel), -1);
    // Both modal runs, the failed one included, must leave the owner enabled again.
    EXPECT_TRUE(IsWindowEnabled(owner));

    HWND modeless = BWCCCreateDialogParam(kInstance, MAKEINTRESOURCE(DLG_TOOLKIT), owner, end_with_cancel, 5);
    ASSERT_NE(modeless, 0);
    char name[32];
    GetClassName(modeless, name, sizeof name);
    EXPECT_STREQ(name, "bordlg_Zarad");

    // The surface is the toolkit's grey.
    UpdateWindow(modeless);
    HDC dc = GetDC(modeless);
    // Point (100, 55) lies on the dialog's face, and (1, 10) lies one pixel inside its left edge.
    EXPECT_EQ(GetPixel(dc, 100, 55), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(dc, 1, 10), GetSysColor(COLOR_BTNSHADOW)) << "the chiselled edge";
    ReleaseDC(modeless, dc);
}

namespace {

// Holds the box's return value, so the test can read it after the program has run.
int g_toolkit_answer = 0;

// The version call comes before the box, as in the first test, where that call is what made bordlg
// registered.
int toolkit_box_program(HINSTANCE, HINSTANCE, LPSTR, int) {
    BWCCGetVersion();
    g_toolkit_answer = BWCCMessageBox(0, "Replace the file?", "Confirm", MB_YESNOCANCEL | MB_ICONQUESTION);
    return 0;
}

} // namespace

TEST_F(ToolkitTest, ToolkitMessageBoxTakesMessageBoxArgumentsOnTheToolkitSurface) {
    orv::session::ModuleInfo info;
    info.name = "TOOLBOX";
    info.entry = toolkit_box_program;
    orv::session::register_module(info);
    orv::session::Automation a;
    // run comes back with the box still open; answer then presses its Cancel button, which ends
    // the box.
    ASSERT_EQ(a.run("TOOLBOX"), "");
    HWND box = FindWindow(nullptr, "Confirm");
    ASSERT_NE(box, 0);
    char name[32];
    GetClassName(box, name, sizeof name);
    EXPECT_STREQ(name, "bordlg");
    EXPECT_EQ(a.answer("Cancel"), "");
    EXPECT_EQ(g_toolkit_answer, IDCANCEL);
    // Exactly one box is logged, and it is marked as the toolkit's kind.
    ASSERT_EQ(orv::user::message_box_log().size(), 1u);
    EXPECT_TRUE(orv::user::message_box_log()[0].toolkit);
    EXPECT_EQ(orv::user::message_box_log()[0].answer, IDCANCEL);
}
