// The mouse as a drag sees it. While a press is watched or a drag runs, the list or the owner holds
// the capture and takes the mouse messages itself, in order, by their screen points (input queued
// before the capture was taken may be addressed to other windows, or as non-client messages).
// Paint, timers and other messages are dispatched meanwhile, so the screen keeps up; key messages
// are set aside (Shift and Ctrl only count as the mouse messages' key flags).
#pragma once

#include <vector>

#include "win16/windows.h"

namespace orvantex {

struct DragInput {
    enum Kind { Move, Release, OtherButton, Quit };
    Kind kind = Release;
    POINT screen{0, 0};
    // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_SHIFT, MK_CONTROL as they were at the message.
    WORD keys = 0;
    MSG message{}; // as taken from the queue
};

// Waits for the next mouse message. When the queue holds none and the left button is already up,
// the button's release at the pointer is made up (addressed to `releaseTo`). Key messages taken on
// the way are added to `setAside` when it is given. On WM_QUIT the quit is posted again.
DragInput NextDragInput(HWND releaseTo, std::vector<MSG>* setAside);

} // namespace orvantex
