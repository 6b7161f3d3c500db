// The desktop icons as the main window handles them: the drive icons and the two companion
// programs' windows, put back in their default places, closed with their positions saved, and
// the two menu commands that govern them.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// Command 509, Force Icons to Default Position: the check mark turns over and lockIcons follows it.
void ToggleForceIcons(HWND dialog);
// Command 510, Show Icons: the check mark turns over, showIcons follows it, and the icons open or close.
void ToggleShowIcons(HWND dialog);

// One activation of the main window that was not ignored: counted, and on every odd count the
// icons go back to their default places while 509 carries its check mark.
void CountActivation(HWND dialog);

// Starts the companions and makes the drive icons (showIcons is on: at start-up and from 510).
void OpenDesktopIcons(HWND dialog);
// Stores the position of every icon and companion into the settings and closes them.
void CloseDesktopIcons();
// Cancels the print utility's settings window when it is open.
void ClosePrintSettings();
// The hard-drive icon, when it is open, takes `directory` as its caption: the directory it opens.
void FollowWithHardDriveIcon(const char* directory);

// Shows or hides every drive icon and both companions (SW_HIDE, SW_SHOWNA ...).
void ShowDesktopIcons(int show);
void ShowCompanions(int show);

} // namespace mw

} // namespace orvantex
