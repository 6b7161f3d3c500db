// Scroll ranges and positions of windows' own scroll bars (WS_HSCROLL, WS_VSCROLL), kept by the
// controls module for every window that uses them.
#pragma once

#include "controls/state.h"

namespace orv::controls {

// The bar's record (bar is SB_HORZ or SB_VERT).
ScrollRange& window_scroll(HWND hwnd, int bar);
void forget_window_scroll(HWND hwnd);
// Adds or removes the bar's style bit and recomputes the frame.
void show_window_bar(HWND hwnd, int bar, bool show);

// A press on a window's own scroll bar (WM_NCLBUTTONDOWN with HTVSCROLL or HTHSCROLL at a screen
// point): sends the window the WM_VSCROLL / WM_HSCROLL of the arrow or page that was hit.
// Returns false for other hits.
bool scroll_bar_click(HWND hwnd, WPARAM hit, LPARAM screen_point);

}  // namespace orv::controls
