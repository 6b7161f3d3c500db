// The "ScrollBar" class: a bar of its own (SBS_HORZ or SBS_VERT). It keeps a range and a
// position, and tells its parent what the user did through WM_HSCROLL / WM_VSCROLL with the
// code in wParam, the thumb position in the low word and the bar in the high word of lParam.
// The parent moves the thumb (SetScrollPos with SB_CTL). A held arrow or page area repeats as
// windows' own bars do: after 400 ms, then every 50 ms, while the pointer stays on it.
#include <algorithm>

#include "controls/common.h"
#include "controls/procs.h"
#include "controls/state.h"
#include "user/frame_draw.h"

namespace orv::controls {

namespace {

// The timer of a held arrow or page area: an id programs do not use, on the session clock.
constexpr UINT kRepeatTimer = 0xFFFE;
constexpr UINT kRepeatDelayMs = 400;
constexpr UINT kRepeatRateMs = 50;

struct ScrollBarState : ControlState {
    int min = 0;
    int max = 100;
    int pos = 0;
    bool dragging = false;
    int drag_pos = 0;
    bool focused = false;
    bool holding = false; // an arrow or page area is held down
    WPARAM held_code = 0; // what it sends
};

bool vertical(HWND hwnd) {
    return GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT;
}

// Length of the bar along its direction, and the size of an arrow button (the bar's thickness).
void geometry(HWND hwnd, int* length, int* arrow) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    *length = vertical(hwnd) ? rc.bottom : rc.right;
    *arrow = std::min(vertical(hwnd) ? rc.right : rc.bottom, *length / 2);
}

// Where the thumb starts along the bar.
int thumb_at(HWND hwnd, const ScrollBarState& st, int pos) {
    int length, arrow;
    geometry(hwnd, &length, &arrow);
    int track = std::max(0, length - 3 * arrow);
    int span = std::max(1, st.max - st.min);
    return arrow + track * (std::clamp(pos, st.min, st.max) - st.min) / span;
}

void tell_parent(HWND hwnd, WPARAM code, int pos) {
    SendMessage(GetParent(hwnd), vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELPARAM(static_cast<WORD>(pos), hwnd));
}

RECT oriented(HWND hwnd, int from, int to) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return vertical(hwnd) ? RECT{0, from, rc.right, to} : RECT{from, 0, to, rc.bottom};
}

