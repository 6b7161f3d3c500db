// Windows' own scroll bars (WS_HSCROLL, WS_VSCROLL): where the arrows, the track and the thumb lie,
// drawing them in the non-client area, and the mouse loop that turns presses on them into
// WM_HSCROLL / WM_VSCROLL.
#pragma once

#include "user/window.h"

namespace orv::user {

// One bar's parts along its length, in window coordinates.
struct BarLayout {
    RECT bar; // the whole bar, separating black line included
    bool vertical = true;
    int start = 0;  // first pixel along the bar (top or left)
    int length = 0; // pixels along the bar
    int arrow = 0;  // length of each arrow button
    bool has_thumb = false;
    int thumb = 0; // first pixel of the thumb along the bar, counted from `start`
};

// The layout of bar SB_HORZ or SB_VERT of a window that shows it; false when it has no such bar.
bool bar_layout(const Window& w, int bar, BarLayout* out);
// The thumb's offset (from the bar's start) for a position, and the position for an offset.
int thumb_offset(const BarLayout& l, const ScrollBarInfo& info, int pos);
int position_for_offset(const BarLayout& l, const ScrollBarInfo& info, int offset);

// Draws the window's bars (window DC coordinates), and redraws them on the screen at once.
void draw_scroll_bars(HDC dc, const Window& w);
void redraw_scroll_bars(HWND hwnd);
// For a window that repaints soon anyway (a list box after each change): the bars are drawn with
// the frame at its next BeginPaint instead of at once.
void redraw_scroll_bars_later(HWND hwnd);

// DefWindowProc's answer to a press on HTVSCROLL or HTHSCROLL (screen point): arrows and page
// areas send their code, the thumb follows the pointer with SB_THUMBTRACK until the release
// (SB_THUMBPOSITION), and every action ends with SB_ENDSCROLL.
void track_scroll_bar(HWND hwnd, int hit, POINT screen);

} // namespace orv::user
