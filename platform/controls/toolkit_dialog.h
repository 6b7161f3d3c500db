// The custom-control toolkit's dialog side: the "bordlg" class with its light-grey chiselled
// surface, and the start-up, dialog and message-box calls (declared in win16/dialogs.h).
#pragma once

#include "win16/windows.h"

namespace orv::controls {

inline constexpr const char* kToolkitDialogClass = "bordlg";
inline constexpr WORD kToolkitVersion = 0x0200;

// Registers "bordlg" (and the control classes) when missing; the toolkit calls do it themselves.
void ensure_toolkit_classes();

} // namespace orv::controls
