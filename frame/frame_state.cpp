/*
 * One static FrameState serves the program; the reset frees its locked extension block before
 * clearing the fields, then empties the window registry.
 */
#include "frame/frame_state.h"

#include "frame/window_registry.h"
#include "win16/kernel.h"

namespace orvantex {

FrameState& frameState() {
    static FrameState state;
    return state;
}

void ResetFrameState() {
    FrameState& state = frameState();
    if (state.extensionBlock) {
        GlobalUnlock(state.extensionBlock);
        GlobalFree(state.extensionBlock);
    }
    state = FrameState{};
    ResetWindowRegistry();
}

} // namespace orvantex
