// The mouse part of the procedure the program puts on its file lists (the main window's lists
// 302 and 902, the detail list 509) and the whole procedure of the search result list 404:
// a press on a selected item that moves starts a drag, Shift and Ctrl presses only select, and the
// right button toggles one item as a Ctrl-click does.
#pragma once

#include "win16/windows.h"

namespace orvantex {

// For a file list's procedure: handles the mouse and passes everything else, and the mouse
// after its own handling, to `own`, the list box's procedure. A drag runs with DragFiles of the
// list's parent and `dragListId` (the main window's current file list, or 509).
LRESULT FileListMouse(HWND list, UINT msg, WPARAM wParam, LPARAM lParam, WNDPROC own, int dragListId);

// The search result list's procedure, installed on the list by InstallSearchListProc (in the
// dialog's WM_INITDIALOG, after the list exists): like FileListMouse, but a press with Shift or
// Ctrl may start a drag too, and the drag is DragSearchHits of the dialog and list 404. Keys are
// the list box's own.
void InstallSearchListProc(HWND list);
LRESULT SearchListProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
