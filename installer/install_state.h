// The installer's program-wide state: what the install flow, the insert-disk dialog, the
// Program Manager client and the README window share for the one run. Reset at every start,
// since the runtime runs every program in one process.
#pragma once

#include <string>

#include "installer/script/install_script.h"
#include "win16/windows.h"

namespace install {

struct InstallState {
    HINSTANCE instance = 0;
    HINSTANCE toolkit = 0;       // BWCC.DLL, loaded from the distribution directory
    std::string distributionDir; // ends in "\"; the insert-disk dialog may replace it
    std::string destinationDir;
    HWND statusDialog = 0;
    InstallScript script;
};

InstallState& installState();
void ResetInstallState();

} // namespace install
