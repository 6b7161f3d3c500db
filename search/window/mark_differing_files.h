// The second step of the main window's compare mode: in its target list, select the files that
// are also selected in the source list but differ in length or time stamp.
#pragma once

#include "win16/types.h"

namespace orvantex {

// Reads the source directory from the main window's "Source:" text (570) and the target
// directory from its history box (306). Deselects the whole target list first; a selected source
// item that cannot be opened (a directory, a file gone since) shows "Problem Reading File" and
// stops the marking there.
void MarkDifferingFiles(HWND mainWindow, int sourceList, int targetList);

} // namespace orvantex
