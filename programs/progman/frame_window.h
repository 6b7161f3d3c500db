// Program Manager's frame window, class "PROGMAN", title "Program Manager": the DDE server's
// window and the owner of the group windows.
#pragma once

#include "win16/windows.h"

namespace progman {

bool RegisterFrameClass(HINSTANCE instance);
// Makes the frame and the windows of the groups PROGMAN.INI lists.
HWND CreateFrameWindow(HINSTANCE instance, int show);

} // namespace progman
