// DefWindowProc's answers about the window itself: creation, text, painting, position and
// activation.
#include <algorithm>
#include <cstring>

#include "user/defwnd_handlers.h"
#include "user/frame.h"
#include "user/paint.h"
#include "user/queue.h"
#include "win16/gdi.h"

namespace orv::user {

namespace {

// DefWindowProc's WM_CTLCOLOR brushes, made once per system colour.
HBRUSH system_brush(int index) {
    auto& s = state();
    auto& b = s.sys_brushes[static_cast<std::size_t>(index)];
    if (!b) b = CreateSolidBrush(GetSysColor(index));
    return b;
}

} // namespace

// The title comes from the CREATESTRUCT; a resource id in its place (a value below 0x10000) is
// no text.
LRESULT default_nccreate(Window& w, LPARAM create_struct) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(create_struct);
    if (cs && cs->lpszName && reinterpret_cast<std::uintptr_t>(cs->lpszName) >= 0x10000)
        w.text = cs->lpszName;
    return TRUE;
}

LRESULT default_nccalcsize(Window& w, LPARAM params) {
    auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(params);
    if (p) p->rgrc[0] = default_client_rect(w, p->rgrc[0]);
    return 0;
}

// The caption shows the new state at once; an icon's title is redrawn by the desktop.
LRESULT default_ncactivate(Window& w, WPARAM active) {
    w.active_caption = active != 0;
    w.flashed = false;
    if (w.minimized && is_top_level(w))
        invalidate_screen_area(icon_title_rect_screen(w));
    else
        paint_nonclient(w.hwnd);
    return TRUE;
}

LRESULT default_settext(Window& w, LPARAM text) {
    auto chars = reinterpret_cast<LPCSTR>(text);
    w.text = chars ? chars : "";
    if (w.minimized && is_top_level(w))
        invalidate_screen_area(icon_title_rect_screen(w));
    else if (has_caption(w.style))
        paint_nonclient(w.hwnd);
    return TRUE;
}

// Copies at most size - 1 characters and a terminating zero; returns the characters copied.
LRESULT default_gettext(const Window& w, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    std::size_t n = std::min<std::size_t>(w.text.size(), size - 1u);
    std::memcpy(out, w.text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Fills the client area with the class brush; 0 (not erased) for a class without one.
LRESULT default_erasebkgnd(Window& w, HDC dc) {
    bool temporary = false;
    HBRUSH brush = class_brush(w, &temporary);
    if (!brush) return 0;
    RECT r;
    GetClientRect(w.hwnd, &r);
    FillRect(dc, &r, brush);
    if (temporary) DeleteObject(brush);
    return 1;
}

// Validates (and erases) the update region, so the WM_PAINT stops coming.
LRESULT default_paint(Window& w) {
    PAINTSTRUCT ps;
    BeginPaint(w.hwnd, &ps);
    EndPaint(w.hwnd, &ps);
    return 0;
}

// Switching painting back on does not repaint; the program invalidates afterwards.
LRESULT default_setredraw(Window& w, WPARAM on) {
    w.redraw = on != 0;
    return 0;
}

LRESULT default_ctlcolor(HDC dc, WORD kind) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    if (kind == 5 /* scroll bar */) return system_brush(COLOR_SCROLLBAR);
    return system_brush(COLOR_WINDOW);
}

// WM_SIZE (with the kind of size) and WM_MOVE (the client area's origin) after a change.
LRESULT default_windowposchanged(Window& w, LPARAM windowpos) {
    auto* wp = reinterpret_cast<WINDOWPOS*>(windowpos);
    if (!wp) return 0;
    HWND hwnd = w.hwnd;
    if (!(wp->flags & SWP_NOSIZE)) {
        int cw = w.client.right - w.client.left, ch = w.client.bottom - w.client.top;
        WPARAM kind = w.minimized ? SIZE_MINIMIZED : w.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(cw), static_cast<WORD>(ch)));
    }
    Window* now = window(hwnd);
    if (now && !(wp->flags & SWP_NOMOVE))
        SendMessage(hwnd, WM_MOVE, 0,
                    MAKELPARAM(static_cast<WORD>(now->client.left), static_cast<WORD>(now->client.top)));
    return 0;
}

// An activated window takes the focus, unless it is minimized (HIWORD) or SetFocus is the
// reason it was activated.
LRESULT default_activate(Window& w, WPARAM how, LPARAM lParam) {
    if (how != WA_INACTIVE && !HIWORD(lParam) && state().focus_requested == 0) SetFocus(w.hwnd);
    return 0;
}

// A child asks its parent first, so a dialog decides for its controls.
LRESULT default_mouseactivate(Window& w, WPARAM top_level, LPARAM lParam) {
    if ((w.style & WS_CHILD) && w.parent != state().desktop) {
        LRESULT r = SendMessage(w.parent, WM_MOUSEACTIVATE, top_level, lParam);
        if (r) return r;
    }
    return MA_ACTIVATE;
}

LRESULT default_setcursor(Window& w, WPARAM over, LPARAM lParam) {
    // The parent has the first say, so a dialog can set the cursor over its controls.
    if ((w.style & WS_CHILD) && window(w.parent) && w.parent != state().desktop)
        if (SendMessage(w.parent, WM_SETCURSOR, over, lParam)) return TRUE;
    int hit = static_cast<INT16>(LOWORD(lParam));
    if (hit == HTERROR) {
        UINT msg = HIWORD(lParam);
        if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) MessageBeep(0);
        return FALSE;
    }
    if (hit == HTCLIENT) {
        if (w.cls && w.cls->cursor) SetCursor(w.cls->cursor);
        return FALSE;
    }
    SetCursor(system_cursor_for_hit(hit));
    return FALSE;
}

LRESULT default_cancelmode(Window& w) {
    if (GetCapture() == w.hwnd) ReleaseCapture();
    return 0;
}

} // namespace orv::user
