// The install flow: start, the choice of the destination (space and directories), the copy disk
// by disk, Program Manager and the README. One run from start to end.
#pragma once

#include <cstdint>
#include <string>

#include "win16/windows.h"

namespace install {

// INSTALL.EXE's WinMain.
int InstallMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// Free kilobytes of the drive of that letter, whole: a drive with more than 4 GiB free is never
// judged too small. 0 for a drive that cannot answer.
std::uint64_t FreeKilobytes(char driveLetter);

} // namespace install
