// DefWindowProc: what a window does with the messages its program leaves alone.
#include <algorithm>
#include <cstring>

#include "core/debug.h"
#include "gdi/region.h"
#include "user/frame.h"
#include "user/menu_hooks.h"
#include "user/paint.h"
#include "user/queue.h"
#include "user/scroll_bars.h"
#include "win16/gdi.h"

namespace orv::user {

MenuHooks& menu_hooks() {
    static MenuHooks hooks;
    return hooks;
}

// The next message of a mouse-tracking loop. Input queued before the capture was taken may be
// addressed as non-client messages, so every mouse message counts by its screen point. When the
// queue is empty and the button is already up, the loop ends at the pointer (`*done`).
bool next_tracking_message(MSG* msg, bool* done) {
    for (;;) {
        if (PeekMessage(msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) return true;
        if (GetAsyncKeyState(VK_LBUTTON) >= 0) {
            *msg = MSG{};
            msg->message = WM_LBUTTONUP;
            GetCursorPos(&msg->pt);
            *done = true;
            return true;
        }
        if (!GetMessage(msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg->wParam));
            return false;
        }
        return true;
    }
}

namespace {

POINT lparam_point(LPARAM lp) {
    return POINT{static_cast<INT16>(LOWORD(lp)), static_cast<INT16>(HIWORD(lp))};
}

// The new rectangle for a move or size by (dx, dy) from `start`, by the part that was grabbed.
RECT tracked_rect(const RECT& start, int hit, int dx, int dy, const MINMAXINFO& mmi) {
    RECT r = start;
    switch (hit) {
    case HTCAPTION: return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    case HTLEFT: r.left += dx; break;
    case HTRIGHT: r.right += dx; break;
    case HTTOP: r.top += dy; break;
    case HTBOTTOM: r.bottom += dy; break;
    case HTTOPLEFT: r.left += dx; r.top += dy; break;
    case HTTOPRIGHT: r.right += dx; r.top += dy; break;
    case HTBOTTOMLEFT: r.left += dx; r.bottom += dy; break;
    case HTBOTTOMRIGHT: r.right += dx; r.bottom += dy; break;
    default: break;
    }
    // Keep within the tracking limits, moving only the grabbed edges.
    auto clamp_w = [&](bool left_edge) {
        int w = r.right - r.left;
        int cw = std::clamp(w, static_cast<int>(mmi.ptMinTrackSize.x), static_cast<int>(mmi.ptMaxTrackSize.x));
        if (cw != w) {
            if (left_edge) r.left = r.right - cw; else r.right = r.left + cw;
        }
    };
    auto clamp_h = [&](bool top_edge) {
        int h = r.bottom - r.top;
        int ch = std::clamp(h, static_cast<int>(mmi.ptMinTrackSize.y), static_cast<int>(mmi.ptMaxTrackSize.y));
        if (ch != h) {
            if (top_edge) r.top = r.bottom - ch; else r.bottom = r.top + ch;
        }
    };
    clamp_w(hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT);
    clamp_h(hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT);
    return r;
}

bool is_mouse(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONDBLCLK);
}
bool is_button_up(UINT m) { return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP; }

// The modal loop of a move or size by mouse: the window follows the pointer until the button is
// released; Escape puts it back.
void track_move_size(HWND hwnd, int hit, POINT start) {
    Window* w = window(hwnd);
    if (!w) return;
    RECT orig = w->rect;
    MINMAXINFO mmi = default_minmax(*w);
    if (hit != HTCAPTION) send_message(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    SetCapture(hwnd);
    MSG msg;
    bool done = false;
    while (!done && next_tracking_message(&msg, &done)) {
        if (!window(hwnd)) return;
        if (is_mouse(msg.message)) {
            RECT r = tracked_rect(orig, hit, msg.pt.x - start.x, msg.pt.y - start.y, mmi);
            Window* cur = window(hwnd);
            bool same = r.left == cur->rect.left && r.top == cur->rect.top && r.right == cur->rect.right &&
                        r.bottom == cur->rect.bottom;
            if (!same)
                SetWindowPos(hwnd, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
            if (is_button_up(msg.message)) break;
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            SetWindowPos(hwnd, 0, orig.left, orig.top, orig.right - orig.left, orig.bottom - orig.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        } else if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            // Other keys are swallowed while the window is dragged.
        } else {
            DispatchMessage(&msg);
        }
    }
    if (GetCapture() == hwnd) ReleaseCapture();
}

// A press on a caption button: the command runs when the button is released over it.
void track_caption_button(HWND hwnd, int hit, WPARAM command) {
    SetCapture(hwnd);
    MSG msg;
    bool done = false;
    POINT release{};
    while (!done && next_tracking_message(&msg, &done)) {
        if (is_button_up(msg.message)) {
            release = msg.pt;
            break;
        }
        if (is_mouse(msg.message) || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)) continue;
        DispatchMessage(&msg);
        if (!window(hwnd)) return;
    }
    if (done) release = msg.pt;
    if (GetCapture() == hwnd) ReleaseCapture();
    Window* w = window(hwnd);
    if (w && hit_test(*w, release) == hit) SendMessage(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(release.x, release.y));
}

HBRUSH system_brush(int index) {
    auto& s = state();
    auto& b = s.sys_brushes[static_cast<std::size_t>(index)];
    if (!b) b = CreateSolidBrush(GetSysColor(index));
    return b;
}

LRESULT on_syscommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    switch (wParam & 0xFFF0) {
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
    case SC_RESTORE:
        // Opening an icon asks the program first.
        if (w->minimized && !SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) return 0;
        ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case SC_CLOSE:
        if (w->cls && (w->cls->style & CS_NOCLOSE)) return 0;
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_MOUSEMENU:
    case SC_KEYMENU:
        if (menu_hooks().track_menu) menu_hooks().track_menu(hwnd, wParam, lParam);
        return 0;
    case SC_MOVE:
    case SC_SIZE:
        core::fixme("moving and sizing from the keyboard (SC_MOVE/SC_SIZE)");
        return 0;
    default: return 0;
    }
}

LRESULT on_nclbuttondown(HWND hwnd, WPARAM hit, LPARAM lParam) {
    Window* w = window(hwnd);
    POINT pt = lparam_point(lParam);
    switch (static_cast<int>(hit)) {
    case HTCAPTION:
    case HTLEFT: case HTRIGHT: case HTTOP: case HTBOTTOM:
    case HTTOPLEFT: case HTTOPRIGHT: case HTBOTTOMLEFT: case HTBOTTOMRIGHT:
        if (w->maximized && hit == HTCAPTION) return 0;
        if (state().active != top_level_of(hwnd)) SetActiveWindow(hwnd);
        track_move_size(hwnd, static_cast<int>(hit), pt);
        return 0;
    case HTMINBUTTON: track_caption_button(hwnd, HTMINBUTTON, SC_MINIMIZE); return 0;
    case HTMAXBUTTON: track_caption_button(hwnd, HTMAXBUTTON, w->maximized ? SC_RESTORE : SC_MAXIMIZE); return 0;
    case HTVSCROLL:
    case HTHSCROLL: track_scroll_bar(hwnd, static_cast<int>(hit), pt); return 0;
    case HTSYSMENU:
    case HTMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + static_cast<WPARAM>(hit), lParam); return 0;
    default: return 0;
    }
}

