// NOTEPAD.EXE, the desktop's text editor, as a module of the session.
#pragma once

namespace notepad {

// Registers the module "NOTEPAD" with its stub at C:\WINDOWS\NOTEPAD.EXE.
void RegisterNotepadModule();

} // namespace notepad
