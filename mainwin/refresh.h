// The lists renewed without the user asking: when the window is activated again, and on the
// status timer after files were dropped on another window. Only item counts are compared.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// WM_ACTIVATE of the main window.
void RefreshOnActivation(HWND dialog, WPARAM state, bool minimized);
// The status timer's share of the lists (after the resource figures).
void RefreshOnTimer(HWND dialog);

} // namespace mw

} // namespace orvantex
