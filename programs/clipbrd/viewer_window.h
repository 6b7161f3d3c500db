// CLIPBRD's main window, class "Clipboard", title "Clipboard": a viewer in the clipboard viewer
// chain that shows what the clipboard holds.
#pragma once

#include "win16/windows.h"

namespace clipbrd {

bool RegisterViewerClass(HINSTANCE instance);
HWND CreateViewerWindow(HINSTANCE instance);

} // namespace clipbrd
