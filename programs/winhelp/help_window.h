// WINHELP's main window: class "MS_WINHELP", the button bar, the topic view, the menu, and the
// requests programs send through WinHelp.
#pragma once

#include "win16/windows.h"

namespace winhelp {

bool RegisterHelpClasses(HINSTANCE instance);
HWND CreateHelpWindow(HINSTANCE instance);

// One WinHelp request (WM_WINHELP); the answer is WinHelp's.
BOOL HandleRequest(const HELPREQUEST& request);

// The dialogs of the button bar and the File menu.
void SearchCommand();
void OpenCommand();

} // namespace winhelp
