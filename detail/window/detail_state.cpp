// The detail window's one state record.
#include "detail/window/detail_state.h"

namespace orvantex {

DetailState& detailState() {
    // Made on the first call and kept for the program's life.
    static DetailState state;
    return state;
}

void ResetDetailState() {
    detailState() = DetailState{};
}

DetailEntry* EntryOf(std::intptr_t itemData) {
    DetailState& s = detailState();
    // Null while the buffer is unlocked, or for a negative or unused index.
    if (!s.entries || itemData < 0 || static_cast<std::size_t>(itemData) >= s.used) return nullptr;
    return &s.entries[itemData];
}

} // namespace orvantex
