// CLIPBRD.EXE, the desktop's clipboard viewer, as a module of the session.
#pragma once

namespace clipbrd {

// Registers the module "CLIPBRD" with its stub at C:\WINDOWS\CLIPBRD.EXE.
void RegisterClipbrdModule();

} // namespace clipbrd
