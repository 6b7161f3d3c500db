// Tasks as host threads passing one baton.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "core/debug.h"
#include "core/memory.h"
#include "user/caret.h"
#include "user/queue.h"
#include "user/task.h"

namespace orv::user {

namespace {

Scheduler& sched() {
    static Scheduler s;
    return s;
}

Task& make_driver() {
    auto& s = sched();
    auto t = std::make_unique<Task>();
    t->htask = core::HandleSpace::instance().allocate(core::HandleKind::Task);
    t->is_driver = true;
    t->started = true;
    t->name = "driver";
    Task* raw = t.get();
    s.tasks.insert(s.tasks.begin(), std::move(t));
    s.running = raw;
    core::set_current_task(raw->htask);
    return *raw;
}

bool runnable(const Task& t) {
    switch (t.state) {
        case TaskState::Finished: return false;
        case TaskState::Ready: return true;
        case TaskState::Idle: return false;
        case TaskState::WaitMessage: return t.end_requested || has_message(t);
        case TaskState::WaitReply:
            return t.end_requested || !t.sent_in.empty() || (t.awaiting && t.awaiting->done);
    }
    return false;
}

// The next program task that can run, round robin, other than `except`.
Task* pick_program_task(const Task* except) {
    auto& s = sched();
    std::size_t n = s.tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t k = (s.next_pick + i) % n;
        Task* t = s.tasks[k].get();
        if (t->is_driver || t == except) continue;
        if (runnable(*t)) {
            s.next_pick = k + 1;
            return t;
        }
    }
    return nullptr;
}

// Gives the baton to `next` and sleeps until it comes back to `me`. Only the next task's thread
// is woken; the baton itself (`running`) is published by the wake-up.
void switch_to(Task& me, Task& next) {
    auto& s = sched();
    s.running = &next;
    next.wake.signal();
    me.wake.wait();
    core::set_current_task(me.htask);
    if (me.end_requested && !me.is_driver && !me.unwinding) {
        me.unwinding = true;
        throw TaskEnded{};
    }
}

// Passes the baton on from a task that will not run again.
void hand_off_for_good(Task& me) {
    auto& s = sched();
    Task* next = pick_program_task(&me);
    if (!next) next = s.tasks.front().get(); // the driver
    s.running = next;
    next->wake.signal();
}

void answer_pending_sends(Task& t) {
    for (auto& sm : t.sent_in)
        sm->done = true;
    t.sent_in.clear();
}

void finish_task(Task& t) {
    auto& s = sched();
    // Copy: a listener may (in principle) register another.
    auto listeners = s.end_listeners;
    for (auto& l : listeners)
        l(t);
    answer_pending_sends(t);
    core::free_task_memory(t.htask);
    t.posted.clear();
    t.state = TaskState::Finished;
}

void task_main(Task* t) {
    t->wake.wait();
    core::set_current_task(t->htask);
    t->started = true;
    t->state = TaskState::Ready;
    if (!t->end_requested) {
        try {
            t->exit_code = t->entry();
        } catch (const TaskEnded&) {
        } catch (const std::exception& e) {
            std::fprintf(stderr, "orvantex: task %s ended by an exception: %s\n", t->name.c_str(), e.what());
            t->exit_code = -1;
        }
    }
    t->unwinding = true;
    try {
        finish_task(*t);
    } catch (const TaskEnded&) {
    }
    hand_off_for_good(*t);
}

// Joins the threads of tasks that ended. A finished task's thread only returns from its thread
// function after handing the baton on, so joining it never waits for the baton; a thread never
// joins itself (a task still inside its own end).
void join_finished_threads() {
    for (auto& t : sched().tasks)
        if (t->state == TaskState::Finished && t->thread.joinable() &&
            t->thread.get_id() != std::this_thread::get_id())
            t->thread.join();
}

[[noreturn]] void report_deadlock() {
    std::fprintf(stderr, "orvantex: every task waits for input and none can come (deadlock)\n");
    std::abort();
}

} // namespace

Task& current_task() {
    auto& s = sched();
    if (!s.running) return make_driver();
    return *s.running;
}

