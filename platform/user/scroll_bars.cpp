// Windows' own scroll bars: layout, drawing and the mouse loop.
//
// A bar is a black line against the client area, an arrow button at each end, the track in the
// scroll-bar colour and a square thumb placed in proportion to the position within the range.
// The program moves the thumb (SetScrollPos) in answer to WM_HSCROLL / WM_VSCROLL; only while the
// user drags it does the bar draw the thumb where the pointer puts it.
#include "user/scroll_bars.h"

#include <algorithm>

#include "user/frame.h"
#include "user/frame_draw.h"
#include "user/paint.h"
#include "user/queue.h"
#include "win16/controls.h"
#include "win16/gdi.h"

namespace orv::user {

namespace {

int index_of(int bar) {
    return bar == SB_VERT ? 1 : 0;
}

// The timer of a held arrow or page area, on the bar's own window: an id programs do not use.
constexpr UINT kRepeatTimer = 0xFFFE;
constexpr UINT kRepeatDelayMs = 400;
constexpr UINT kRepeatRateMs = 50;

// The part of the bar at `at` pixels from its start.
enum class Part { LineUp, LineDown, PageUp, PageDown, Thumb };

Part part_at(const BarLayout& l, int at) {
    if (at < l.arrow) return Part::LineUp;
    if (at >= l.length - l.arrow) return Part::LineDown;
    if (l.has_thumb) {
        if (at < l.thumb) return Part::PageUp;
        if (at >= l.thumb + l.arrow) return Part::PageDown;
        return Part::Thumb;
    }
    return at < l.length / 2 ? Part::PageUp : Part::PageDown;
}

// Distance of a screen point from the bar's start.
int along(const Window& w, const BarLayout& l, POINT screen) {
    RECT wr = window_rect_screen(w);
    return l.vertical ? screen.y - wr.top - l.start : screen.x - wr.left - l.start;
}

bool over_bar(const Window& w, const BarLayout& l, POINT screen) {
    RECT wr = window_rect_screen(w);
    int x = screen.x - wr.left, y = screen.y - wr.top;
    return x >= l.bar.left && x < l.bar.right && y >= l.bar.top && y < l.bar.bottom;
}

// A rectangle across the bar from `from` to `to` along it (offsets from the start).
RECT across(const BarLayout& l, int from, int to, int inset_lo, int inset_hi) {
    if (l.vertical) return RECT{l.bar.left + inset_lo, l.start + from, l.bar.right - inset_hi, l.start + to};
    return RECT{l.start + from, l.bar.top + inset_lo, l.start + to, l.bar.bottom - inset_hi};
}

void draw_bar(HDC dc, const Window& w, const BarLayout& l) {
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    // The line against the client area always; the far line only when no frame draws it.
    bool framed = frame_width(frame_kind(w.style, w.exstyle)) > 0;
    int far_line = framed ? 0 : 1;
    if (l.vertical) {
        fill(dc, RECT{l.bar.left, l.bar.top, l.bar.left + 1, l.bar.bottom}, black);
        if (far_line) fill(dc, RECT{l.bar.right - 1, l.bar.top, l.bar.right, l.bar.bottom}, black);
    } else {
        fill(dc, RECT{l.bar.left, l.bar.top, l.bar.right, l.bar.top + 1}, black);
        if (far_line) fill(dc, RECT{l.bar.left, l.bar.bottom - 1, l.bar.right, l.bar.bottom}, black);
    }
    bool enabled = !(w.style & WS_DISABLED);
    ArrowDir lo = l.vertical ? ArrowDir::Up : ArrowDir::Left;
    ArrowDir hi = l.vertical ? ArrowDir::Down : ArrowDir::Right;
    // Each arrow button ends in a black line towards the track.
    int pressed = w.scroll[l.vertical ? 1 : 0].pressed_arrow;
    arrow_button(dc, across(l, 0, l.arrow - 1, 1, far_line), lo, pressed == 1, enabled);
    fill(dc, across(l, l.arrow - 1, l.arrow, 1, far_line), black);
    arrow_button(dc, across(l, l.length - l.arrow + 1, l.length, 1, far_line), hi, pressed == 2, enabled);
    fill(dc, across(l, l.length - l.arrow, l.length - l.arrow + 1, 1, far_line), black);
    fill(dc, across(l, l.arrow, l.length - l.arrow, 1, far_line), GetSysColor(COLOR_SCROLLBAR));
    if (!l.has_thumb || !enabled) return;
    fill(dc, across(l, l.thumb, l.thumb + 1, 1, far_line), black);
    fill(dc, across(l, l.thumb + l.arrow - 1, l.thumb + l.arrow, 1, far_line), black);
    raised_box(dc, across(l, l.thumb + 1, l.thumb + l.arrow - 1, 1, far_line));
}

void send_scroll(HWND hwnd, bool vertical, WPARAM code, int pos) {
    SendMessage(hwnd, vertical ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(static_cast<WORD>(pos), 0));
}

bool is_mouse(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONDBLCLK);
}

} // namespace

