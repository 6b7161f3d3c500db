// KELVAD.EXE's windows: the icon (class "Kelvadin", title "Kelvad") that prints dropped files,
// and the settings window "Kelvad Settings", opened from the icon, which answers command 2
// (Cancel) by closing.
#pragma once

#include "win16/windows.h"

namespace kelvad {

inline constexpr const char* kKelvadClass = "Kelvadin";

bool RegisterKelvadClass(HINSTANCE instance);
HWND CreateKelvadWindow(HINSTANCE instance);
// The settings window while it is open, for the message loop's IsDialogMessage; else 0.
HWND SettingsWindow();

} // namespace kelvad
