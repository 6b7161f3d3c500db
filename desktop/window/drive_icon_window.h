// The drive icon windows on the desktop (classes Floppy3, Floppy5 and hard), which stand for the
// floppy drives and the hard disk and take the files dropped on them.
#pragma once

#include "win16/types.h"

namespace orvantex {

LRESULT DriveIconWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
