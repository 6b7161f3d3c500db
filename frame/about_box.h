// The About box (dialog 483), opened from the main window's Help menu.
#pragma once

#include "win16/types.h"

namespace orvantex {

// Opens the About box modally with the toolkit's dialog call, owned by `owner`. When the dialog
// cannot be opened, "Not enough Memory to Open Dialog Box" is shown and the program goes on.
void ShowAboutBox(HWND owner);

// The About box's dialog procedure: any command or the close box ends it with result 0.
BOOL AboutBoxProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
