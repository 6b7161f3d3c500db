// WINHELP.EXE, the desktop's help viewer, as a module of the session.
#pragma once

namespace winhelp {

// Registers the module "WINHELP" with its stub at C:\WINDOWS\WINHELP.EXE and the help files it
// brings along (ORVANTEX.HLP, WINHELP.HLP), written beside it at session start.
void RegisterWinHelpModule();

} // namespace winhelp
