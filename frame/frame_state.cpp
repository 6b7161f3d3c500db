#include "frame/frame_state.h"

#include "win16/kernel.h"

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
}
