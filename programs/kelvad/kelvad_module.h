// KELVAD.EXE, the desktop's print utility, as a module of the session.
#pragma once

namespace kelvad {

// Registers the module "KELVAD" with its stub at C:\WINDOWS\KELVAD.EXE.
void RegisterKelvadModule();

} // namespace kelvad