Task& driver_task() {
    auto& s = sched();
    if (s.tasks.empty() || !s.tasks.front()->is_driver) return make_driver();
    return *s.tasks.front();
}

Task* find_task(HTASK htask) {
    if (htask == 0) return nullptr;
    for (auto& t : sched().tasks)
        if (t->htask == htask && t->state != TaskState::Finished) return t.get();
    return nullptr;
}

std::vector<Task*> all_tasks() {
    std::vector<Task*> out;
    for (auto& t : sched().tasks)
        if (t->state != TaskState::Finished) out.push_back(t.get());
    return out;
}

Task* start_task(std::string name, HINSTANCE instance, HMODULE module, std::function<int()> entry) {
    auto& s = sched();
    Task& me = current_task();
    HTASK h = core::HandleSpace::instance().allocate(core::HandleKind::Task);
    if (h == 0) return nullptr;
    auto t = std::make_unique<Task>();
    t->htask = h;
    t->instance = instance;
    t->module = module;
    t->name = std::move(name);
    t->entry = std::move(entry);
    Task* raw = t.get();
    s.tasks.push_back(std::move(t));
    raw->thread = std::thread(task_main, raw);
    // Let the new program run until it first waits, as the target's program start did.
    TaskState before = me.state;
    me.state = TaskState::Ready;
    switch_to(me, *raw);
    me.state = before;
    return raw;
}

void end_task(Task& t) {
    if (t.is_driver) return;
    if (t.state == TaskState::Finished) {
        // It ended by itself; its thread may still wait to be joined.
        join_finished_threads();
        return;
    }
    Task& me = current_task();
    t.end_requested = true;
    if (&t == &me) {
        if (!me.unwinding) {
            me.unwinding = true;
            throw TaskEnded{};
        }
        return;
    }
    // Let the task unwind in its own thread; it finishes (windows, timers, memory) on its way out.
    TaskState before = me.state;
    while (t.state != TaskState::Finished) {
        me.state = TaskState::Ready;
        switch_to(me, t);
    }
    me.state = before;
    join_finished_threads();
}

void give_way() {
    auto& s = sched();
    Task& me = current_task();
    if (me.unwinding) return;
    Task* next = pick_program_task(&me);
    if (!next) {
        Task& driver = *s.tasks.front();
        if (&driver != &me && (runnable(driver) || !runnable(me))) {
            next = &driver;
        } else if (runnable(me)) {
            return;
        } else {
            // The driver waits and nothing can run: something must come from outside.
            if (s.outside_wait && s.outside_wait()) return;
            report_deadlock();
        }
    }
    switch_to(me, *next);
}

void yield_to(Task& next) {
    Task& me = current_task();
    if (me.unwinding) return;
    if (&next == &me || !runnable(next)) {
        give_way();
        return;
    }
    switch_to(me, next);
}

void idle() {
    Task& me = current_task();
    if (!me.is_driver) return;
    TaskState before = me.state;
    me.state = TaskState::Idle;
    for (;;) {
        handle_sent_messages();
        Task* next = pick_program_task(&me);
        if (!next) break;
        switch_to(me, *next);
    }
    me.state = before;
    // Every task waits: the caret blinks by the clock.
    blink_caret();
    join_finished_threads();
}

void join_ended_tasks() {
    join_finished_threads();
}

bool any_task_runnable() {
    return pick_program_task(nullptr) != nullptr;
}

void add_task_end_listener(std::function<void(Task&)> listener) {
    sched().end_listeners.push_back(std::move(listener));
}

void set_outside_wait(std::function<bool()> wait) {
    sched().outside_wait = std::move(wait);
}

void reset_tasks() {
    auto& s = sched();
    if (s.running && !s.running->is_driver) {
        std::fprintf(stderr, "orvantex: the layer was reset from inside a program task\n");
        std::abort();
    }
    current_task();
    for (auto& t : s.tasks)
        if (!t->is_driver) end_task(*t);
    for (auto& t : s.tasks)
        if (t->thread.joinable()) t->thread.join();
    for (auto& t : s.tasks)
        core::HandleSpace::instance().release(t->htask);
    s.tasks.clear();
    s.outside_wait = nullptr;
    s.next_pick = 0;
    s.running = nullptr;
}

} // namespace orv::user
