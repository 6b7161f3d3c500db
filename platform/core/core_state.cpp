#include "core/core_state.h"

namespace orv::core {

CoreState& core_state() {
    static CoreState state;
    return state;
}

void reset_module() {
    core_state() = CoreState{};
}

}  // namespace orv::core
