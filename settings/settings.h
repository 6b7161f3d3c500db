// The settings as the main window uses them: loaded once while it initialises, saved once when
// it closes.
#pragma once

#include "settings/settings_record.h"

namespace orvantex {

// The owner window's combo boxes that the settings file fills and saves: the owner names them.
struct SettingsLists {
    int patternBox = 0;     // the file patterns
    int pathHistoryBox = 0; // the directories visited
};

// Fills `record` (and the program-wide HighlightColors) from the settings file, shows the
// loader's messages owned by `ownerWindow`, adds the built-in and saved patterns to the pattern
// box and the saved directories to the path history box of `ownerWindow`, and rebuilds the
// clipboard stack. When the file can neither be found nor created, WM_DESTROY is sent to
// `ownerWindow`.
SettingsRecord& LoadSettings(SettingsRecord& record, HWND ownerWindow, const SettingsLists& lists);

// Writes the whole file from `record`, HighlightColors, the two combo boxes of the record's owner
// window and the clipboard stack, then releases the stack and the path block. A save that fails
// says so in a message box.
void SaveSettings(SettingsRecord& record, const SettingsLists& lists);

} // namespace orvantex
