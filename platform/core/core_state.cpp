#include "core/core_state.h"

#include "core/resource_table.h"

namespace orv::core {

namespace {
std::unique_ptr<CoreState>& state_slot() {
    static std::unique_ptr<CoreState> state = std::make_unique<CoreState>();
    return state;
}
} // namespace

CoreState& core_state() {
    return *state_slot();
}

void reset_module() {
    // The old state goes first so that its handles are back in the shared space.
    state_slot().reset();
    state_slot() = std::make_unique<CoreState>();
    reset_resources(); // the resource tables keep their own state beside this one
}

} // namespace orv::core
