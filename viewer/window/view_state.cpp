/*
 * Holds the one program-wide ViewState, made on first use; ResetViewState assigns it fresh
 * defaults.
 */
#include "viewer/window/view_state.h"

namespace orvantex {

ViewState& viewState() {
    static ViewState state;
    return state;
}

void ResetViewState() {
    viewState() = ViewState{};
}

} // namespace orvantex
