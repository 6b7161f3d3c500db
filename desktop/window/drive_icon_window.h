// The drive icon windows on the desktop (classes Floppy3, Floppy5 and hard), which stand for the
// floppy drives and the hard disk. They live minimized: opening one switches the main window to
// its drive or directory, and files dropped on one are copied there.
#pragma once

#include "win16/types.h"

namespace orvantex {

LRESULT DriveIconWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
