// PROGMAN.EXE, the desktop's Program Manager, as a module of the session.
#pragma once

namespace progman {

// Registers the module "PROGMAN" with its stub at C:\WINDOWS\PROGMAN.EXE.
void RegisterProgmanModule();

} // namespace progman
