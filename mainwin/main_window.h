// The main window: a modeless dialog (templates 411 and 48) made by the program's start-up.
#pragma once

#include "win16/types.h"

namespace orvantex {

// The dialog procedure of the main window. It stores its own handle in frameState().mainWindow
// at the start of every message.
BOOL MainWindowProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
