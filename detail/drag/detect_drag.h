// Whether a press in a list turns into a drag.
#pragma once

#include "win16/types.h"

namespace orvantex {

// `point` is the press in the list's client coordinates. 1 when it lies on a selected item and the
// mouse then leaves the square of half-width 2 x the window-frame width around it with the left
// button alone held; 0 for a press beside the items, on an item not selected (the list's own
// handling of the press selects it: a drag needs a second press), a release, a move with another
// button, Shift or Ctrl, or a quit. The capture is on the list while it watches and released in
// every case. When no drag results, the mouse and key messages it took are posted again in their
// order, so that the list, which then gets the press, also gets the release and moves after it.
int DetectDrag(HWND list, POINT point);

} // namespace orvantex
