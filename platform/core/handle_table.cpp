#include "core/handle_table.h"

namespace orv::core {

HANDLE HandleSpace::allocate(HandleKind kind) {
    if (in_use_ >= 65534) return 0;
    // Walk on from the last value handed out, so freed values come back last.
    for (;;) {
        std::uint32_t v = next_;
        next_ = next_ >= 0xFFFE ? 1 : next_ + 1;
        if (kinds_[v] == HandleKind::None) {
            kinds_[v] = kind;
            ++in_use_;
            return static_cast<HANDLE>(v);
        }
    }
}

void HandleSpace::release(HANDLE h) {
    if (h == 0 || kinds_[h] == HandleKind::None) return;
    kinds_[h] = HandleKind::None;
    --in_use_;
}

void HandleSpace::reset() {
    for (auto& k : kinds_)
        k = HandleKind::None;
    next_ = 1;
    in_use_ = 0;
}

HandleSpace& HandleSpace::instance() {
    static HandleSpace space;
    return space;
}

} // namespace orv::core
