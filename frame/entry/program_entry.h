// ORVANTEX.EXE's entry and its module.
#pragma once

#include "win16/types.h"

namespace orvantex {

// The program: refuses a second copy (the running one is restored instead), registers the
// window classes, creates and places the main window in the size the screen calls for, starts
// the status timer and runs the message loop. Returns the quit message's code (0).
int OrvantexMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// Registers the module "ORVANTEX" with the session: its entry and its compiled resources. The
// session writes its stub C:\WINDOWS\ORVANTEX.EXE, so WinExec("ORVANTEX.EXE") starts it.
void RegisterOrvantexModule();

} // namespace orvantex
