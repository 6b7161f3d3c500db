// What the main window tells the program's other windows, and the figures it asks others for.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// The roles under which the windows the main window talks to enter the window registry.
inline constexpr const char* kDetailWindowRole = "Detail";
inline constexpr const char* kSearchDialogRole = "Search";

// Sends PathControl + "\" + fileSpec to the open detail window (with `detailCommand`) and the
// open search dialog (command 1027, unless `searchToo` is false); with `show`, each that is not
// minimized is shown.
void TellOtherWindows(HWND dialog, int detailCommand, bool show, bool searchToo = true);
// Whether the detail window is open.
bool DetailWindowOpen();
// Refreshes the memory and resource figures, and the disk figure with `disk`.
void ShowResourceFigures(HWND dialog, bool disk);

} // namespace mw

} // namespace orvantex
