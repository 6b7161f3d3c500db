// Loading and saving the settings file, without the main window: what the loader would show and
// which list items it would add come back as data, so that the window side (settings.h) can
// show and add them, and tests and the fuzz target can look at them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/settings_record.h"

namespace orvantex {

inline constexpr DWORD kLargeSettingsFile = 512000;

struct SettingsNotice {
    std::string text;
    UINT style = 0; // icon (and buttons) of the message box
};

struct SettingsLoadResult {
    std::vector<std::string> patterns; // every item for the file-pattern box: built-ins first
    std::vector<std::string> paths;    // every item for the directory box
    std::vector<SettingsNotice> notices;
    bool endProgram = false; // the file could not be created: the main window is to be destroyed
    int entriesLoaded = 0;
};

// Asked when the file is larger than 512,000 bytes; true to start afresh with the defaults.
using LargeFileQuestion = std::function<bool()>;

// Sets every field to its default, builds settingsPath and reads the file if it exists
// (creating it empty when it does not). The clipboard entries go onto the record's stack.
SettingsLoadResult LoadSettingsFile(SettingsRecord& record, HighlightColors& colours,
                                    const LargeFileQuestion& reinitialiseLargeFile);

struct SettingsSaveResult {
    bool written = false;
    std::vector<SettingsNotice> notices;
};

// Writes the whole file and then releases the stack's entries and the path block. The new file
// is written beside the old one and takes its place only when every byte was written, so a full
// disk leaves the previous file as it was. When the file could not be opened at load, it is left
// alone (nothing is written) and the stack is released all the same.
SettingsSaveResult SaveSettingsFile(SettingsRecord& record, const HighlightColors& colours,
                                    const std::vector<std::string>& patternItems,
                                    const std::vector<std::string>& pathItems);

// The full path of the settings file: the Windows directory and "\orvantex.ini".
std::string SettingsFilePath();

} // namespace orvantex
