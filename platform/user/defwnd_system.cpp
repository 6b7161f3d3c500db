// DefWindowProc's answers to the frame's controls and the keyboard: presses on the caption,
// borders, caption buttons and scroll bars, the system commands, the menu keys and Alt+F4.
#include "user/defwnd_handlers.h"
#include "user/frame.h"
#include "user/menu.h"
#include "user/menu_hooks.h"
#include "user/move_size.h"
#include "user/queue.h"
#include "user/scroll_bars.h"
#include "win16/dialogs.h"

namespace orv::user {

namespace {

bool is_sizing_border(int hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTBOTTOM:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT: return true;
        default: return false;
    }
}

// A command the program greyed or disabled in the window's system menu is not carried out.
bool greyed_in_system_menu(HWND hwnd, UINT command) {
    HMENU sys = existing_system_menu(hwnd);
    if (!sys) return false;
    UINT st = GetMenuState(sys, command, MF_BYCOMMAND);
    return st != 0xFFFF && (st & (MF_GRAYED | MF_DISABLED));
}

// SC_MOVE and SC_SIZE from the keyboard. A maximized window neither moves nor sizes; an icon
// moves but does not size; sizing needs a sizing frame.
void keyboard_move_or_size(Window& w, UINT command) {
    bool sizing = command == SC_SIZE;
    if (greyed_in_system_menu(w.hwnd, command) || w.maximized) return;
    if (sizing && (w.minimized || !(w.style & WS_THICKFRAME))) return;
    keyboard_move_size(w.hwnd, sizing);
}

} // namespace

LRESULT default_nclbuttondown(Window& w, WPARAM hit, LPARAM point) {
    HWND hwnd = w.hwnd;
    POINT pt = lparam_point(point);
    int code = static_cast<int>(hit);
    if (code == HTCAPTION || is_sizing_border(code)) {
        if (w.maximized && code == HTCAPTION) return 0;
        if (state().active != top_level_of(hwnd)) SetActiveWindow(hwnd);
        track_move_size(hwnd, code, pt);
        return 0;
    }
    switch (code) {
        case HTMINBUTTON: track_caption_button(hwnd, HTMINBUTTON, SC_MINIMIZE); return 0;
        case HTMAXBUTTON:
            track_caption_button(hwnd, HTMAXBUTTON, w.maximized ? SC_RESTORE : SC_MAXIMIZE);
            return 0;
        case HTVSCROLL:
        case HTHSCROLL: track_scroll_bar(hwnd, code, pt); return 0;
        case HTSYSMENU:
        case HTMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + hit, point); return 0;
        default: return 0;
    }
}

LRESULT default_nclbuttondblclk(Window& w, WPARAM hit, LPARAM point) {
    HWND hwnd = w.hwnd;
    if (w.minimized) return SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    // A quick second press on a scroll bar scrolls again.
    if (hit == HTVSCROLL || hit == HTHSCROLL) {
        track_scroll_bar(hwnd, static_cast<int>(hit), lparam_point(point));
        return 0;
    }
    if (hit == HTSYSMENU) return SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (hit == HTCAPTION && (w.style & WS_MAXIMIZEBOX))
        return SendMessage(hwnd, WM_SYSCOMMAND, w.maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
    return 0;
}

LRESULT default_syscommand(Window& w, WPARAM command, LPARAM lParam) {
    HWND hwnd = w.hwnd;
    switch (command & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
        case SC_RESTORE:
            // Opening an icon asks the program first.
            if (w.minimized && !SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) return 0;
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case SC_CLOSE:
            if (w.cls && (w.cls->style & CS_NOCLOSE)) return 0;
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MOUSEMENU:
        case SC_KEYMENU:
            if (menu_hooks().track_menu) menu_hooks().track_menu(hwnd, command, lParam);
            return 0;
        case SC_MOVE:
        case SC_SIZE: keyboard_move_or_size(w, static_cast<UINT>(command & 0xFFF0)); return 0;
        default: return 0;
    }
}

LRESULT default_keydown(Window&, WPARAM, LPARAM) {
    state().menu_key = 0;
    return 0;
}

LRESULT default_syskeydown(Window& w, WPARAM vk, LPARAM lParam) {
    // Alt or F10 alone arms the menu key; a repeat keeps it, any other key disarms it.
    if (vk == VK_MENU || vk == VK_F10) {
        if (!(lParam & (1 << 30))) state().menu_key = static_cast<WORD>(vk);
        return 0;
    }
    state().menu_key = 0;
    if (vk == VK_F4 && (lParam & (1 << 29))) SendMessage(top_level_of(w.hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

// Releasing a lone Alt or F10 starts the keyboard menu: the bar's first title, or the system
// menu of a window without a bar.
LRESULT default_syskeyup(Window& w, WPARAM vk, LPARAM) {
    if (vk == state().menu_key && (vk == VK_MENU || vk == VK_F10)) {
        state().menu_key = 0;
        SendMessage(top_level_of(w.hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
    }
    return 0;
}

// Alt+character: the menu code looks for a mnemonic (Alt+Space opens the system menu).
LRESULT default_syschar(Window& w, WPARAM ch, LPARAM) {
    SendMessage(top_level_of(w.hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(ch));
    return 0;
}

} // namespace orv::user
