// DefWindowProc: what a window does with the messages its program leaves alone. This file only
// picks the handler; the handlers live in defwnd_window.cpp and defwnd_system.cpp.
#include "user/defwnd_handlers.h"
#include "user/menu_hooks.h"
#include "user/paint.h"

namespace orv::user {

// A single shared instance. default_syscommand calls its track_menu for SC_MOUSEMENU and
// SC_KEYMENU only when it is set.
MenuHooks& menu_hooks() {
    static MenuHooks hooks;
    return hooks;
}

// The words are sign-extended, so a LOWORD of 0xFFF6 gives x = -10 for points left of or above the
// origin.
POINT lparam_point(LPARAM lp) {
    return POINT{static_cast<INT16>(LOWORD(lp)), static_cast<INT16>(HIWORD(lp))};
}

} // namespace orv::user

using namespace orv::user;

// A stale handle answers 0. Each known message goes to one handler, and any message not listed
// returns 0.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* found = window(hwnd);
    if (!found) return 0;
    Window& w = *found;
    switch (msg) {
        // Creation and the frame.
        case WM_NCCREATE: return default_nccreate(w, lParam);
        case WM_NCCALCSIZE: return default_nccalcsize(w, lParam);
        case WM_NCHITTEST: return hit_test(w, lparam_point(lParam));
        case WM_NCPAINT: paint_nonclient(hwnd); return 0;
        case WM_NCACTIVATE: return default_ncactivate(w, wParam);
        case WM_NCLBUTTONDOWN: return default_nclbuttondown(w, wParam, lParam);
        case WM_NCLBUTTONDBLCLK: return default_nclbuttondblclk(w, wParam, lParam);

        // Text.
        case WM_SETTEXT: return default_settext(w, lParam);
        case WM_GETTEXT: return default_gettext(w, wParam, lParam);
        // The length of the stored text, without a terminating zero.
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w.text.size());

        // Painting.
        case WM_ERASEBKGND: return default_erasebkgnd(w, static_cast<HDC>(wParam));
        case WM_PAINT: return default_paint(w);
        case WM_SETREDRAW: return default_setredraw(w, wParam);
        case WM_CTLCOLOR: return default_ctlcolor(static_cast<HDC>(wParam), HIWORD(lParam));

        // Position, activation and the mouse.
        case WM_WINDOWPOSCHANGED: return default_windowposchanged(w, lParam);
        case WM_ACTIVATE: return default_activate(w, wParam, lParam);
        case WM_MOUSEACTIVATE: return default_mouseactivate(w, wParam, lParam);
        case WM_SETCURSOR: return default_setcursor(w, wParam, lParam);
        case WM_CANCELMODE: return default_cancelmode(w);

        // Keyboard and system commands.
        case WM_KEYDOWN: return default_keydown(w, wParam, lParam);
        case WM_SYSKEYDOWN: return default_syskeydown(w, wParam, lParam);
        case WM_SYSKEYUP: return default_syskeyup(w, wParam, lParam);
        case WM_SYSCHAR: return default_syschar(w, wParam, lParam);
        case WM_SYSCOMMAND: return default_syscommand(w, wParam, lParam);

        // Closing.
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_QUERYENDSESSION: return TRUE;
        // default_syscommand's SC_RESTORE asks WM_QUERYOPEN first; answering TRUE lets an icon
        // open.
        case WM_QUERYOPEN: return TRUE;
        default: return 0;
    }
}
