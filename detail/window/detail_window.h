// The detail window (class Detail): the directory the main window shows, one line per entry with
// its picture, name, attributes, date and size in the highlight colours, sorted and filtered,
// with three lines of totals and a button bar. The main window opens and closes it through the
// two calls below; everything else reaches it as commands (docs/detail.md).
#pragma once

#include "win16/types.h"

namespace orvantex {

LRESULT DetailWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The main window's Detail command (527) while no detail window is open: the window beside
// `mainWindow` showing PathControl + "\" + fileSpec, with the focus, and 527 relabelled "D-OFF".
// Returns the window, or 0 when none was opened (the drive cannot be read); with a window already
// open it returns that one and does nothing else.
HWND OpenDetailWindow(HWND mainWindow);

// The Detail command while the window is open: relabels 527 "Detail" and closes the window. Does
// nothing when no detail window is open.
void CloseDetailWindow();

// The open detail window, or 0.
HWND DetailWindow();

} // namespace orvantex
