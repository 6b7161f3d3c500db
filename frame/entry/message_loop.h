// The program's one message loop, with the keyboard routing of its modeless dialogs.
#pragma once

#include "win16/user.h"

// Runs until GetMessage returns 0 and returns the quit message's wParam. Each message goes, in
// turn, to the Alt+A accelerator (unless the detail window frame itself holds the focus), to the
// modeless dialogs (main window, detail button bar, attributes dialog, search dialog), and
// otherwise is translated and dispatched.
int RunMessageLoop(HACCEL accelerators);

// One message through the routing above; exposed so that the routing can be tested on its own.
void RouteMessage(MSG& msg, HACCEL accelerators);