bool bar_layout(const Window& w, int bar, BarLayout* out) {
    bool vertical = bar == SB_VERT;
    if (!(w.style & (vertical ? WS_VSCROLL : WS_HSCROLL))) return false;
    BarLayout l;
    l.vertical = vertical;
    int f = frame_width(frame_kind(w.style, w.exstyle));
    int thickness = kScrollBar - (f ? kBorder : 0);
    RECT c{w.client.left - w.rect.left, w.client.top - w.rect.top, w.client.right - w.rect.left,
           w.client.bottom - w.rect.top};
    if (vertical) {
        l.bar = RECT{c.right, c.top, c.right + thickness, c.bottom};
        l.start = c.top;
        l.length = c.bottom - c.top;
    } else {
        l.bar = RECT{c.left, c.bottom, c.right, c.bottom + thickness};
        l.start = c.left;
        l.length = c.right - c.left;
    }
    l.arrow = std::min(kScrollBar - 1, l.length / 2);
    const ScrollBarInfo& info = w.scroll[static_cast<std::size_t>(index_of(bar))];
    int track = l.length - 2 * l.arrow;
    l.has_thumb = info.max > info.min && track >= l.arrow;
    if (l.has_thumb) l.thumb = thumb_offset(l, info, info.tracking ? info.track_pos : info.pos);
    *out = l;
    return true;
}

int thumb_offset(const BarLayout& l, const ScrollBarInfo& info, int pos) {
    int room = std::max(0, l.length - 3 * l.arrow); // where the thumb's first pixel may go
    int span = info.max - info.min;
    if (span <= 0) return l.arrow;
    pos = std::clamp(pos, info.min, info.max);
    return l.arrow + static_cast<int>(static_cast<long long>(room) * (pos - info.min) / span);
}

int position_for_offset(const BarLayout& l, const ScrollBarInfo& info, int offset) {
    int room = std::max(1, l.length - 3 * l.arrow);
    int span = info.max - info.min;
    if (span <= 0) return info.min;
    int at = std::clamp(offset - l.arrow, 0, room);
    // Round to the nearest position, so the thumb lands where it was let go.
    return info.min + static_cast<int>((static_cast<long long>(at) * span + room / 2) / room);
}

void draw_scroll_bars(HDC dc, const Window& w) {
    BarLayout v, h;
    bool has_v = bar_layout(w, SB_VERT, &v), has_h = bar_layout(w, SB_HORZ, &h);
    if (has_v) draw_bar(dc, w, v);
    if (has_h) draw_bar(dc, w, h);
    if (has_v && has_h) scroll_corner(dc, RECT{v.bar.left, h.bar.top, v.bar.right, h.bar.bottom});
}

void redraw_scroll_bars(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || !paintable(*w) || w->minimized || !(w->style & (WS_VSCROLL | WS_HSCROLL))) return;
    HDC dc = make_window_dc(hwnd, false, nullptr);
    draw_scroll_bars(dc, *w);
    DeleteDC(dc);
}

