// TRASH.EXE's window, class "Trash", title "Trash": a desktop icon that takes dropped files into
// the trash. Opened, it lists what the trash holds (the original paths) and restores or empties.
#pragma once

#include "win16/windows.h"

namespace trash {

inline constexpr const char* kTrashClass = "Trash";

bool RegisterTrashClass(HINSTANCE instance);
HWND CreateTrashWindow(HINSTANCE instance);

} // namespace trash
