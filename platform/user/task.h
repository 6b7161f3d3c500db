// Tasks and the baton.
//
// Every started program is a task: a host thread with its own message queue. Exactly one task
// runs at a time; the others wait for the baton. A task gives the baton away only where the target
// did: waiting for a message (GetMessage, WaitMessage), PeekMessage's yield, Yield, a cross-task
// SendMessage waiting for its answer, and modal loops built on those. The thread that drives the
// session (a test, the automation engine, the display loop) takes the baton like a task: it is the
// "driver" task, and runs whenever no program task can.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "user/wakeup.h"
#include "win16/user.h"

namespace orv::user {

// A message that another task sent to one of this task's windows; the sender waits on it.
struct SentMessage {
    HTASK sender = 0;
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false; // answered: by the procedure's return, or earlier by ReplyMessage
};

// A queued message; input messages also carry the key state of their moment, which GetKeyState
// reports while the program handles them.
struct QueuedMessage {
    MSG msg;
    std::shared_ptr<std::array<BYTE, 256>> keys;
};

enum class TaskState : std::uint8_t {
    Ready,       // wants to run (started, yielded, or the driver doing its own work)
    WaitMessage, // in GetMessage or WaitMessage with nothing to take
    WaitReply,   // in a cross-task SendMessage
    Idle,        // the driver inside idle(): runs again when no program task can
    Finished,
};

// Thrown inside a task's thread to unwind its program when the task is ended from outside. It is
// caught by the task's thread function; programs never see it unless they catch everything.
struct TaskEnded {};

struct Task {
    HTASK htask = 0;
    HINSTANCE instance = 0;
    HMODULE module = 0;
    std::string name; // module name, for debug output and dumps
    bool is_driver = false;
    TaskState state = TaskState::Ready;
    bool end_requested = false; // unwinds at the next yield point
    bool started = false;
    int exit_code = 0;

    std::function<int()> entry;
    std::thread thread;
    Wakeup wake; // signalled when the baton comes to this task

    std::deque<QueuedMessage> posted;
    std::deque<std::shared_ptr<SentMessage>> sent_in;
    std::shared_ptr<SentMessage> awaiting; // the answer this task waits for in WaitReply
    int handling_sends = 0;                // depth of sends from other tasks being handled now
    std::shared_ptr<SentMessage> handling; // the innermost of them (ReplyMessage answers it)
    bool unwinding = false;                // TaskEnded thrown: never wait again
    bool quit_posted = false;
    int quit_code = 0;
    HWND filter_hwnd = 0; // the filter of the GetMessage this task waits in
    UINT filter_first = 0;
    UINT filter_last = 0;
    MSG last; // the message most recently taken from the queue: GetMessageTime/Pos
};

struct Scheduler {
    Task* running = nullptr;                  // written only by the thread that holds the baton
    std::vector<std::unique_ptr<Task>> tasks; // the driver first, then program tasks in start order
    std::vector<std::function<void(Task&)>> end_listeners;
    std::function<bool()> outside_wait;
    std::size_t next_pick = 0; // round-robin position among program tasks
};

// The task that holds the baton (never null once the module is used: the calling thread becomes
// the driver on first use).
Task& current_task();
Task* find_task(HTASK htask);
std::vector<Task*> all_tasks();
Task& driver_task();

// Starts a program task whose thread runs `entry`, and lets it run until it first gives way (as
// WinExec did, so that the new program's windows exist when the start returns). The task ends
// when `entry` returns; its return value is the exit code.
Task* start_task(std::string name, HINSTANCE instance, HMODULE module, std::function<int()> entry);

// Asks a task to end: its windows, timers and memory go now; its program unwinds when it next
// gets the baton. Ending the current program task unwinds it at once (does not return).
void end_task(Task& task);
// Joins the threads of every task that has ended (by itself or ended from outside), so that none
// outlives the session; each thread is joined once.
void join_ended_tasks();

// Hands the baton on because the current task must wait; returns when the task runs again.
void give_way();
// Hands the baton straight to `next` when it can run (a task a message was just sent to, or the
// sender a reply was just given to), else as give_way; returns when the current task runs again.
void yield_to(Task& next);
// Runs program tasks until every one waits for input with an empty queue (or has ended). Only the
// driver calls it.
void idle();
// True when some program task could run now.
bool any_task_runnable();

// Functions called when any task ends, before its memory goes (the window layer destroys windows,
// the session forgets the instance). Registered once per process; resets keep them.
void add_task_end_listener(std::function<void(Task&)> listener);

// Waits for something from outside (host input, a real-clock timer) when every task, driver
// included, waits. Set by the session; without one a deadlock is reported and the process stops.
void set_outside_wait(std::function<bool()> wait);

// Ends every program task and forgets all tasks (module reset, session end).
void reset_tasks();

} // namespace orv::user
