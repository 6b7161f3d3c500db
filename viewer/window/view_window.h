// The view window (class View), which shows a file as text, in hexadecimal or as a ZIP listing.
//
// The main window opens it with CreateViewWindow when the user chooses View, and while it is open
// sends it MSG_VIEW_LOAD_FILE (1049) whenever the selection changes; WM_COMMAND 300 closes it.
// The view reads the file's place from the main window's PathControl (999) and File box (307),
// keeps its handle in mainState().viewWindow while it exists, and as it goes sends the main
// window WM_COMMAND 1035, after which mainState().viewStarted names the program it started (Edit
// File, Run Associated App.), or is 0.
#pragma once

#include "win16/types.h"

namespace orvantex {

LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Creates the view window at the given place and size: class View, title "File View Window",
// visible, overlapped, with both scroll bars, no parent. It loads the main window's selected
// file at once. Returns the window (0 when it could not be made).
HWND CreateViewWindow(HINSTANCE instance, int x, int y, int width, int height);

// Close: destroys the view, gives the main window's file list the arrow cursor again and
// forgets the view's handle.
void CloseViewWindow(HWND view);

// Makes a solid brush of the view background colour the class background (the previous one is
// deleted).
void InstallViewBackground(HWND view);

} // namespace orvantex
