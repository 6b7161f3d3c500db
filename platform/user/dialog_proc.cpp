// DefDlgProc: the dialog manager's window procedure. It calls the dialog procedure first and
// does the default work for what the procedure leaves.
#include "gdi/font_object.h"
#include "user/dialog.h"
#include "user/window.h"

namespace orv::user {

void forget_dialog(HWND hwnd);

namespace {

// WM_CTLCOLOR kinds.
constexpr WORD kCtlColorBtn = 3;
constexpr WORD kCtlColorDlg = 4;
constexpr WORD kCtlColorStatic = 6;

// Messages whose answer is the dialog procedure's return value itself.
bool returns_value(UINT msg) {
    return msg == WM_CTLCOLOR || msg == WM_COMPAREITEM || msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM ||
           msg == WM_INITDIALOG || msg == WM_QUERYDRAGICON;
}

// The window manager's cached brush of the button-face colour (remade when colours change).
HBRUSH face_brush() {
    auto& b = state().sys_brushes[COLOR_BTNFACE];
    if (!b) b = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    return b;
}

HWND first_focusable(HWND dialog) { return GetNextDlgTabItem(dialog, 0, FALSE); }

void focus_child(HWND dialog, HWND target) {
    if (!target || !IsChild(dialog, target)) target = first_focusable(dialog);
    if (!target) return;
    SetFocus(target);
    if (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(target, WM_USER + 1 /* EM_SETSEL */, 0, MAKELPARAM(0, 0xFFFF));
}

LRESULT default_dialog(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DialogInfo* info) {
    switch (msg) {
    case WM_ERASEBKGND: {
        HDC dc = static_cast<HDC>(wParam);
        auto brush = static_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, kCtlColorDlg)));
        if (!brush) brush = face_brush();
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc, &rc, brush);
        return 1;
    }
    case WM_CTLCOLOR:
        // The light-grey surface, which statics and buttons share.
        if (HIWORD(lParam) == kCtlColorDlg || HIWORD(lParam) == kCtlColorStatic || HIWORD(lParam) == kCtlColorBtn) {
            SetBkColor(static_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
            SetTextColor(static_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            return face_brush();
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CLOSE: {
        // The close box is the Cancel button, unless that button is there and disabled.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) return 0;
        PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, 0));
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND f = GetFocus();
            if (info && f && IsChild(hwnd, f)) info->saved_focus = f;
            return 0;
        }
        if (!IsIconic(hwnd)) focus_child(hwnd, info ? info->saved_focus : 0);
        return 0;
    case WM_SETFOCUS:
        focus_child(hwnd, info ? info->saved_focus : 0);
        return 0;
    case WM_GETFONT: return info ? info->font : 0;
    case DM_GETDEFID: {
        if (!info) return 0;
        if (info->default_id) return MAKELRESULT(info->default_id, DC_HASDEFID);
        return 0;
    }
    case DM_SETDEFID:
        if (info) info->default_id = wParam;
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND target = LOWORD(lParam) ? static_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
        focus_child(hwnd, target);
        return 0;
    }
    case WM_NCDESTROY: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        forget_dialog(hwnd);
        return r;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

}  // namespace orv::user

using namespace orv::user;

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogInfo* info = dialog_info(hwnd);
    if (info && info->proc) {
        DLGPROC proc = info->proc;
        SetWindowLong(hwnd, DWL_MSGRESULT, static_cast<LONG>(0));
        BOOL handled = proc(hwnd, msg, wParam, lParam);
        if (returns_value(msg)) {
            if (msg == WM_INITDIALOG || handled) return handled;
        } else if (handled) {
            return IsWindow(hwnd) ? GetWindowLong(hwnd, DWL_MSGRESULT) : 0;
        }
        if (!IsWindow(hwnd)) return 0;
        info = dialog_info(hwnd);
    }
    return default_dialog(hwnd, msg, wParam, lParam, info);
}

void EndDialog(HWND hwnd, int result) {
    DialogInfo* info = dialog_info(hwnd);
    if (!info) return;
    info->ended = true;
    info->result = result;
    // A modeless dialog is only hidden. A modal one stays until its loop has enabled the owner
    // again and hides it then: hidden while its owner is still disabled, it would leave no window
    // to take the activation, and the keyboard would reach nothing after the dialog.
    if (!info->modal) ShowWindow(hwnd, SW_HIDE);
}