void redraw_scroll_bars_later(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || !(w->style & (WS_VSCROLL | WS_HSCROLL))) return;
    w->needs_ncpaint = true;
    w->needs_paint = true;
}

void track_scroll_bar(HWND hwnd, int hit, POINT screen) {
    Window* w = window(hwnd);
    int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
    BarLayout l;
    if (!w || !bar_layout(*w, bar, &l) || (w->style & WS_DISABLED)) return;
    auto info = [&]() -> ScrollBarInfo& {
        return window(hwnd)->scroll[static_cast<std::size_t>(index_of(bar))];
    };
    int at = along(*w, l, screen);
    Part part = part_at(l, at);
    int grab = at - l.thumb;
    if (part == Part::Thumb) {
        info().tracking = true;
        info().track_pos = info().pos;
    }
    WPARAM code = part == Part::LineUp     ? SB_LINEUP
                  : part == Part::LineDown ? SB_LINEDOWN
                  : part == Part::PageUp   ? SB_PAGEUP
                                           : SB_PAGEDOWN;
    bool repeating = false;
    // An arrow looks pushed in while it is held with the pointer on it.
    int arrow = part == Part::LineUp ? 1 : part == Part::LineDown ? 2 : 0;
    auto show_pressed = [&](bool on) {
        int want = on ? arrow : 0;
        if (info().pressed_arrow == want) return;
        info().pressed_arrow = want;
        redraw_scroll_bars(hwnd);
    };
    show_pressed(true);
    if (part != Part::Thumb) {
        send_scroll(hwnd, l.vertical, code, info().pos);
        if (!window(hwnd)) return;
        // Held down, the arrow or page area repeats: first after a pause, then steadily.
        repeating = SetTimer(hwnd, kRepeatTimer, kRepeatDelayMs, nullptr) != 0;
    }
    SetCapture(hwnd);
    MSG msg;
    bool done = false;
    while (!done && next_tracking_message(&msg, &done)) {
        if (!window(hwnd)) return;
        if (repeating && msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kRepeatTimer) {
            // Only while the pointer stays on the part first pressed (a page area ends where the
            // thumb has come to the pointer).
            POINT p;
            GetCursorPos(&p);
            BarLayout now;
            if (bar_layout(*window(hwnd), bar, &now) && over_bar(*window(hwnd), now, p) &&
                part_at(now, along(*window(hwnd), now, p)) == part) {
                send_scroll(hwnd, now.vertical, code, info().pos);
                if (!window(hwnd)) return;
            }
            SetTimer(hwnd, kRepeatTimer, kRepeatRateMs, nullptr);
            continue;
        }
        if (!is_mouse(msg.message)) {
            if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) DispatchMessage(&msg);
            continue;
        }
        if (arrow && bar_layout(*window(hwnd), bar, &l))
            show_pressed(over_bar(*window(hwnd), l, msg.pt) &&
                         part_at(l, along(*window(hwnd), l, msg.pt)) == part && msg.message != WM_LBUTTONUP &&
                         msg.message != WM_NCLBUTTONUP);
        if (part == Part::Thumb && bar_layout(*window(hwnd), bar, &l)) {
            int pos = position_for_offset(l, info(), along(*window(hwnd), l, msg.pt) - grab);
            if (pos != info().track_pos) {
                info().track_pos = pos;
                redraw_scroll_bars(hwnd);
                send_scroll(hwnd, l.vertical, SB_THUMBTRACK, pos);
                if (!window(hwnd)) return;
            }
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) break;
    }
    if (repeating && window(hwnd)) KillTimer(hwnd, kRepeatTimer);
    if (window(hwnd)) show_pressed(false);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!window(hwnd)) return;
    if (part == Part::Thumb) {
        int pos = info().track_pos;
        info().tracking = false;
        send_scroll(hwnd, l.vertical, SB_THUMBPOSITION, pos);
        if (!window(hwnd)) return;
        redraw_scroll_bars(hwnd);
    }
    send_scroll(hwnd, l.vertical, SB_ENDSCROLL, info().pos);
}

} // namespace orv::user
