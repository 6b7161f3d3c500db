// The status line under the window and the three "Selected File Info." lines.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// Puts string 46 + n into the status line.
void ShowStatus(HWND dialog, int n);
// Each of the three SelectionInfo lines holds a single blank when cleared.
void ClearSelectionInfo(HWND dialog);

} // namespace mw

} // namespace orvantex
