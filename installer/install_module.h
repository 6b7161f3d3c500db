// INSTALL.EXE, the installer, as a module of the session.
#pragma once

namespace install {

// Registers the module "INSTALL". Its stub lives on the distribution diskette beside INSTALL.INF
// and BWCC.DLL; the session also writes C:\WINDOWS\INSTALL.EXE.
void RegisterInstallModule();

} // namespace install
