// The drag code's program-wide state: the flag that makes a list ignore mouse moves while a press
// is watched, and what the windows above registered. One place, so that a test can reset it.
#pragma once

#include "detail/drag/drag_link.h"

namespace orvantex {

struct DragState {
    // Set while a press in a list is being watched.
    bool dragPending = false;
    MainWindowDragLink mainLink;
    ItemNameReader detailNames = nullptr;
};

DragState& dragState();

// Forgets everything, the registrations included, as at program start.
void ResetDragState();

} // namespace orvantex
