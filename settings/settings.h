// The settings as the main window uses them: loaded once while it initialises, saved once when
// it closes.
#pragma once

#include "settings/settings_record.h"

// The main window's combo boxes that the settings file fills and saves.
inline constexpr int kPathHistoryBox = 306;
inline constexpr int kPatternBox = 315;

// Fills `record` (and the program-wide HighlightColors) from the settings file, shows the
// loader's messages owned by `ownerWindow`, adds the built-in and saved patterns to PatternBox
// and the saved directories to PathHistoryBox of `ownerWindow`, and rebuilds the clipboard
// stack. When the file can neither be found nor created, WM_DESTROY is sent to `ownerWindow`.
SettingsRecord& LoadSettings(SettingsRecord& record, HWND ownerWindow);

// Writes the whole file from `record`, HighlightColors, the two combo boxes of the record's owner
// window and the clipboard stack, then releases the stack and the path block.
void SaveSettings(SettingsRecord& record);
