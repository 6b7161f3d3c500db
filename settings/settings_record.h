// The one settings record of the main program and its thirteen highlight colours.
//
// Flags are 16-bit values of which every non-zero value counts as set: the option dialogs store
// 1 or 0, the menu commands store their check state (8 or 0), and an untouched default may be 8.
// A saved position of (-1, -1) means that none is saved.
#pragma once

#include <array>

#include "clipboard/clip_stack.h"
#include "win16/dos.h"
#include "win16/types.h"

namespace orvantex {

struct SavedPosition {
    INT16 x = -1;
    INT16 y = -1;
    bool operator==(const SavedPosition&) const = default;
};

inline constexpr int kEditorPathSize = 96;
inline constexpr int kIconPositionSlots = 26;
inline constexpr int kMainWindowSlot = 24;
inline constexpr int kHardDriveSlot = 25;

struct SettingsRecord {
    ClipEntry* stackHead = nullptr; // the clipboard history list
    HWND ownerWindow = 0;           // owner of the loader's message boxes: the main window
    OFSTRUCT fileInfo;              // the open-file record of the settings file
    HGLOBAL settingsPath = 0;       // block holding the full path of the settings file
    INT16 copyPathOnly = 0;
    INT16 slashConvert = 0;
    INT16 stackDepth = 20; // 1 to 99
    INT16 minimizeOnUse = 0;
    INT16 promptOnOverwrite = 8;
    INT16 promptOnDelete = 8;
    INT16 showSelectedOnly = 8;
    INT16 sortType = 201;
    INT16 mediumFileSize = 100; // KB
    INT16 largeFileSize = 500;  // KB
    INT16 oldDays = 365;
    INT16 newDays = 7;
    INT16 sortDescending = 0;
    INT16 preserveDate = 8;
    INT16 promptOnDirectoryDelete = 8;
    INT16 listAttributes = 0;
    INT16 miniIcons = 1;
    INT16 lockIcons = 1;
    INT16 mouseAction = 103;
    INT16 dateTimeOption = 99;
    char editorPath[kEditorPathSize] = {};
    std::array<SavedPosition, kIconPositionSlots> iconPositions{};
    SavedPosition trashPos;
    SavedPosition printPos;
    INT16 showIcons = 1;
    // Set when the file exists but could not be read at load: the save then leaves it alone
    // rather than replace the user's settings with the defaults this run started from.
    bool keepFileOnSave = false;
};

// The record's clipboard history as the clipboard stack's operations take it.
inline ClipStackRef ClipStackOf(SettingsRecord& record) {
    return {record.stackHead, record.stackDepth};
}

struct HighlightColors {
    COLORREF mediumColor = 0xFF00FF;
    COLORREF largeColor = 0x0000FF;
    COLORREF oldColor = 0xFF0000;
    COLORREF newColor = 0x008000;
    COLORREF archiveColor = 0xFF0000;
    COLORREF hiddenColor = 0xFFFFFF;
    COLORREF systemColor = 0x0000FF;
    COLORREF readOnlyColor = 0xFF00FF;
    COLORREF backgroundColor = 0xC0C0C0;
    COLORREF viewBackColor = 0xC0C0C0;
    COLORREF plainColor = 0;
    COLORREF viewTextColor = 0;
    COLORREF spareColor = 0x0000FF;
    bool operator==(const HighlightColors&) const = default;
};

// The program-wide colours, beside the record; ResetHighlightColors gives the defaults back.
HighlightColors& Highlights();
void ResetHighlightColors();

} // namespace orvantex
