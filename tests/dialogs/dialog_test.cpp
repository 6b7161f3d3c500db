// Dialogs from templates: creation and its messages, dialog units, modal loops, the keyboard
// interface, item calls and dialog classes.
#include "dialog_fixture.h"
#include "gdi/font_object.h"

using dialog_test::DialogTest;

namespace {

// The shared log is kept as a function-local static; recording_dialog fills it and the tests read
// it, directly or through commands().
std::vector<Received>& dialog_log() {
    static std::vector<Received> log;
    return log;
}

// What the dialog procedure does with WM_INITDIALOG, set by each test.
BOOL g_init_result = TRUE;
// 0 leaves the focus alone; any other id makes WM_INITDIALOG move the focus there before returning
// g_init_result.
int g_init_focus_id = 0;

// Logs only the four message kinds the tests check. Returning TRUE for WM_COMMAND marks it
// handled; FALSE for everything else leaves those messages to the dialog manager's default
// handling.
BOOL recording_dialog(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETFONT || msg == WM_INITDIALOG || msg == WM_COMMAND || msg == WM_CREATE)
        dialog_log().push_back(Received{hwnd, msg, wParam, lParam});
    if (msg == WM_INITDIALOG) {
        if (g_init_focus_id) SetFocus(GetDlgItem(hwnd, g_init_focus_id));
        return g_init_result;
    }
    return msg == WM_COMMAND;
}

class DialogsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog_log().clear();
        g_init_result = TRUE;
        g_init_focus_id = 0;
        owner_ = top("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
    // Creates a modeless DLG_FORM owned by owner_; param arrives as lParam of WM_INITDIALOG.
    HWND form(LPARAM param = 0) {
        HWND d = CreateDialogParam(kInstance, MAKEINTRESOURCE(DLG_FORM), owner_, recording_dialog, param);
        EXPECT_NE(d, 0);
        return d;
    }
    std::vector<WPARAM> commands() const {
        std::vector<WPARAM> out;
        for (auto& r : dialog_log())
            if (r.msg == WM_COMMAND) out.push_back(r.wParam);
        return out;
    }
    // Delivers queued input the way a program's loop with IsDialogMessage does.
    static void pump_dialog(HWND dialog) {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            // IsDialogMessage sees each message first, so Tab, arrows, Enter, Escape and mnemonics
            // go through the dialog manager; only what it refuses is translated and dispatched.
            // The loop ends once the queue is empty.
            if (IsDialogMessage(dialog, &m)) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    HWND owner_ = 0;
};

}  // namespace

TEST_F(DialogsTest, CreationSendsTheFontThenInitDialogAndFocusesTheFirstTabStop) {
    HWND d = form(77);
    // Exactly two entries: WM_SETFONT comes before WM_INITDIALOG, and WM_CREATE, which would be
    // logged if it came, never reaches the dialog procedure.
    ASSERT_EQ(dialog_log().size(), 2u);
    EXPECT_EQ(dialog_log()[0].msg, WM_SETFONT);
    EXPECT_EQ(dialog_log()[0].wParam, orv::gdi::dialog_font()) << "\"Helv\" 8 is the dialog font";
    EXPECT_EQ(dialog_log()[1].msg, WM_INITDIALOG);
    // wParam of WM_INITDIALOG names the control about to get the focus: the first tab stop, which
    // is the name edit.
    EXPECT_EQ(dialog_log()[1].wParam, GetDlgItem(d, ID_NAME)) << "the control that will get the focus";
    EXPECT_EQ(dialog_log()[1].lParam, 77);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, ID_NAME));
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_EQ(GetWindow(d, GW_OWNER), owner_);
    // The controls were there before WM_INITDIALOG: it saw the edit.
    EXPECT_NE(dialog_log()[1].wParam, 0);
}

TEST_F(DialogsTest, InitDialogReturningFalseKeepsTheFocusTheProcedureSet) {
    // FALSE from WM_INITDIALOG tells the manager that the procedure set the focus itself, so
    // ID_KEEP keeps it.
    g_init_result = FALSE;
    g_init_focus_id = ID_KEEP;
    HWND d = form();
    EXPECT_EQ(GetFocus(), GetDlgItem(d, ID_KEEP));
}

