// The option dialogs. They change the settings record and the highlight colours in memory (the
// settings file is written when the program ends) or, for Modify File Attributes, the files
// selected in a list. The main window and the detail window open them with themselves as owner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "settings/settings_record.h"
#include "win16/types.h"

namespace orvantex {

// Each runs its dialog modally and returns 0 once it is closed; -1 when it could not be made,
// after "Not enough Memory to Open Dialog Box" has been shown.
int RunClipboardOptions(HWND owner, SettingsRecord& settings); // dialog 43
// Dialog 51 (colours only) when the owner is the main window, else dialog 45 (with the size and
// age limits), whose OK sends the owner command 1028 and the main window command 5089.
int RunHilightOptions(HWND owner, SettingsRecord& settings);
int RunSortOptions(HWND owner, SettingsRecord& settings);    // dialog 52
int RunFileOptions(HWND owner, SettingsRecord& settings);    // dialog 57; OK sends the main window 1032
int RunMouseOptions(HWND owner, SettingsRecord& settings);   // dialog 56
int RunDateTimeOption(HWND owner, SettingsRecord& settings); // dialog 42

// What the Modify File Attributes dialog works on: the selected items of `list`.
struct AttributeTarget {
    HWND list = 0;
    // The file an item names (relative names are looked up in the current directory), or "" for an
    // item that names no file, such as a bracketed directory.
    std::function<std::string(std::intptr_t itemData)> fileName;
    // The file of the item now has exactly `attributes`.
    std::function<void(std::intptr_t itemData, BYTE attributes)> changed;
    // The dialog is being destroyed.
    std::function<void(HWND dialog)> closed;
};

// Opens dialog 53, modeless and owned by `owner`; 0 (after the memory message) when it could
// not be made. OK sets the selected files' attributes to exactly the boxes checked and repaints
// the list; the dialog stays open until Cancel.
HWND OpenAttributesDialog(HWND owner, AttributeTarget target);

// Forgets the values the dialogs keep between runs, as at program start.
void ResetOptionsState();

} // namespace orvantex
