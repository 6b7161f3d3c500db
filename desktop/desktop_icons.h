// The desktop icons beside the main window: the two companion programs and one icon window per
// floppy drive plus one for the hard disk, made while the setting showIcons is on. The main
// window keeps the handles; opening them fills those slots.
#pragma once

#include <array>

#include "settings/settings_record.h"
#include "win16/types.h"

namespace orvantex {

// Window classes of the drive icons: a 5.25-inch drive, a 3.5-inch drive, the hard disk.
inline constexpr const char* kFloppy525Class = "Floppy5";
inline constexpr const char* kFloppy35Class = "Floppy3";
inline constexpr const char* kHardDriveClass = "hard";

// Drive numbers 0 (A:) to 23 (X:) can have a floppy icon; slot 24 holds the main window's
// position and slot 25 the hard-drive icon.
inline constexpr int kFloppySlots = 24;

// The program-wide handles the icons are kept in.
struct DesktopWindows {
    std::array<HWND, kIconPositionSlots>& driveIcons;
    HWND& trashWindow;
    HWND& kelvadWindow;
};

// Starts (or finds) the companions and creates the drive icons, each at its saved position or its
// default place, owned by `mainWindow` and minimized. The hard-drive icon's caption is the second
// entry of the main window's path history (its first is the current directory), else "C:\".
void OpenDesktopIcons(HWND mainWindow, const SettingsRecord& settings, DesktopWindows windows);

} // namespace orvantex