LRESULT on_nclbuttondblclk(HWND hwnd, WPARAM hit, LPARAM lParam) {
    Window* w = window(hwnd);
    if (w->minimized) return SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    // A quick second press on a scroll bar scrolls again.
    if (hit == HTVSCROLL || hit == HTHSCROLL) {
        track_scroll_bar(hwnd, static_cast<int>(hit), lparam_point(lParam));
        return 0;
    }
    if (hit == HTSYSMENU) return SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        return SendMessage(hwnd, WM_SYSCOMMAND, w->maximized ? SC_RESTORE : SC_MAXIMIZE, 0);
    return 0;
}

LRESULT on_setcursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    // The parent has the first say, so a dialog can set the cursor over its controls.
    if ((w->style & WS_CHILD) && window(w->parent) && w->parent != state().desktop)
        if (SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    int hit = static_cast<INT16>(LOWORD(lParam));
    if (hit == HTERROR) {
        UINT msg = HIWORD(lParam);
        if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) MessageBeep(0);
        return FALSE;
    }
    if (hit == HTCLIENT) {
        if (w->cls && w->cls->cursor) SetCursor(w->cls->cursor);
        return FALSE;
    }
    SetCursor(system_cursor_for_hit(hit));
    return FALSE;
}

LRESULT on_erasebkgnd(HWND hwnd, HDC dc) {
    Window* w = window(hwnd);
    bool temporary = false;
    HBRUSH brush = class_brush(*w, &temporary);
    if (!brush) return 0;
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, brush);
    if (temporary) DeleteObject(brush);
    return 1;
}

}  // namespace

}  // namespace orv::user

