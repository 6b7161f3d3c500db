// The toolkit's dialog class and calls. "bordlg" is a global class whose procedure is the dialog
// manager's default procedure with the toolkit's surface: light grey with a chiselled edge, and the
// toolkit's colours for the controls on it. Programs derive their own dialog classes from it
// through GetClassInfo + RegisterClass (another name, icon and cursor), so it must be readable
// before any dialog exists: the start-up call registers it.
#include "controls/toolkit_dialog.h"

#include "controls/state.h"
#include "user/dialog.h"
#include "user/msgbox.h"
#include "user/window.h"

namespace orv::controls {

namespace {

constexpr WORD kCtlColorBtn = 3;
constexpr WORD kCtlColorDlg = 4;
constexpr WORD kCtlColorStatic = 6;

HBRUSH surface_brush() {
    auto& b = user::state().sys_brushes[COLOR_BTNFACE];
    if (!b) b = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    return b;
}

void line(HDC dc, int x0, int y0, int x1, int y1, COLORREF c) {
    HPEN pen = CreatePen(0 /* PS_SOLID */, 1, c);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The surface: grey, with a white line on the top and left and a dark one on the bottom and right
// one pixel in, which gives the chiselled edge.
void paint_surface(HWND hwnd, HDC dc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, surface_brush());
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    line(dc, rc.left + 1, rc.top + 1, rc.right - 2, rc.top + 1, dark);
    line(dc, rc.left + 1, rc.top + 1, rc.left + 1, rc.bottom - 2, dark);
    line(dc, rc.left + 2, rc.bottom - 2, rc.right - 1, rc.bottom - 2, light);
    line(dc, rc.right - 2, rc.top + 2, rc.right - 2, rc.bottom - 1, light);
}

} // namespace

void ensure_toolkit_classes() {
    register_classes();
    if (user::find_class(kToolkitDialogClass, 0)) return;
    user::ensure_dialog_class();
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = BWCCDefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = user::system_cursor(IDC_ARROW);
    wc.lpszClassName = kToolkitDialogClass;
    user::register_system_class(wc);
}

} // namespace orv::controls

using namespace orv::controls;

LRESULT BWCCDefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND: {
            // The dialog procedure may paint its own background (WM_CTLCOLOR of the dialog).
            auto mine =
                static_cast<HBRUSH>(SendMessage(hwnd, WM_CTLCOLOR, wParam, MAKELPARAM(hwnd, kCtlColorDlg)));
            if (mine && mine != surface_brush()) return DefDlgProc(hwnd, msg, wParam, lParam);
            paint_surface(hwnd, static_cast<HDC>(wParam));
            return 1;
        }
        case WM_CTLCOLOR: {
            LRESULT r = DefDlgProc(hwnd, msg, wParam, lParam);
            WORD kind = HIWORD(lParam);
            if (kind == kCtlColorDlg || kind == kCtlColorStatic || kind == kCtlColorBtn) {
                // Unless the dialog procedure answered, the toolkit's grey.
                SetBkColor(static_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
                return r ? r : surface_brush();
            }
            return r;
        }
        default: return DefDlgProc(hwnd, msg, wParam, lParam);
    }
}

WORD BWCCGetVersion() {
    ensure_toolkit_classes();
    return kToolkitVersion;
}

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    ensure_toolkit_classes();
    return orv::user::show_message_box(owner, text, caption, style, kToolkitDialogClass, true);
}

int BWCCDialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return BWCCDialogBoxParam(instance, name, owner, proc, 0);
}

int BWCCDialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    ensure_toolkit_classes();
    return DialogBoxParam(instance, name, owner, proc, param);
}

HWND BWCCCreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return BWCCCreateDialogParam(instance, name, owner, proc, 0);
}

HWND BWCCCreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    ensure_toolkit_classes();
    return CreateDialogParam(instance, name, owner, proc, param);
}