TEST_F(DialogsTest, ControlsArePlacedInDialogUnitsOfTheTemplateFont) {
    HWND d = form();
    SIZE base = orv::gdi::average_char_size(orv::gdi::dialog_font());
    HWND edit = GetDlgItem(d, ID_NAME);
    RECT r;
    GetWindowRect(edit, &r);
    POINT tl{r.left, r.top};
    ScreenToClient(d, &tl);
    // One horizontal dialog unit is a quarter of the font's average width and one vertical unit is
    // an eighth of its height, so the edit's left edge at 40 units lands at 40 * cx / 4 pixels.
    EXPECT_EQ(tl.x, 40 * base.cx / 4);
    EXPECT_EQ(tl.y, 4 * base.cy / 8);
    EXPECT_EQ(r.right - r.left, 120 * base.cx / 4 - 40 * base.cx / 4);
    RECT units{40, 4, 120, 16};
    MapDialogRect(d, &units);
    EXPECT_EQ(units.left, tl.x);
    EXPECT_EQ(units.bottom - units.top, r.bottom - r.top);
    RECT client;
    GetClientRect(d, &client);
    // The client area is the template's 160 by 100 units, converted the same way.
    EXPECT_EQ(client.right, 160 * base.cx / 4);
    EXPECT_EQ(client.bottom, 100 * base.cy / 8);

    // A control outside the visible area exists and keeps its text; repeated ids give the first.
    char text[32];
    // Control 999 lies outside the dialog yet still exists; 8 is the length of "far away".
    EXPECT_EQ(GetDlgItemText(d, 999, text, sizeof text), 8);
    EXPECT_STREQ(text, "far away");
    GetDlgItemText(d, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "&Name:");

    // GetDialogBaseUnits reports the system font's average size, not the dialog font's, with the
    // width in the low word and the height in the high word.
    DWORD units_sys = GetDialogBaseUnits();
    SIZE sys = orv::gdi::average_char_size(orv::gdi::system_font());
    EXPECT_EQ(LOWORD(units_sys), sys.cx);
    EXPECT_EQ(HIWORD(units_sys), sys.cy);
}

TEST_F(DialogsTest, KeyboardInterface) {
    struct Row {
        const char* what;
        int start_id;
        int vk;
        bool shift, alt;
        int focus_id;              // where the focus ends (0: unchanged)
        std::vector<WPARAM> commands;
    } rows[] = {
        {"Tab to the next tab stop", ID_NAME, VK_TAB, false, false, ID_ONE, {}},
        {"Shift+Tab wraps to the last", ID_NAME, VK_TAB, true, false, ID_BROWSE, {}},
        {"Tab skips the disabled radio", ID_TWO, VK_TAB, false, false, ID_FOUR, {}},
        {"Down chooses the next radio", ID_ONE, VK_DOWN, false, false, ID_TWO, {ID_TWO}},
        {"Down skips a disabled radio", ID_TWO, VK_DOWN, false, false, ID_FOUR, {ID_FOUR}},
        {"Down wraps inside the group", ID_FOUR, VK_DOWN, false, false, ID_ONE, {ID_ONE}},
        {"Up wraps backwards", ID_ONE, VK_UP, false, false, ID_FOUR, {ID_FOUR}},
        {"arrows stay in the edit", ID_NAME, VK_DOWN, false, false, ID_NAME, {}},
        {"Enter presses the default button", ID_NAME, VK_RETURN, false, false, ID_NAME, {IDOK}},
        {"Enter presses a focused push button", IDCANCEL, VK_RETURN, false, false, 0, {IDCANCEL}},
        {"Escape is Cancel", ID_NAME, VK_ESCAPE, false, false, ID_NAME, {IDCANCEL}},
        {"Alt+mnemonic presses a button", ID_NAME, 'B', false, true, ID_BROWSE, {ID_BROWSE}},
        {"Alt+mnemonic of a label focuses what follows", ID_KEEP, 'N', false, true, ID_NAME, {}},
        {"a plain letter presses a check box", IDOK, 'K', false, false, ID_KEEP, {ID_KEEP}},
        {"a plain letter goes into the edit", ID_NAME, 'B', false, false, ID_NAME, {}},
    };
    // Each row gets a fresh dialog, so focus and check states do not carry over from one row to
    // the next. The log is cleared after the starting focus is set, so only the commands caused by
    // the key are compared.
    for (const Row& r : rows) {
        HWND d = form();
        SetFocus(GetDlgItem(d, r.start_id));
        dialog_log().clear();
        // On a button, which does not ask for characters, a plain letter acts as a mnemonic; that
        // is why 'K' from OK presses the check box. In the edit, the same letter is typed instead.
        press(r.vk, r.shift, r.alt);
        pump_dialog(d);
        HWND expected = r.focus_id ? GetDlgItem(d, r.focus_id) : GetDlgItem(d, r.start_id);
        EXPECT_EQ(GetFocus(), expected) << r.what;
        EXPECT_EQ(commands(), r.commands) << r.what;
        DestroyWindow(d);
    }
}

