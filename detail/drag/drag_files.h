// Dragging the selected files of a list and dropping them.
//
// Dropped on the main window's Dele&te, Cop&y >> or &Move >> button (or &Run and &View for one
// file) the drag posts the main window that button's command, which acts on its own selection.
// Dropped on its directory list it copies there (moves with Ctrl held) through the main window's
// Cop&y >> and &Move >> commands. Dropped on any window that accepts files it hands the paths over
// as a WM_DROPFILES block, which the target owns from then on.
#pragma once

#include "win16/types.h"

namespace orvantex {

// A drag of the selected items of list `listId` of `owner` (the main window's current file list,
// or the detail list of the detail window). Returns 1 after a drop on a window that accepts files,
// else 0. The main window and the detail window also call it for a press on their own background.
int DragFiles(HWND owner, int listId);

// The same for the search dialog's result list: the rows' full paths (directory rows skipped),
// and only windows that accept files are targets.
int DragSearchHits(HWND dialog, int listId);

} // namespace orvantex
