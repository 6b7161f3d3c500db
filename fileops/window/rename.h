// Renaming the main window's selected files and directories, one at a time, through the
// new-name dialog.
#pragma once

#include "win16/types.h"

namespace orvantex {

// Called after a directory was renamed, so that the main window lists its directories again.
using DirectoriesChanged = void (*)(HWND mainWindow);

// For every selected item of list `listId` of `mainWindow`, in order: offers its name (without
// the brackets of a directory) in the new-name dialog owned by the main window, renames it in
// the directory the main window shows (its PathControl), and puts the new name into the list at
// the same place, not selected. Cancel ends the renaming; a rename the file system refuses is not
// reported. `directoriesChanged`, when given, runs after each directory renamed.
void RenameSelected(HWND mainWindow, int listId, DirectoriesChanged directoriesChanged = nullptr);

} // namespace orvantex
