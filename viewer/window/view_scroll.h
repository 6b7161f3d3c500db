// Scrolling the view: its ranges, the scroll-bar messages and the keys that stand for them.
#pragma once

#include "win16/types.h"

namespace orvantex {

// Recomputes both ranges from the client size and the loaded rows, and clamps the positions.
void UpdateScrollRanges(HWND view);
void ScrollVertically(HWND view, WPARAM code, int thumb);
void ScrollHorizontally(HWND view, WPARAM code, int thumb);
// Esc, Home, End, Page Up, Page Down and the arrows; other keys do nothing.
void OnViewKey(HWND view, WPARAM key);

} // namespace orvantex
