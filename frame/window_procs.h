// Window procedures of the program's own window classes, registered at start-up.
//
// Windows whose subsystem is not built yet have a placeholder procedure (placeholder_windows.cpp)
// that logs a FIXME line and behaves as a plain window; the subsystem that builds the window
// defines the real procedure under the same name and removes the placeholder.
#pragma once

#include "win16/types.h"

LRESULT DetailWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);      // class Detail
LRESULT DriveIconWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);   // Floppy3, Floppy5, hard
LRESULT ClipboardPictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);  // class drawbit
LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);        // class View
LRESULT MeterControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);      // class Meter
