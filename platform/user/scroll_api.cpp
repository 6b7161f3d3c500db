// SetScrollRange and friends. Windows' own bars (SB_HORZ, SB_VERT) keep their range in the window
// record; SB_CTL forwards to a "ScrollBar" control. A range of 0 to 0 hides a window's bar: the
// style bit goes and the frame is recomputed, which changes the client size (and sends WM_SIZE).
// A non-empty range shows the bar again.
#include <algorithm>

#include "user/scroll_bars.h"
#include "win16/controls.h"

namespace orv::user {

namespace {

DWORD bar_style(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

ScrollBarInfo* info_of(HWND hwnd, int bar) {
    Window* w = window(hwnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
    return &w->scroll[bar == SB_VERT ? 1 : 0];
}

void recompute_frame(HWND hwnd) {
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Adds or removes the bar's style bit; true when it changed (the frame has then been recomputed).
bool show_bar(HWND hwnd, int bar, bool show) {
    Window* w = window(hwnd);
    bool shown = w->style & bar_style(bar);
    if (shown == show) return false;
    w->style = show ? (w->style | bar_style(bar)) : (w->style & ~bar_style(bar));
    recompute_frame(hwnd);
    return true;
}

} // namespace

} // namespace orv::user

using namespace orv::user;

void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    if (!IsWindow(hwnd)) return;
    if (bar == SB_CTL) {
        SendMessage(hwnd, SBM_SETRANGE, static_cast<WPARAM>(redraw), MAKELPARAM(min, max));
        return;
    }
    bool changed = false, frame = false;
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != b && bar != SB_BOTH) continue;
        ScrollBarInfo* info = info_of(hwnd, b);
        if (!info) return;
        int pos = std::clamp(info->pos, std::min(min, max), std::max(min, max));
        changed |= info->min != min || info->max != max || info->pos != pos;
        info->min = min;
        info->max = max;
        info->pos = pos;
        frame |= show_bar(hwnd, b, !(min == 0 && max == 0));
    }
    if (redraw && changed && !frame) redraw_scroll_bars(hwnd);
}

void GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
    int lo = 0, hi = 0;
    if (bar == SB_CTL) {
        LRESULT r = SendMessage(hwnd, SBM_GETRANGE, 0, 0);
        lo = static_cast<INT16>(LOWORD(r));
        hi = static_cast<INT16>(HIWORD(r));
    } else if (ScrollBarInfo* info = info_of(hwnd, bar)) {
        lo = info->min;
        hi = info->max;
    }
    if (min) *min = lo;
    if (max) *max = hi;
}

// Returns the previous position; the thumb moves at once when `redraw` is set.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
    ScrollBarInfo* info = info_of(hwnd, bar);
    if (!info) return 0;
    int old = info->pos;
    info->pos = std::clamp(pos, std::min(info->min, info->max), std::max(info->min, info->max));
    if (redraw && info->pos != old) redraw_scroll_bars(hwnd);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    ScrollBarInfo* info = info_of(hwnd, bar);
    return info ? info->pos : 0;
}
