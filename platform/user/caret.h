// The caret: one per system, owned by the window that made it (usually the one with the focus).
// It is drawn by inverting its rectangle in the owner's client area (solid, through a 50 % grey
// pattern, or through the program's bitmap), blinks on the session clock, and steps aside while
// its owner paints or scrolls.
#pragma once

#include <cstdint>

#include "win16/types.h"

namespace orv::user {

// CreateCaret's bitmap value for a grey caret.
inline constexpr HBITMAP kGreyCaret = 1;

struct Caret {
    HWND owner = 0;
    HBITMAP bitmap = 0; // 0 solid, kGreyCaret grey, otherwise the program's picture
    int width = 0;
    int height = 0;
    POINT pos{};
    int hide_level = 1;            // shown when it reaches 0; a new caret starts hidden
    bool drawn = false;            // inverted on the screen now
    bool paint_hidden = false;     // its owner is painting or scrolling
    std::uint64_t phase_start = 0; // session clock when it was last put up: blinking counts from here
};

// Turns the caret on or off by the clock (called from the scheduler's idle loop).
void blink_caret();
// Painting and scrolling take the caret off the screen for their owner and put it back after.
// caret_step_aside returns true when it did so now (false when not the owner or already aside).
bool caret_step_aside(HWND hwnd);
void caret_step_back(HWND hwnd);
// The owner is going away: the caret goes without touching the screen.
void caret_window_destroyed(HWND hwnd);

} // namespace orv::user
