// WinHelp's link to the desktop's help program.
#pragma once

namespace orv::session {

// Hands every WinHelp request to the help program's window (class "MS_WINHELP"), starting
// WINHELP.EXE when none is open. Without a registered WINHELP module the requests succeed
// without showing anything, as before any help program existed.
void install_help_program_link();

} // namespace orv::session
