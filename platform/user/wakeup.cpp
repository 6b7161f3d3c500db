// A futex word per waiting thread. There is no spinning before the sleep: only one task runs at
// a time, so a spinning waiter would only hold a processor the task it waits for may need (on a
// busy machine that made a cross-task send several times slower).
#include "user/wakeup.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orv::user {

namespace {

void futex_wait(std::atomic<std::uint32_t>* word, std::uint32_t expected) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr,
            0);
}

void futex_wake(std::atomic<std::uint32_t>* word) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

} // namespace

void Wakeup::signal() {
    // Only a sleeping waiter needs the system call.
    if (state_.exchange(kSignalled, std::memory_order_release) == kSleeping) futex_wake(&state_);
}

void Wakeup::wait() {
    std::uint32_t expected = kClear;
    if (state_.compare_exchange_strong(expected, kSleeping, std::memory_order_acquire)) {
        // Sleeps until signal() has stored kSignalled; a wake-up for any other reason sleeps again.
        while (state_.load(std::memory_order_acquire) != kSignalled)
            futex_wait(&state_, kSleeping);
    }
    state_.store(kClear, std::memory_order_relaxed);
}

} // namespace orv::user
