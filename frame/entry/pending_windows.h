// Window procedures of the subsystems that are not built yet. Each is a plain window that says
// once, greppably, that the real one is missing. Each moves to its subsystem's own folder when
// that subsystem lands: the drive icons to desktop/, the View window to viewer/.
#pragma once

#include "win16/types.h"

namespace orvantex {

LRESULT DriveIconWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam); // Floppy3, Floppy5, hard
LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);      // class View

} // namespace orvantex
