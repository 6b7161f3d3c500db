// Files dropped on a drive icon: copied into the icon's drive or directory by the copy engine,
// with the progress dialog, as the main window's Copy does in "Over Write All" mode.
#pragma once

#include <string>
#include <string_view>

#include "win16/types.h"

namespace orvantex {

// The destination of a dropped file: `target` ("A:", "C:\", "C:\WORK") followed by the file's
// name after the source's last backslash, with exactly one backslash between them.
std::string DropDestination(std::string_view target, std::string_view source);

// Copies every file of the drop into the drive or directory that `icon`'s caption names, then
// releases the drop block.
void CopyDroppedFiles(HWND icon, HDROP drop);

} // namespace orvantex
