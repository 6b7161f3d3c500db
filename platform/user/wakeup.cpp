// A futex word per waiting thread. A waiter first watches its word for a few microseconds: in a
// send to another task the answer usually comes that soon, and a thread that has gone to sleep
// takes far longer to wake (an idle processor must come out of its sleep state first). The watch
// is short and only one thread waits that way at a time (one task runs at once), so on a busy
// machine it costs little; on a single processor there is no watching at all.
#include "user/wakeup.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace orv::user {

namespace {

// Tells the processor that this is a wait loop (it then spends less power and yields to the other
// hyperthread).
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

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
    // About 5 to 20 microseconds of watching, depending on the processor's pause instruction.
    static const int watch_rounds = std::thread::hardware_concurrency() > 1 ? 256 : 0;
    for (int i = 0; i < watch_rounds && state_.load(std::memory_order_acquire) != kSignalled; ++i)
        CpuRelax();
    std::uint32_t expected = kClear;
    if (state_.compare_exchange_strong(expected, kSleeping, std::memory_order_acquire)) {
        // Sleeps until signal() has stored kSignalled; a wake-up for any other reason sleeps again.
        while (state_.load(std::memory_order_acquire) != kSignalled)
            futex_wait(&state_, kSleeping);
    }
    state_.store(kClear, std::memory_order_relaxed);
}

} // namespace orv::user
