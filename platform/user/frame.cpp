// Frame, caption and icon geometry.
#include <algorithm>

#include "user/frame.h"
#include "user/queue.h"

namespace orv::user {

// Order decides overlapping bits: a sizing frame wins over a dialog frame, and a dialog frame over
// a plain border. Since WS_CAPTION is WS_BORDER together with WS_DLGFRAME, a captioned window
// without WS_THICKFRAME or WS_EX_DLGMODALFRAME comes out as Border.
FrameKind frame_kind(DWORD style, DWORD exstyle) {
    if (style & WS_THICKFRAME) return FrameKind::Sizing;
    if ((exstyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME) return FrameKind::Dialog;
    if (style & WS_BORDER) return FrameKind::Border;
    return FrameKind::None;
}

int frame_width(FrameKind kind) {
    switch (kind) {
        case FrameKind::None: return 0;
        case FrameKind::Border: return kBorder;
        case FrameKind::Dialog: return kDlgFrame;
        case FrameKind::Sizing: return kFrame;
    }
    return 0;
}

bool has_caption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

bool has_menu_bar(const Window& w) {
    return is_top_level(w) && !(w.style & WS_CHILD) && w.menu != 0;
}

RECT default_client_rect(const Window& w, const RECT& r) {
    RECT c = r;
    int f = frame_width(frame_kind(w.style, w.exstyle));
    c.left += f;
    c.right -= f;
    c.top += f;
    c.bottom -= f;
    // Puts the client edge just below the caption bar, which starts f - kBorder pixels down.
    // Sizing frame (f = 4): the top moves 20 - 4 + 3 = 19 beyond the frame, so the client starts
    // at 23, where caption_rect's bar ends. Border (f = 1): 19 more, so it starts at 20.
    if (has_caption(w.style)) c.top += kCaption - f + (f ? f - kBorder : 0);
    // The menu bar plus the one-pixel line below it.
    if (has_menu_bar(w)) c.top += kMenuBar + 1;
    // With a frame, the scroll bar's outer line lies on the frame's inner line, so it takes one
    // pixel less: 16 with any frame, 17 without.
    if (w.style & WS_VSCROLL) c.right -= kScrollBar - (f ? kBorder : 0);
    if (w.style & WS_HSCROLL) c.bottom -= kScrollBar - (f ? kBorder : 0);
    // Clamped so that a window too small for its furniture gets an empty client rectangle rather
    // than an inverted one.
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

// Starts WM_NCCALCSIZE from the window rectangle and keeps whatever the handler leaves in rgrc[0].
// The window is looked up again after the send because the handler may have destroyed it.
void recalc_client(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w) return;
    NCCALCSIZE_PARAMS p;
    p.rgrc[0] = w->rect;
    send_message(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p));
    w = window(hwnd);
    if (w) w->client = p.rgrc[0];
}

// A maximized window's frame hangs just off the screen on every side. On a 640 x 480 screen with a
// sizing frame, the maximum is 648 x 488 at (-4, -4). The smallest tracking height is one caption
// plus both frames: 20 + 8 = 28.
MINMAXINFO default_minmax(const Window& w) {
    auto& s = state();
    MINMAXINFO m;
    int f = frame_width(frame_kind(w.style, w.exstyle));
    m.ptMaxSize = POINT{s.screen_width + 2 * f, s.screen_height + 2 * f};
    m.ptMaxPosition = POINT{-f, -f};
    m.ptMinTrackSize = POINT{100, kCaption + 2 * f};
    m.ptMaxTrackSize = POINT{s.screen_width + 2 * f, s.screen_height + 2 * f};
    return m;
}

void send_size_and_move(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w) return;
    // Minimized wins over maximized. Both client sizes are cut to 16 bits for the LPARAM.
    WPARAM kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    int cw = w->client.right - w->client.left, ch = w->client.bottom - w->client.top;
    send_message(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(cw), static_cast<WORD>(ch)));
    // The WM_SIZE handler may have destroyed the window, so WM_MOVE is sent only if it still
    // exists.
    w = window(hwnd);
    if (!w) return;
    // WM_MOVE carries the client origin in the parent's client coordinates.
    send_message(hwnd, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
}

