// The wake-up of one sleeping task thread.
//
// Every task thread sleeps on its own Wakeup while another task holds the baton. Handing the
// baton over signals exactly the next task's Wakeup, so a switch wakes one thread, not every
// waiting one, and takes no lock.
#pragma once

#include <atomic>
#include <cstdint>

namespace orv::user {

class Wakeup {
  public:
    Wakeup() = default;
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    // Wakes the waiter (now, or at its next wait). Signals do not add up: one wait consumes all.
    void signal();
    // Returns once signalled, and consumes the signal. One thread waits on a Wakeup.
    void wait();

  private:
    enum : std::uint32_t { kClear = 0, kSignalled = 1, kSleeping = 2 };
    std::atomic<std::uint32_t> state_{kClear};
};

} // namespace orv::user