// The bar in the look of windows' own bars: a black outline, arrow buttons with their triangles
// and a black line towards the track, and the thumb between two black lines.
void paint(HWND hwnd, ScrollBarState& st, HDC dc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH track = ctlcolor_brush(hwnd, dc, CTLCOLOR_SCROLLBAR);
    FillRect(dc, &rc, track);
    int length, arrow;
    geometry(hwnd, &length, &arrow);
    bool v = vertical(hwnd), enabled = IsWindowEnabled(hwnd);
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    user::frame_rect(dc, rc, black);
    // A part from `from` to `to` along the bar, inside the outline across it.
    auto part = [&](int from, int to) {
        RECT r = oriented(hwnd, from, to);
        return v ? RECT{r.left + 1, r.top, r.right - 1, r.bottom}
                 : RECT{r.left, r.top + 1, r.right, r.bottom - 1};
    };
    user::arrow_button(dc, part(1, arrow - 1), v ? user::ArrowDir::Up : user::ArrowDir::Left, false, enabled);
    user::fill(dc, part(arrow - 1, arrow), black);
    user::arrow_button(dc, part(length - arrow + 1, length - 1),
                       v ? user::ArrowDir::Down : user::ArrowDir::Right, false, enabled);
    user::fill(dc, part(length - arrow, length - arrow + 1), black);
    if (st.max > st.min && enabled && length >= 3 * arrow) {
        int t = thumb_at(hwnd, st, st.dragging ? st.drag_pos : st.pos);
        user::fill(dc, part(t, t + 1), black);
        user::fill(dc, part(t + arrow - 1, t + arrow), black);
        user::raised_box(dc, part(t + 1, t + arrow - 1));
    }
    if (st.focused) {
        RECT f{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
        DrawFocusRect(dc, &f);
    }
}

// What a press `at` pixels along the bar does: an arrow's or page area's code, or SB_THUMBTRACK on
// the thumb.
WPARAM code_at(HWND hwnd, const ScrollBarState& st, int at) {
    int length, arrow;
    geometry(hwnd, &length, &arrow);
    int thumb = thumb_at(hwnd, st, st.pos);
    if (at >= thumb && at < thumb + arrow && st.max > st.min && at >= arrow && at < length - arrow)
        return SB_THUMBTRACK;
    return at < arrow ? SB_LINEUP : at >= length - arrow ? SB_LINEDOWN : at < thumb ? SB_PAGEUP : SB_PAGEDOWN;
}

int along(HWND hwnd, LPARAM lParam) {
    return vertical(hwnd) ? static_cast<INT16>(HIWORD(lParam)) : static_cast<INT16>(LOWORD(lParam));
}

LRESULT on_button_down(HWND hwnd, ScrollBarState& st, LPARAM lParam) {
    WPARAM code = code_at(hwnd, st, along(hwnd, lParam));
    SetCapture(hwnd);
    if (code == SB_THUMBTRACK) {
        st.dragging = true;
        st.drag_pos = st.pos;
        return 0;
    }
    st.holding = true;
    st.held_code = code;
    tell_parent(hwnd, code, st.pos);
    if (IsWindow(hwnd)) SetTimer(hwnd, kRepeatTimer, kRepeatDelayMs, nullptr);
    return 0;
}

// The held part sends its code again while the pointer is on it; a page area stops once the
// thumb has come under the pointer.
LRESULT on_repeat(HWND hwnd, ScrollBarState& st) {
    if (!st.holding) return 0;
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool inside = p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
    if (inside && code_at(hwnd, st, vertical(hwnd) ? p.y : p.x) == st.held_code)
        tell_parent(hwnd, st.held_code, st.pos);
    if (IsWindow(hwnd) && st.holding) SetTimer(hwnd, kRepeatTimer, kRepeatRateMs, nullptr);
    return 0;
}

LRESULT on_button_up(HWND hwnd, ScrollBarState& st) {
    if (st.holding) {
        st.holding = false;
        KillTimer(hwnd, kRepeatTimer);
        if (GetCapture() == hwnd) ReleaseCapture();
        tell_parent(hwnd, SB_ENDSCROLL, st.pos);
        return 0;
    }
    if (!st.dragging) return 0;
    st.dragging = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    tell_parent(hwnd, SB_THUMBPOSITION, st.drag_pos);
    tell_parent(hwnd, SB_ENDSCROLL, st.pos);
    return 0;
}

int pos_from(HWND hwnd, const ScrollBarState& st, LPARAM lParam) {
    int at = along(hwnd, lParam);
    int length, arrow;
    geometry(hwnd, &length, &arrow);
    int track = std::max(1, length - 3 * arrow);
    int offset = std::clamp(at - arrow - arrow / 2, 0, track);
    return st.min + (st.max - st.min) * offset / track;
}

LRESULT on_key(HWND hwnd, ScrollBarState& st, WPARAM key) {
    WPARAM code;
    switch (key) {
        case VK_UP:
        case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: return 0;
    }
    tell_parent(hwnd, code, st.pos);
    tell_parent(hwnd, SB_ENDSCROLL, st.pos);
    return 0;
}

} // namespace

LRESULT scrollbar_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) attach_state<ScrollBarState>(hwnd);
    auto* st = state_of<ScrollBarState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_NCDESTROY: {
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            detach_state(hwnd);
            return r;
        }
        case SBM_SETPOS: {
            int old = st->pos;
            st->pos = std::clamp(static_cast<int>(static_cast<INT16>(wParam)), std::min(st->min, st->max),
                                 std::max(st->min, st->max));
            if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
            return old;
        }
        case SBM_GETPOS: return st->pos;
        case SBM_SETRANGE:
            st->min = static_cast<INT16>(LOWORD(lParam));
            st->max = static_cast<INT16>(HIWORD(lParam));
            st->pos = std::clamp(st->pos, std::min(st->min, st->max), std::max(st->min, st->max));
            if (wParam) InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case SBM_GETRANGE: return MAKELRESULT(static_cast<WORD>(st->min), static_cast<WORD>(st->max));
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            paint(hwnd, *st, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return on_button_down(hwnd, *st, lParam);
        case WM_MOUSEMOVE:
            if (!st->dragging) return 0;
            st->drag_pos = pos_from(hwnd, *st, lParam);
            tell_parent(hwnd, SB_THUMBTRACK, st->drag_pos);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_LBUTTONUP:
        case WM_CANCELMODE: return on_button_up(hwnd, *st);
        case WM_TIMER: return wParam == kRepeatTimer ? on_repeat(hwnd, *st) : 0;
        case WM_KEYDOWN: return on_key(hwnd, *st, wParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            st->focused = msg == WM_SETFOCUS;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_GETDLGCODE: return kDlgcWantArrows;
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace orv::controls
