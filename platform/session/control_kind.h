// What kind of control a window is, for the automation engine: a window of a system class, of a
// copy of one registered under another name, or one of the toolkit's buttons.
#pragma once

#include "win16/types.h"

namespace orv::session {

// True when the window's class is `system_class` or a class made from it (same procedure).
bool is_control_of(HWND hwnd, const char* system_class);
// Push buttons, check boxes and radio buttons: the system's "Button" and the toolkit's BorBtn,
// BorCheck and BorRadio, which answer the same BM_ messages and notify the same way.
bool is_button_like(HWND hwnd);

} // namespace orv::session
