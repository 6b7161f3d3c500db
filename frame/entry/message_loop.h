// The program's one message loop, with the keyboard routing of its modeless dialogs.
#pragma once

#include "win16/user.h"

namespace orvantex {

// Runs until GetMessage returns 0 and returns the quit message's wParam. Each message goes, in
// turn, to the accelerators (unless the focus window keeps them off), to the Tab forward a window
// asked for, to the modeless dialogs of the window registry (the main window first), and
// otherwise is translated and dispatched.
int RunMessageLoop(HACCEL accelerators);

// One message through the routing above; exposed so that the routing can be tested on its own.
void RouteMessage(MSG& msg, HACCEL accelerators);

} // namespace orvantex
