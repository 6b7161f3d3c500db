/*
 * Keeps the module state in a lazily built singleton; reset_module destroys it, and the next
 * state() call builds a fresh, empty one.
 */
#include "controls/state.h"

namespace orv::controls {

namespace {
std::unique_ptr<ModuleState>& state_ptr() {
    static std::unique_ptr<ModuleState> p;
    return p;
}
} // namespace

ModuleState& state() {
    auto& p = state_ptr();
    if (!p) p = std::make_unique<ModuleState>();
    return *p;
}

void reset_module() {
    state_ptr().reset();
}

void detach_state(HWND hwnd) {
    state().controls.erase(hwnd);
}

} // namespace orv::controls
