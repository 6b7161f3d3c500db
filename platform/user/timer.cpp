// Timers on the session clock.
//
// A timer is due when the session clock reaches its time; the queue then makes one WM_TIMER and
// the timer is armed again one period after the moment it was taken, so a program that falls
// behind gets one message, not a burst. Timers end with their window or task.
#include <algorithm>
#include <limits>

#include "core/clock.h"
#include "user/queue.h"

namespace orv::user {

namespace {

Timer* find_timer(HWND hwnd, UINT id, HTASK task) {
    for (auto& t : state().timers)
        if (t.hwnd == hwnd && t.id == id && (hwnd != 0 || t.task == task)) return &t;
    return nullptr;
}

} // namespace

const Timer* due_timer(const Task& task, HWND filter, UINT first, UINT last) {
    if (!(first == 0 && last == 0) && (WM_TIMER < first || WM_TIMER > last)) return nullptr;
    std::uint64_t now = core::now_ms();
    const Timer* best = nullptr;
    for (auto& t : state().timers) {
        if (t.task != task.htask || t.due > now) continue;
        if (filter != 0 && !(t.hwnd != 0 && matches_window_filter(t.hwnd, filter))) continue;
        if (!best || t.due < best->due) best = &t;
    }
    return best;
}

void rearm_timer(HWND hwnd, UINT id) {
    for (auto& t : state().timers)
        if (t.hwnd == hwnd && t.id == id) t.due = core::now_ms() + std::max<UINT>(t.elapse, 1);
}

std::uint64_t next_timer_due() {
    std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
    for (auto& t : state().timers)
        best = std::min(best, t.due);
    return best;
}

void kill_timers_of_window(HWND hwnd) {
    auto& v = state().timers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Timer& t) { return t.hwnd == hwnd; }), v.end());
}

void kill_timers_of_task(HTASK task) {
    auto& v = state().timers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Timer& t) { return t.task == task; }), v.end());
}

void set_timer_limit(int limit) {
    state().timer_limit = limit;
}

} // namespace orv::user

using namespace orv::user;

// Returns the timer id (for a window timer, the id given), or 0 when no timer is free.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
    auto& s = state();
    Task& me = current_task();
    if (hwnd != 0) {
        Window* w = window(hwnd);
        if (!w) return 0;
        if (Timer* t = find_timer(hwnd, id, w->task)) { // same id again: reset its period
            t->elapse = elapseMs;
            t->proc = proc;
            t->due = orv::core::now_ms() + std::max<UINT>(elapseMs, 1);
            return id ? id : 1;
        }
    }
    if (s.timer_limit >= 0 && static_cast<int>(s.timers.size()) >= s.timer_limit) return 0;
    Timer t;
    t.hwnd = hwnd;
    t.elapse = elapseMs;
    t.proc = proc;
    t.due = orv::core::now_ms() + std::max<UINT>(elapseMs, 1);
    if (hwnd != 0) {
        t.id = id;
        t.task = window(hwnd)->task;
    } else {
        // Timers without a window get an id of their own.
        UINT next = 1;
        while (find_timer(0, next, me.htask))
            ++next;
        t.id = next;
        t.task = me.htask;
    }
    s.timers.push_back(t);
    return t.id ? t.id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    auto& v = state().timers;
    HTASK task = current_task().htask;
    auto it = std::find_if(v.begin(), v.end(), [&](const Timer& t) {
        return t.hwnd == hwnd && t.id == id && (hwnd != 0 || t.task == task);
    });
    if (it == v.end()) return FALSE;
    v.erase(it);
    return TRUE;
}
