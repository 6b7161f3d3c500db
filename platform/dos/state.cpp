/*
 * Holds the single process-wide DOS state, clears it back to a fresh state between test cases, and
 * keeps the last nonzero error code.
 */
#include "dos/state.h"

#include "dos/path.h"

namespace orv::dos {

DosState& dos_state() {
    static DosState state;
    return state;
}

void reset_module() {
    auto& s = dos_state();
    s.files.clear();
    s.finds.clear();
    s.names.clear();
    forget_resolved_dirs();
    s.faults = {};
    for (auto& d : s.drives)
        d.reset();
    s.current_drive = -1;
    s.last_error = 0;
}

WORD record_error(WORD code) {
    // A zero code passes through without overwriting the previous error.
    if (code != 0) dos_state().last_error = code;
    return code;
}

} // namespace orv::dos
