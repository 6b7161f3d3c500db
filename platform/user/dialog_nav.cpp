// The dialog keyboard interface: tab stops, groups, the default button, Escape and mnemonics.
#include <cctype>

#include "user/dialog.h"
#include "user/menu.h"
#include "user/window.h"

namespace orv::user {

namespace {

DWORD style_of(HWND h) {
    return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
}
// The control's own visible and enabled bits: a dialog that is not shown yet still has an order.
bool usable(HWND h) {
    return (style_of(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

std::vector<HWND> controls_of(HWND dialog) {
    Window* d = window(dialog);
    return d ? d->children : std::vector<HWND>{};
}

UINT dlg_code(HWND h, MSG* msg = nullptr) {
    return static_cast<UINT>(SendMessage(h, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

void focus_control(HWND dialog, HWND h) {
    if (!h) return;
    SendMessage(dialog, WM_NEXTDLGCTL, h, TRUE);
}

char text_mnemonic(HWND h) {
    char text[256];
    GetWindowText(h, text, sizeof text);
    return mnemonic_of(text);
}

// A control chosen by its mnemonic: buttons are pressed, a static label passes the focus to the
// next tab stop after it, other controls take the focus.
void activate_mnemonic(HWND dialog, HWND h) {
    UINT code = dlg_code(h);
    if (code & DLGC_STATIC) {
        auto list = controls_of(dialog);
        bool after = false;
        for (HWND c : list) {
            if (c == h) {
                after = true;
                continue;
            }
            if (after && usable(c) && !(dlg_code(c) & DLGC_STATIC)) {
                focus_control(dialog, c);
                return;
            }
        }
        return;
    }
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        focus_control(dialog, h);
        SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(h)), MAKELPARAM(h, 0));
        return;
    }
    focus_control(dialog, h);
    if (code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) click_control(h);
}

// The next control after the focus whose "&" letter is `ch`; 0 when none.
HWND find_mnemonic(HWND dialog, HWND focus, char ch) {
    auto list = controls_of(dialog);
    if (list.empty()) return 0;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == focus) start = i + 1;
    for (std::size_t k = 0; k < list.size(); ++k) {
        HWND h = list[(start + k) % list.size()];
        if (!usable(h) && !(dlg_code(h) & DLGC_STATIC)) continue;
        if (!(style_of(h) & WS_VISIBLE)) continue;
        // A static showing its "&" as it is (a message box's text) has no mnemonic.
        if ((dlg_code(h) & DLGC_STATIC) && (style_of(h) & SS_NOPREFIX)) continue;
        if (text_mnemonic(h) == c) return h;
    }
    return 0;
}

// The control of `focus` that is a direct child of the dialog (a combo box's edit reports its box).
HWND dialog_child_of(HWND dialog, HWND h) {
    while (h && GetParent(h) != dialog)
        h = GetParent(h);
    return h;
}

bool on_keydown(HWND dialog, MSG* msg, HWND focus, UINT code) {
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (msg->wParam) {
        case VK_TAB:
            if (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) return false;
            focus_control(dialog, GetNextDlgTabItem(dialog, focus, shift));
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE)) return false;
            bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, focus, back);
            if (!next || next == focus) return true;
            focus_control(dialog, next);
            // Arrows into a radio button choose it, as a click would.
            if (dlg_code(next) & DLGC_RADIOBUTTON) click_control(next);
            return true;
        }
        case VK_RETURN: {
            if (code & DLGC_WANTMESSAGE) return false;
            HWND target = 0;
            int id = IDOK;
            if (focus && (code & DLGC_DEFPUSHBUTTON)) {
                target = focus;
                id = GetDlgCtrlID(focus);
            } else if (focus && (code & DLGC_UNDEFPUSHBUTTON)) {
                target = focus;
                id = GetDlgCtrlID(focus);
            } else {
                LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                if (HIWORD(def) == DC_HASDEFID) id = static_cast<INT16>(LOWORD(def));
                target = GetDlgItem(dialog, id);
            }
            // A disabled default button sends nothing.
            if (target && !IsWindowEnabled(target)) return true;
            SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(target, 0));
            return true;
        }
        case VK_ESCAPE:
            if (code & DLGC_WANTMESSAGE) return false;
            // Sent even while the Cancel button is hidden or disabled, as the platform does.
            SendMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(dialog, IDCANCEL), 0));
            return true;
        default: return false;
    }
}

} // namespace

void click_control(HWND control) {
    SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessage(control, WM_LBUTTONUP, 0, 0);
}

} // namespace orv::user

using namespace orv::user;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    auto list = controls_of(dialog);
    std::vector<HWND> stops;
    for (HWND h : list)
        if ((style_of(h) & WS_TABSTOP) && usable(h)) stops.push_back(h);
    if (stops.empty()) return 0;
    control = dialog_child_of(dialog, control);
    // Position of `control` among all children, so that a control without a tab stop still has
    // a place in the order.
    int pos = -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == control) pos = static_cast<int>(i);
    if (pos < 0) return previous ? stops.back() : stops.front();
    int n = static_cast<int>(list.size());
    for (int k = 1; k <= n; ++k) {
        HWND h = list[static_cast<std::size_t>(((previous ? pos - k : pos + k) % n + n) % n)];
        if ((style_of(h) & WS_TABSTOP) && usable(h)) return h;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    auto list = controls_of(dialog);
    control = dialog_child_of(dialog, control);
    int pos = -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == control) pos = static_cast<int>(i);
    if (pos < 0) return 0;
    // The group: from the last WS_GROUP at or before the control to the next WS_GROUP.
    int first = pos;
    while (first > 0 && !(style_of(list[static_cast<std::size_t>(first)]) & WS_GROUP))
        --first;
    int last = pos;
    while (last + 1 < static_cast<int>(list.size()) &&
           !(style_of(list[static_cast<std::size_t>(last + 1)]) & WS_GROUP))
        ++last;
    int n = last - first + 1;
    for (int k = 1; k < n; ++k) {
        int i = first + (((pos - first) + (previous ? -k : k)) % n + n) % n;
        HWND h = list[static_cast<std::size_t>(i)];
        if (usable(h)) return h;
    }
    return control;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    HWND focus = msg->hwnd;
    UINT code = focus != dialog ? dlg_code(focus, msg) : 0;
    switch (msg->message) {
        case WM_KEYDOWN:
            if (on_keydown(dialog, msg, focus != dialog ? focus : 0, code)) return TRUE;
            break;
        case WM_CHAR: {
            if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
            auto ch = static_cast<char>(msg->wParam);
            if (static_cast<unsigned char>(ch) <= ' ') break;
            // A plain letter presses a control by its mnemonic when the focus does not take letters.
            if (HWND h = find_mnemonic(dialog, focus, ch)) {
                activate_mnemonic(dialog, h);
                return TRUE;
            }
            break;
        }
        case WM_SYSCHAR:
            if (HWND h = find_mnemonic(dialog, focus, static_cast<char>(msg->wParam))) {
                activate_mnemonic(dialog, h);
                return TRUE;
            }
            break;
        default: break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
