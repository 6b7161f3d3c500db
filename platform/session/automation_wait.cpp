// The script's `wait MS`: real time passes for the host while the session keeps running.
#include <algorithm>
#include <chrono>
#include <thread>

#include "session/automation.h"

namespace orv::session {

std::string Automation::wait(std::uint64_t ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    // The programs run and the screen is shown between slices of at most 20 ms of host events, so
    // a host peer's request is answered while the script waits.
    for (;;) {
        idle();
        Clock::time_point now = Clock::now();
        if (now >= end) break;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        int slice = static_cast<int>(std::min<long long>(left, 20));
        if (compositor_)
            compositor_->backend().pump(slice);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    }
    idle();
    return {};
}

} // namespace orv::session
