// The compare details dialog: for every file selected in the main window's list, the date, time
// and size on both sides of a compare with a marker between them, "***" lines in red.
#pragma once

#include "win16/types.h"

namespace orvantex {

// What the dialog takes from the main window beside its controls (the source directory beside
// "Source:", the target directory in the path history box).
struct CompareDetailsRequest {
    int sourceList = 0;      // the main window's current file list
    UINT listAttributes = 0; // the file list's attribute mask (its directory bit is ignored)
    int dateTimeOption = 0;  // how dates and times are written
};

// Opens the dialog modally over `mainWindow`; "Not enough Memory to Open Dialog Box" when it
// cannot be made.
void OpenCompareDetails(HWND mainWindow, const CompareDetailsRequest& request);

// The dialog's procedure, for tests that open it themselves (lParam: the request, the main
// window being the dialog's owner).
BOOL CompareDetailsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
