// The loop of a drag: from the first moment to the release of the left button it follows the
// pointer, finds the target under it and shows the drag cursor; what the drop does is decided by
// the caller (drag_files.cpp).
#pragma once

#include <cstddef>
#include <string>

#include "win16/types.h"

namespace orvantex {

struct DragRules {
    // The number of dragged items: &Run and &View are targets only for one.
    std::size_t count = 0;
    // From a main-window file list or the detail list: the main window's buttons and directory
    // list are targets too, and a hover over the directory list starts an operation mode with
    // `sourceDirectory` (the current directory when the drag began) as its source.
    bool mainWindowTargets = false;
    std::string sourceDirectory;
};

struct DragEnd {
    enum Kind { Nothing, MainButton, DirectoryList, AcceptsFiles };
    Kind kind = Nothing;
    HWND target = 0;
    int buttonId = 0;
    POINT screen{0, 0}; // where the button was released
    bool ctrl = false;  // Ctrl held at the release
};

// Runs the loop with the capture on `owner`; releases the capture and shows the arrow at its end.
DragEnd RunDragLoop(HWND owner, const DragRules& rules);

} // namespace orvantex
