// Notepad's main window: the menu, an edit filling the client area, and the document commands.
#pragma once

#include "win16/windows.h"

namespace notepad {

inline constexpr const char* kMainClass = "Notepad";

bool RegisterMainClass(HINSTANCE instance);
// The main window, with its Notepad record; 0 when it cannot be made.
HWND CreateMainWindow(HINSTANCE instance);

} // namespace notepad
