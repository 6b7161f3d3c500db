// SetScrollRange and friends for windows' own scroll bars. A range of 0 to 0 hides the bar: the
// style bit goes and the frame is recomputed, which changes the client size (and sends WM_SIZE).
#include "controls/window_scroll.h"

#include <algorithm>
#include <array>

#include "controls/state.h"
#include "win16/controls.h"

namespace orv::controls {

namespace {

// Per window, a pair of ranges: index 0 is the horizontal bar and index 1 the vertical.
auto& ranges() { return state().window_scrolls; }

DWORD bar_style(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

}  // namespace

void show_window_bar(HWND hwnd, int bar, bool show) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    bool shown = style & bar_style(bar);
    // Nothing happens when the bar is already in the wanted state, so no frame recomputation
    // occurs.
    if (shown == show) return;
    style = show ? (style | bar_style(bar)) : (style & ~bar_style(bar));
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}


ScrollRange& window_scroll(HWND hwnd, int bar) {
    // operator[] adds a default-constructed entry for a window not yet seen, so even a read
    // creates one; forget_window_scroll removes it.
    return ranges()[hwnd][bar == SB_VERT ? 1 : 0];
}

void forget_window_scroll(HWND hwnd) { ranges().erase(hwnd); }

bool scroll_bar_click(HWND hwnd, WPARAM hit, LPARAM screen_point) {
    // Hits outside the two bars return false so the caller handles them.
    if (hit != HTVSCROLL && hit != HTHSCROLL) return false;
    bool vertical = hit == HTVSCROLL;
    // Coordinates are sign-extended from 16 bits so that negative screen positions survive.
    POINT p{static_cast<INT16>(LOWORD(screen_point)), static_cast<INT16>(HIWORD(screen_point))};
    ScreenToClient(hwnd, &p);
    RECT rc;
    GetClientRect(hwnd, &rc);
    int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    int at = vertical ? p.y : p.x, length = vertical ? rc.bottom : rc.right;
    auto& r = window_scroll(hwnd, vertical ? SB_VERT : SB_HORZ);
    WPARAM code;
    if (at < arrow) {
        code = SB_LINEUP;
    } else if (at >= length - arrow) {
        code = SB_LINEDOWN;
    } else {
        // The thumb sits in proportion to the position within the range.
        int span = std::max(1, r.max - r.min);
        // Example: length 200, arrow 16, range 0–100, pos 50 gives thumb 16 + 152·50/100 = 92. A
        // click at 80 pages up, one at 100 falls on the thumb, and one at 120 pages down. span is
        // at least 1, so a 0–0 range doesn't divide by zero.
        int thumb = arrow + (length - 3 * arrow) * (r.pos - r.min) / span;
        code = at < thumb ? SB_PAGEUP : at >= thumb + arrow ? SB_PAGEDOWN : SB_ENDSCROLL;
    }
    UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(hwnd, msg, code, MAKELPARAM(static_cast<WORD>(r.pos), 0));
    // A scrolling click is followed by SB_ENDSCROLL, as on release; a click on the thumb sends
    // only that one message.
    if (code != SB_ENDSCROLL) SendMessage(hwnd, msg, SB_ENDSCROLL, 0);
    return true;
}

}  // namespace orv::controls

using orv::controls::window_scroll;

void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    if (!IsWindow(hwnd)) return;
    if (bar == SB_CTL) {
        // A scroll-bar control keeps its own range, so the request goes to it as a message.
        SendMessage(hwnd, SBM_SETRANGE, static_cast<WPARAM>(redraw), MAKELPARAM(min, max));
        return;
    }
    // SB_BOTH matches both passes; any other value matches only its own bar.
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != b && bar != SB_BOTH) continue;
        auto& r = window_scroll(hwnd, b);
        r.set = true;
        r.min = min;
        r.max = max;
        // Clamps the old position into the new range whichever order the ends are given; min 10,
        // max 0 and pos 20 give 10.
        r.pos = std::clamp(r.pos, std::min(min, max), std::max(min, max));
        orv::controls::show_window_bar(hwnd, b, !(min == 0 && max == 0));
        if (redraw) SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    int lo = 0, hi = 0;
    if (bar == SB_CTL) {
        LRESULT r = SendMessage(hwnd, SBM_GETRANGE, 0, 0);
        // Both ends are sign-extended from the 16-bit halves of the reply.
        lo = static_cast<INT16>(LOWORD(r));
        hi = static_cast<INT16>(HIWORD(r));
    } else if (IsWindow(hwnd) && (bar == SB_HORZ || bar == SB_VERT)) {
        auto& r = window_scroll(hwnd, bar);
        lo = r.min;
        hi = r.max;
    }
    // Null out-pointers are skipped; an invalid window or bar yields 0 and 0.
    if (min) *min = lo;
    if (max) *max = hi;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
    if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    auto& r = window_scroll(hwnd, bar);
    int old = r.pos;
    // The previous position is returned even when the new one is clamped; redraw happens only when
    // the position actually changed.
    r.pos = std::clamp(pos, std::min(r.min, r.max), std::max(r.min, r.max));
    if (redraw && r.pos != old)
        SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    return window_scroll(hwnd, bar).pos;
}
