// Queue internals shared by the message, timer, input and painting code.
#pragma once

#include "user/task.h"
#include "user/window.h"

namespace orv::user {

// True when GetMessage would return at once for this task (posted or sent messages, a quit, a
// window to paint, a timer that is due).
bool has_message(const Task& t);

// Queues a message for the task that owns `hwnd` (or for `task` itself when hwnd is 0).
bool post_to_task(Task& task, const MSG& msg, bool with_keys = false);

// Handles messages that other tasks sent to the current task's windows.
void handle_sent_messages();

// Sends to a window of any task: directly for the current task, through the owner's queue (and
// the baton) for another task.
LRESULT send_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Timers (timer.cpp).
// The earliest timer due for the task, if any is due now; removes nothing.
const Timer* due_timer(const Task& t, HWND filter, UINT first, UINT last);
void rearm_timer(HWND hwnd, UINT id);
// The session-clock time of the next timer of any task (UINT64_MAX when none).
std::uint64_t next_timer_due();
void kill_timers_of_window(HWND hwnd);
void kill_timers_of_task(HTASK task);

// Painting (paint.cpp): the first window of the task that needs WM_PAINT and matches the filter.
HWND window_to_paint(const Task& t, HWND filter);

// True when `hwnd` is `filter` or one of its descendants (the window filter of Get/PeekMessage).
bool matches_window_filter(HWND hwnd, HWND filter);

} // namespace orv::user
