// TRASH.EXE, the trash can of the desktop, as a module of the session.
#pragma once

namespace trash {

// Registers the module "TRASH" with its stub at C:\WINDOWS\TRASH.EXE.
void RegisterTrashModule();

} // namespace trash
