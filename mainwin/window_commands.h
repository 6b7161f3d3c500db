// The main window as the hub of the program's other windows: the detail window, the view window,
// the search dialog, the option and clipboard dialogs, the system's clipboard viewer, help, and
// minimizing and restoring together with the satellites.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// Command 527: opens the detail window beside the main window, or closes it when it is open.
void DetailCommand(HWND dialog);
// Command 1026, from the detail window as it goes.
void DetailWindowGone(HWND dialog);
// Command 1030: the current path to an open detail window (command 1025).
void SendPathToDetail(HWND dialog);

// Commands 348 and 3488: opens the view window (moving a narrow main window to the screen's
// corner to make room), or closes it when it is open.
void ViewCommand(HWND dialog);
// Command 1035, from the view window as it closes: the main window goes back where it was.
void ViewWindowGone(HWND dialog);

// Commands 324 and 3489: shows the search dialog.
void SearchCommand(HWND dialog);

// The modal dialogs of the menu and the buttons: 361, 537, 586, 587, 506 and 5088.
void OpenModalCommand(HWND dialog, int id);
// Command 5089 (and after 5088): the list brush made again from the background colour, and the
// lists of every window repainted.
void RecolourLists(HWND dialog);

// Command 538: the system's clipboard viewer, found or started.
void ViewClipboard(HWND dialog);

// Commands 999, 900 and 901: the help file.
void HelpCommand(HWND dialog, int id);

// Command 507: the main window minimized, every satellite hidden.
void MinimizeAll(HWND dialog);
// WM_SYSCOMMAND: Minimize hides only the companions, Maximize does nothing, Restore shows every
// satellite again. Returns TRUE when the command was handled here.
BOOL OnSystemCommand(HWND dialog, WPARAM command);

} // namespace mw

} // namespace orvantex
