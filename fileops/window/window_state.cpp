/*
 * Holds the single FileopsWindowState that the dialogs share; a reset destroys any live progress
 * dialog, then clears every field.
 */
#include "fileops/window/window_state.h"

#include "win16/windows.h"

namespace orvantex {

namespace {
FileopsWindowState state;
}

FileopsWindowState& fileopsWindowState() {
    return state;
}

void ResetFileopsWindowState() {
    if (state.progressDialog && IsWindow(state.progressDialog)) DestroyWindow(state.progressDialog);
    state = FileopsWindowState{};
}

} // namespace orvantex