TEST_F(DialogsTest, RadioAndCheckStateThroughTheItemCalls) {
    HWND d = form();
    CheckRadioButton(d, ID_ONE, ID_FOUR, ID_TWO);
    for (int id : {ID_ONE, ID_TWO, ID_THREE, ID_FOUR}) EXPECT_EQ(IsDlgButtonChecked(d, id), id == ID_TWO ? 1u : 0u) << id;
    CheckDlgButton(d, ID_KEEP, 1);
    EXPECT_EQ(IsDlgButtonChecked(d, ID_KEEP), 1u);
    // The arrow into a radio button clicks it: the auto radio clears the rest of its group.
    SetFocus(GetDlgItem(d, ID_TWO));
    // Down from ID_TWO skips the disabled ID_THREE and lands on ID_FOUR, whose auto-radio click
    // clears ID_TWO.
    press(VK_DOWN);
    pump_dialog(d);
    EXPECT_EQ(IsDlgButtonChecked(d, ID_TWO), 0u);
    EXPECT_EQ(IsDlgButtonChecked(d, ID_FOUR), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, 4242), 0u);
}

TEST_F(DialogsTest, EnterWithADisabledDefaultButtonSendsNothing) {
    HWND d = form();
    EnableWindow(GetDlgItem(d, IDOK), FALSE);
    SetFocus(GetDlgItem(d, ID_NAME));
    dialog_log().clear();
    // With the default button disabled, Enter produces no command at all.
    press(VK_RETURN);
    pump_dialog(d);
    EXPECT_TRUE(commands().empty());
    // Escape still sends Cancel when the Cancel button is hidden and disabled, as the platform does.
    ShowWindow(GetDlgItem(d, IDCANCEL), SW_HIDE);
    EnableWindow(GetDlgItem(d, IDCANCEL), FALSE);
    press(VK_ESCAPE);
    pump_dialog(d);
    EXPECT_EQ(commands(), std::vector<WPARAM>{IDCANCEL});
}

TEST_F(DialogsTest, DialogItemIntegers) {
    HWND d = form();
    // The rows cover the conversion's rules. Blanks around the digits are skipped, and a sign
    // needs is_signed (a leading + is accepted). An empty text or trailing junk fails. Unsigned
    // reaches 65535 but not 70000, and 40000 is too large when signed. Every failure reads 0.
    struct Row {
        const char* text;
        BOOL is_signed;
        BOOL ok;
        int value;
    } rows[] = {
        {"12", FALSE, TRUE, 12},     {" 7 ", FALSE, TRUE, 7},     {"-5", TRUE, TRUE, -5},
        {"-5", FALSE, FALSE, 0},     {"", TRUE, FALSE, 0},        {"12x", FALSE, FALSE, 0},
        {"65535", FALSE, TRUE, 65535}, {"70000", FALSE, FALSE, 0}, {"40000", TRUE, FALSE, 0},
        {"+3", TRUE, TRUE, 3},
    };
    for (const Row& r : rows) {
        SetDlgItemText(d, ID_NAME, r.text);
        BOOL ok = -1;
        UINT v = GetDlgItemInt(d, ID_NAME, &ok, r.is_signed);
        EXPECT_EQ(ok, r.ok) << r.text;
        // The call returns its value as a UINT, so signed rows compare it after narrowing to
        // INT16, which turns -5 back from its 16-bit form.
        EXPECT_EQ(r.is_signed ? static_cast<INT16>(v) : static_cast<int>(v), r.value) << r.text;
    }
    // With the signed flag set, -42 passed as a UINT is written back as "-42".
    SetDlgItemInt(d, ID_NAME, static_cast<UINT>(-42), TRUE);
    char text[16];
    GetDlgItemText(d, ID_NAME, text, sizeof text);
    EXPECT_STREQ(text, "-42");
    SetDlgItemInt(d, ID_NAME, 65000, FALSE);
    GetDlgItemText(d, ID_NAME, text, sizeof text);
    EXPECT_STREQ(text, "65000");
    // A maximum of 3 leaves room for two characters and the terminator, so 2 characters are copied
    // and 2 is returned.
    EXPECT_EQ(GetDlgItemText(d, ID_NAME, text, 3), 2) << "the maximum counts the terminator";
}

