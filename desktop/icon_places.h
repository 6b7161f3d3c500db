// Where the desktop icons stand: a saved position, or the default column at the right edge of the
// screen (floppies from the top, the hard disk two spacings below the last floppy) and the two
// companions side by side at the bottom.
#pragma once

#include "settings/settings_record.h"
#include "win16/types.h"

namespace orvantex {

// The screen and icon figures the default places are made of, read from the system.
struct IconMetrics {
    int screenWidth = 0;
    int screenHeight = 0;
    int iconWidth = 0;
    int spacingX = 0;
    int spacingY = 0;
};
IconMetrics ReadIconMetrics();

POINT TrashDefaultPlace(const IconMetrics& m);
POINT PrintDefaultPlace(const IconMetrics& m);
// The place in the right-hand column `row` vertical spacings from the top.
POINT ColumnPlace(const IconMetrics& m, int row);

// A saved position of (-1, -1) means none was saved.
bool IsSaved(const SavedPosition& position);

// Moves the window to the saved position or, when none was saved, to `fallback`; its size, its
// place in the stack and the activation stay as they are.
void MoveToSavedOrDefault(HWND window, const SavedPosition& saved, POINT fallback);

} // namespace orvantex
