// The two companion programs started beside the main window: the trash can (TRASH.EXE, window
// class Trash) and the print utility (kelvad.EXE, window class Kelvadin, with its "Kelvad
// Settings" window). They are outside programs: started, moved and closed by message only.
#pragma once

#include "settings/settings_record.h"
#include "win16/types.h"

namespace orvantex {

inline constexpr const char* kTrashProgram = "TRASH.EXE";
inline constexpr const char* kTrashClass = "Trash";
inline constexpr const char* kPrintProgram = "kelvad.EXE";
inline constexpr const char* kPrintClass = "Kelvadin";
inline constexpr const char* kPrintSettingsTitle = "Kelvad Settings";

// Starts the trash can unless its window is there already, and moves the window to trashPos or
// its default place. Returns the window, 0 when the program could not be started ("Unable to Load
// Trash Can", owned by `mainWindow`) or shows no window of its class.
HWND StartTrashCan(HWND mainWindow, const SettingsRecord& settings);

// Starts the print utility whether or not it runs (a second start brings the running one
// forward), closes its settings window and moves it to printPos or its default place. Returns the
// window, 0 when the program could not be started ("Unable to Load Kelvad") or shows no window of
// its class.
HWND StartPrintUtility(HWND mainWindow, const SettingsRecord& settings);

// When a window titled "Kelvad Settings" exists, sends it the command 2 (Cancel).
void ClosePrintSettings();

} // namespace orvantex