namespace {

HWND g_owner_seen = 0;
BOOL g_owner_enabled_inside = TRUE;
constexpr UINT kEndNow = WM_USER + 50;

// WM_INITDIALOG posts kEndNow carrying the dialog's lParam, so EndDialog runs from inside the
// modal loop after creation. The owner and its enabled state are read there, while the dialog is
// still up.
BOOL ending_dialog(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        PostMessage(hwnd, kEndNow, 0, lParam);
        return TRUE;
    }
    if (msg == kEndNow) {
        g_owner_seen = GetWindow(hwnd, GW_OWNER);
        g_owner_enabled_inside = IsWindowEnabled(g_owner_seen);
        EndDialog(hwnd, static_cast<int>(lParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

TEST_F(DialogsTest, ModalDialogDisablesTheTopLevelOwnerAndReturnsTheEndValue) {
    HWND list = child(owner_, 302, RECT{0, 0, 50, 50});
    g_owner_seen = 0;
    // The child window list is passed as the parent. 42 travels through WM_INITDIALOG and kEndNow
    // to EndDialog, and comes back as the result.
    int r = DialogBoxParam(kInstance, MAKEINTRESOURCE(DLG_FORM), list, ending_dialog, 42);
    EXPECT_EQ(r, 42);
    EXPECT_EQ(g_owner_seen, owner_) << "a child owner gives way to its top-level window";
    EXPECT_FALSE(g_owner_enabled_inside);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_) << "the activation returns to the owner, so typing reaches it";
    // Failures give -1 from DialogBoxParam and 0 from CreateDialog, and the owner stays enabled
    // after each one.
    EXPECT_EQ(DialogBoxParam(kInstance, MAKEINTRESOURCE(4711), owner_, ending_dialog, 1), -1) << "no template";
    EXPECT_EQ(DialogBoxParam(kInstance, MAKEINTRESOURCE(DLG_BADCLASS), owner_, ending_dialog, 1), -1)
        << "a control that cannot be made";
    EXPECT_EQ(CreateDialog(kInstance, MAKEINTRESOURCE(DLG_BADCLASS), owner_, ending_dialog), 0);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(DialogsTest, ARegisteredCopyOfTheDialogClassWorksAsTheTemplateClass) {
    HWND probe = form();  // makes sure the standard class exists
    DestroyWindow(probe);
    WNDCLASS wc;
    // GetClassInfo with instance 0 reads the built-in dialog class; a copy of it needs at least
    // DLGWINDOWEXTRA extra bytes for the dialog manager's own data.
    ASSERT_TRUE(GetClassInfo(0, WC_DIALOG, &wc));
    EXPECT_GE(wc.cbWndExtra, DLGWINDOWEXTRA);
    wc.hInstance = kInstance;
    wc.hCursor = 0;
    wc.style &= ~(CS_HREDRAW | CS_VREDRAW);
    wc.lpszClassName = "MyDialog";
    ASSERT_NE(RegisterClass(&wc), 0);
    dialog_log().clear();
    HWND d = CreateDialog(kInstance, MAKEINTRESOURCE(DLG_CLASSED), owner_, recording_dialog);
    ASSERT_NE(d, 0);
    char name[32];
    GetClassName(d, name, sizeof name);
    EXPECT_STREQ(name, "MyDialog");
    ASSERT_FALSE(dialog_log().empty());
    EXPECT_EQ(dialog_log().back().msg, WM_INITDIALOG);
    EXPECT_FALSE(IsWindowVisible(d)) << "no WS_VISIBLE in the template";
}

TEST_F(DialogsTest, ChildDialogAndDialogWithMenu) {
    HWND c = CreateDialog(kInstance, MAKEINTRESOURCE(DLG_CHILD), owner_, recording_dialog);
    ASSERT_NE(c, 0);
    // A child dialog's parent is the owner, and its top-left corner sits at the owner's client
    // origin.
    EXPECT_EQ(GetParent(c), owner_);
    EXPECT_TRUE(IsChild(owner_, c));
    RECT r;
    GetWindowRect(c, &r);
    POINT o{0, 0};
    ClientToScreen(owner_, &o);
    EXPECT_EQ(r.left, o.x);
    EXPECT_EQ(r.top, o.y);

    HWND m = CreateDialog(kInstance, MAKEINTRESOURCE(DLG_MENU), owner_, recording_dialog);
    ASSERT_NE(m, 0);
    EXPECT_EQ(GetMenuItemCount(GetMenu(m)), 3);
}

TEST_F(DialogsTest, CloseBoxIsCancelUnlessCancelIsDisabled) {
    HWND d = form();
    dialog_log().clear();
    SendMessage(d, WM_CLOSE, 0, 0);
    // pump() runs before the log is read, so a command that arrives through the queue is counted
    // too.
    pump();
    EXPECT_EQ(commands(), std::vector<WPARAM>{IDCANCEL});
    dialog_log().clear();
    EnableWindow(GetDlgItem(d, IDCANCEL), FALSE);
    SendMessage(d, WM_CLOSE, 0, 0);
    pump();
    EXPECT_TRUE(commands().empty());
}
