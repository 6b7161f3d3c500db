// The process-wide state of the core module, in one place so that reset_module() can return all
// of it to a fresh state between test cases.
#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <string>

#include "core/atoms.h"
#include "core/clock.h"
#include "core/memory.h"
#include "core/profile.h"

namespace orv::core {

struct DebugState {
    bool loaded = false; // the environment is read on first use
    bool all = false;
    std::set<std::string, std::less<>> channels;
    std::set<std::string, std::less<>> fixmes_seen;
};

struct ClockState {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool is_virtual = false;
    std::uint64_t virtual_ms = 0;           // now_ms() while virtual
    std::uint64_t virtual_base_ms = 0;      // now_ms() when the virtual local time was set
    std::int64_t virtual_base_epoch_ms = 0; // that local time, as milliseconds since 1970 (no zone)
};

struct CoreState {
    DebugState debug;
    ClockState clock;
    MemoryState memory;
    AtomState atoms;
    ProfileState profile;
};

CoreState& core_state();

// Returns the whole core module, resource tables included, to a fresh state (tests call it
// between cases). Blocks still
// allocated are freed without leak reports; call it before the shared handle space is reset.
void reset_module();

} // namespace orv::core
