// File List Zoom (dialog 55): opened by a character typed into the main window's file list, it
// lists the names that begin with what the user types and selects the chosen ones in the main list.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// Opens the dialog modally, owned by `list`, with `typed` as the edit box's first character.
void OpenZoomDialog(HWND list, char typed);
BOOL ZoomDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace mw

} // namespace orvantex
