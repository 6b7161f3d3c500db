// Sending and posting messages, within a task and across tasks; window procedure values.
#include <algorithm>

#include "core/clock.h"
#include "core/debug.h"
#include "user/queue.h"

namespace orv::user {

namespace {

constexpr LONG kProcBase = 0x7E000000; // procedure values are kProcBase + index

std::vector<HWND> broadcast_targets() {
    std::vector<HWND> out;
    for (HWND h : top_level_list())
        out.push_back(h);
    return out;
}

} // namespace

LRESULT call_proc(Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!w.proc) return 0;
    if (core::debug_enabled("msg"))
        core::debug_log("msg", "hwnd " + std::to_string(w.hwnd) + " msg 0x" + std::to_string(msg));
    return w.proc(w.hwnd, msg, wParam, lParam);
}

namespace {

// Gives the answer to a waiting sender and lets it go on at once, as the target's reply did: the
// sender runs with its result while this task continues when the baton next comes to it.
void reply(const std::shared_ptr<SentMessage>& sm, LRESULT result) {
    if (sm->done) return;
    sm->result = result;
    sm->done = true;
    Task* sender = find_task(sm->sender);
    if (sender && sender->awaiting == sm && sender->state == TaskState::WaitReply) yield_to(*sender);
}

} // namespace

void handle_sent_messages() {
    Task& me = current_task();
    while (!me.sent_in.empty()) {
        auto sm = me.sent_in.front();
        me.sent_in.pop_front();
        Window* w = window(sm->hwnd);
        auto outer = me.handling;
        me.handling = sm;
        ++me.handling_sends;
        LRESULT result = 0;
        try {
            result = w ? call_proc(*w, sm->message, sm->wParam, sm->lParam) : 0;
        } catch (...) {
            --me.handling_sends;
            me.handling = outer;
            sm->done = true; // the task unwinds: the sender gets 0
            throw;
        }
        --me.handling_sends;
        me.handling = outer;
        reply(sm, result);
    }
}

LRESULT send_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w) return 0;
    Task& me = current_task();
    Task* owner = find_task(w->task);
    if (!owner || owner == &me || owner->state == TaskState::Finished)
        return call_proc(*w, msg, wParam, lParam);
    // Another task's window: the owner handles it in its own thread before the send returns. The
    // baton goes straight to the owner, and its reply hands it straight back.
    auto sm = std::make_shared<SentMessage>();
    sm->sender = me.htask;
    sm->hwnd = hwnd;
    sm->message = msg;
    sm->wParam = wParam;
    sm->lParam = lParam;
    owner->sent_in.push_back(sm);
    TaskState before = me.state;
    auto awaiting_before = me.awaiting;
    me.awaiting = sm;
    while (!sm->done) {
        handle_sent_messages(); // a send back to us while we wait must not deadlock
        if (sm->done) break;
        if (owner->state == TaskState::Finished) break;
        me.state = TaskState::WaitReply;
        try {
            yield_to(*owner);
        } catch (...) {
            me.state = before;
            me.awaiting = awaiting_before;
            auto& q = owner->sent_in;
            q.erase(std::remove(q.begin(), q.end(), sm), q.end());
            throw;
        }
        if (me.unwinding) break;
    }
    me.state = before;
    me.awaiting = awaiting_before;
    return sm->result;
}

bool post_to_task(Task& task, const MSG& msg, bool with_keys) {
    QueuedMessage q;
    q.msg = msg;
    if (q.msg.time == 0) q.msg.time = static_cast<DWORD>(core::now_ms());
    if (with_keys) q.keys = std::make_shared<std::array<BYTE, 256>>(state().async_keys);
    task.posted.push_back(std::move(q));
    return true;
}

} // namespace orv::user

using namespace orv::user;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : broadcast_targets())
            if (window(h)) send_message(h, msg, wParam, lParam);
        return 0;
    }
    return send_message(hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.pt = state().mouse.pos;
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : broadcast_targets()) {
            Window* w = window(h);
            Task* t = w ? find_task(w->task) : nullptr;
            if (!t) continue;
            m.hwnd = h;
            post_to_task(*t, m);
        }
        return TRUE;
    }
    if (hwnd == 0) {
        // A message for the current task itself, as PostAppMessage.
        m.hwnd = 0;
        return post_to_task(current_task(), m);
    }
    Window* w = window(hwnd);
    if (!w) return FALSE;
    Task* t = find_task(w->task);
    if (!t) return FALSE;
    m.hwnd = hwnd;
    return post_to_task(*t, m);
}

BOOL PostAppMessage(HTASK task, UINT msg, WPARAM wParam, LPARAM lParam) {
    Task* t = find_task(task);
    if (!t) return FALSE;
    MSG m;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    return post_to_task(*t, m);
}

void PostQuitMessage(int exitCode) {
    Task& me = current_task();
    me.quit_posted = true;
    me.quit_code = exitCode;
}

BOOL InSendMessage() {
    return current_task().handling_sends > 0;
}

// Answers the message another task sent before the procedure returns: the sender goes on with
// this result now, and the procedure's own return value is then dropped. Outside a message sent
// by another task it does nothing.
void ReplyMessage(LRESULT result) {
    Task& me = current_task();
    if (me.handling_sends == 0 || !me.handling) return;
    reply(me.handling, result);
}

LONG ProcToLong(WNDPROC proc) {
    if (!proc) return 0;
    auto& procs = state().procs;
    auto it = std::find(procs.begin(), procs.end(), proc);
    if (it == procs.end()) {
        procs.push_back(proc);
        it = procs.end() - 1;
    }
    return kProcBase + static_cast<LONG>(it - procs.begin());
}

WNDPROC LongToProc(LONG value) {
    auto& procs = state().procs;
    if (value < kProcBase || value - kProcBase >= static_cast<LONG>(procs.size())) return nullptr;
    return procs[static_cast<std::size_t>(value - kProcBase)];
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProc(LONG procValue, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(LongToProc(procValue), hwnd, msg, wParam, lParam);
}