RECT caption_rect(const Window& w) {
    if (!has_caption(w.style)) return RECT{};
    int f = frame_width(frame_kind(w.style, w.exstyle));
    int width = w.rect.right - w.rect.left;
    int inset = f ? f - kBorder : 0;
    // A sizing window 200 pixels wide gives {3, 3, 197, 23}: the bar sits inside the frame's outer
    // line.
    return RECT{inset, inset, width - inset, inset + kCaption};
}

RECT sysmenu_box_rect(const Window& w) {
    RECT c = caption_rect(w);
    if (!(w.style & WS_SYSMENU) || c.right <= c.left) return RECT{};
    // The box sits one pixel inside the bar's left end. With the caption above, that is {4, 4, 22,
    // 22}. An empty caption gives no box.
    return RECT{c.left + kBorder, c.top + kBorder, c.left + kBorder + kSizeBox, c.bottom - kBorder};
}

RECT max_box_rect(const Window& w) {
    RECT c = caption_rect(w);
    if (!(w.style & WS_MAXIMIZEBOX) || c.right <= c.left) return RECT{};
    return RECT{c.right - kBorder - kSizeBox, c.top + kBorder, c.right - kBorder, c.bottom - kBorder};
}

RECT min_box_rect(const Window& w) {
    RECT c = caption_rect(w);
    if (!(w.style & WS_MINIMIZEBOX) || c.right <= c.left) return RECT{};
    // The minimize box sits left of the maximize box when there is one, otherwise at the bar's
    // right end.
    int right = (w.style & WS_MAXIMIZEBOX) ? c.right - kBorder - kSizeBox : c.right - kBorder;
    return RECT{right - kSizeBox, c.top + kBorder, right, c.bottom - kBorder};
}

RECT icon_rect_screen(const Window& w) {
    // A minimized window is its icon: its rectangle is the picture's.
    if (w.minimized) return window_rect_screen(w);
    // The picture is centred in its slot: (76 - 32) / 2 = 22 pixels in from the slot's left edge.
    int x = w.icon_pos.x + (kIconSpacingX - kIcon) / 2;
    int y = w.icon_pos.y;
    return RECT{x, y, x + kIcon, y + kIcon};
}

RECT icon_title_rect_screen(const Window& w) {
    RECT i = icon_rect_screen(w);
    int half = kIconSpacingX / 2;
    int cx = (i.left + i.right) / 2;
    // The title is as wide as a slot, centred under the picture and two pixels below it.
    return RECT{cx - half, i.bottom + 2, cx + half, i.bottom + 2 + kIconTitleHeight};
}

// Icons fill the bottom rows of the screen from the left, as the target arranged them.
POINT next_icon_slot() {
    auto& s = state();
    // At least one slot per row, so the modulo never divides by zero. On a 640-wide screen a row
    // holds 8. Slot 9 is then (76, 480 - 2 * 72 = 336).
    int per_row = std::max(1, s.screen_width / kIconSpacingX);
    for (int slot = 0;; ++slot) {
        POINT p{(slot % per_row) * kIconSpacingX, s.screen_height - (slot / per_row + 1) * kIconSpacingY};
        bool taken = false;
        for (HWND h : top_level_list()) {
            Window* o = window(h);
            // A slot counts as taken only if a minimized top-level window has exactly this icon
            // position.
            if (o && o->minimized && o->has_icon_pos && o->icon_pos.x == p.x && o->icon_pos.y == p.y) {
                taken = true;
                break;
            }
        }
        // Once the rows would climb above the screen top, that slot is returned even if taken,
        // which ends the loop.
        if (!taken || p.y < 0) return p;
    }
}

} // namespace orv::user