using namespace orv::user;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName && reinterpret_cast<std::uintptr_t>(cs->lpszName) >= 0x10000) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        if (p) p->rgrc[0] = default_client_rect(*w, p->rgrc[0]);
        return 0;
    }
    case WM_NCHITTEST: return hit_test(*w, lparam_point(lParam));
    case WM_NCPAINT: paint_nonclient(hwnd); return 0;
    case WM_NCACTIVATE:
        w->active_caption = wParam != 0;
        w->flashed = false;
        if (w->minimized && is_top_level(*w)) {
            RECT t = icon_title_rect_screen(*w);
            invalidate_screen_area(t);
        } else {
            paint_nonclient(hwnd);
        }
        return TRUE;
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE && !HIWORD(lParam) && state().focus_requested == 0) SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        if ((w->style & WS_CHILD) && w->parent != state().desktop) {
            LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_SETTEXT: {
        auto text = reinterpret_cast<LPCSTR>(lParam);
        w->text = text ? text : "";
        if (w->minimized && is_top_level(*w))
            invalidate_screen_area(icon_title_rect_screen(*w));
        else if (has_caption(w->style))
            paint_nonclient(hwnd);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0) return 0;
        std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1u);
        std::memcpy(out, w->text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_QUERYOPEN: return TRUE;
    case WM_ERASEBKGND: return on_erasebkgnd(hwnd, static_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETREDRAW:
        // Switching painting back on does not repaint; the program invalidates afterwards.
        w->redraw = wParam != 0;
        return 0;
    case WM_SETCURSOR: return on_setcursor(hwnd, wParam, lParam);
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!wp) return 0;
        if (!(wp->flags & SWP_NOSIZE)) {
            int cw = w->client.right - w->client.left, ch = w->client.bottom - w->client.top;
            WPARAM kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
            SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(cw), static_cast<WORD>(ch)));
        }
        if ((w = window(hwnd)) && !(wp->flags & SWP_NOMOVE))
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
        return 0;
    }
    case WM_SYSCOMMAND: return on_syscommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN: return on_nclbuttondown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return on_nclbuttondblclk(hwnd, wParam, lParam);
    case WM_KEYDOWN:
        state().menu_key = 0;
        return 0;
    case WM_SYSKEYDOWN:
        // Alt or F10 alone arms the menu key; a repeat keeps it, any other key disarms it.
        if (wParam == VK_MENU || wParam == VK_F10) {
            if (!(lParam & (1 << 30))) state().menu_key = static_cast<WORD>(wParam);
            return 0;
        }
        state().menu_key = 0;
        if (wParam == VK_F4 && (lParam & (1 << 29))) {
            SendMessage(top_level_of(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        return 0;
    case WM_SYSKEYUP:
        // Releasing a lone Alt or F10 starts the keyboard menu: the bar's first title, or the
        // system menu of a window without a bar.
        if (wParam == state().menu_key && (wParam == VK_MENU || wParam == VK_F10)) {
            state().menu_key = 0;
            SendMessage(top_level_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        // Alt+character: the menu code looks for a mnemonic (Alt+Space opens the system menu).
        SendMessage(top_level_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_CTLCOLOR:
        SetTextColor(static_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(static_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        if (HIWORD(lParam) == 5 /* scroll bar */) return system_brush(COLOR_SCROLLBAR);
        return system_brush(COLOR_WINDOW);
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    default: return 0;
    }
}
