// The detail window (class Detail): the directory the main window shows, one line per entry with
// its picture, name, attributes, date and size in the highlight colours, sorted and filtered,
// with three lines of totals and a button bar. The main window opens and closes it through the
// two calls below; everything else reaches it as commands (docs/detail.md).
#pragma once

#include "win16/types.h"

namespace orvantex {

LRESULT DetailWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The main window's Detail command (527) while no detail window is open: asks the current drive
// for its figures (nothing opens when it cannot be read), makes the window beside `mainWindow`,
// shows PathControl + "\" + fileSpec in it, gives it the focus and relabels button and menu item
// 527 "D-OFF". Returns the window, or 0 when none was opened. With a window already open it
// returns that one and does nothing else.
HWND OpenDetailWindow(HWND mainWindow);

// The Detail command while the window is open: relabels 527 "Detail" and sends the window
// WM_CLOSE. Does nothing when no detail window is open.
void CloseDetailWindow();

// The open detail window, or 0.
HWND DetailWindow();

// Sets the text of the main window's button and menu item 527: "D-OFF" while the detail window
// is open, "Detail" after. The main window calls it with false on command 1026 (the window is
// gone).
void LabelDetailCommand(HWND mainWindow, bool open);

} // namespace orvantex
