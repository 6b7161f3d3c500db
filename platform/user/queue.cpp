// The message loop: GetMessage, PeekMessage, WaitMessage, Yield, DispatchMessage.
//
// A task's queue is searched in the target's order: messages sent by other tasks are handled
// first, then posted and input messages in arrival order, then a pending quit, then WM_PAINT for a
// window that needs painting, then WM_TIMER for a timer that is due. WM_PAINT and WM_TIMER are
// made only when nothing else is there, so a busy queue delays them, and a timer that fell
// behind gives one WM_TIMER, not one per missed period.
#include "user/queue.h"
#include "core/clock.h"

namespace orv::user {

bool matches_window_filter(HWND hwnd, HWND filter) {
    if (filter == 0) return true;
    for (Window* w = window(hwnd); w; w = window(w->parent)) {
        if (w->hwnd == filter) return true;
        if (w->hwnd == state().desktop) break;
    }
    return false;
}

namespace {

bool in_range(UINT msg, UINT first, UINT last) {
    if (first == 0 && last == 0) return true;
    return msg >= first && msg <= last;
}

bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
    if (!in_range(m.message, first, last)) return false;
    if (filter == 0) return true;
    return m.hwnd != 0 && matches_window_filter(m.hwnd, filter);
}

// Finds the next message for the current task; removes it from the queue when `remove`.
bool take_message(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    Task& me = current_task();
    for (auto it = me.posted.begin(); it != me.posted.end(); ++it) {
        if (!matches(it->msg, filter, first, last)) continue;
        *out = it->msg;
        if (remove) {
            if (it->keys) state().keys = *it->keys;
            me.posted.erase(it);
        }
        me.last = *out;
        return true;
    }
    if (me.quit_posted) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = static_cast<WPARAM>(me.quit_code);
        out->time = static_cast<DWORD>(core::now_ms());
        out->pt = state().mouse.pos;
        if (remove) me.quit_posted = false;
        me.last = *out;
        return true;
    }
    if (in_range(WM_PAINT, first, last)) {
        if (HWND h = window_to_paint(me, filter)) {
            *out = MSG{};
            out->hwnd = h;
            out->message = WM_PAINT;
            out->time = static_cast<DWORD>(core::now_ms());
            out->pt = state().mouse.pos;
            me.last = *out;
            return true;
        }
    }
    if (const Timer* t = due_timer(me, filter, first, last)) {
        *out = MSG{};
        out->hwnd = t->hwnd;
        out->message = WM_TIMER;
        out->wParam = static_cast<WPARAM>(t->id);
        out->lParam = reinterpret_cast<LPARAM>(t->proc);
        out->time = static_cast<DWORD>(core::now_ms());
        out->pt = state().mouse.pos;
        if (remove) rearm_timer(t->hwnd, t->id);
        me.last = *out;
        return true;
    }
    return false;
}

bool has_message_filtered(const Task& t, HWND filter, UINT first, UINT last) {
    if (!t.sent_in.empty() || t.quit_posted) return true;
    for (auto& q : t.posted)
        if (matches(q.msg, filter, first, last)) return true;
    if (in_range(WM_PAINT, first, last) && window_to_paint(t, filter)) return true;
    return due_timer(t, filter, first, last) != nullptr;
}

} // namespace

bool has_message(const Task& t) {
    return has_message_filtered(t, t.filter_hwnd, t.filter_first, t.filter_last);
}

} // namespace orv::user

using namespace orv::user;

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    Task& me = current_task();
    MSG local;
    if (!msg) msg = &local;
    for (;;) {
        handle_sent_messages();
        if (take_message(msg, hwnd, first, last, true)) return msg->message != WM_QUIT;
        if (me.unwinding) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            return FALSE;
        }
        TaskState before = me.state;
        me.filter_hwnd = hwnd;
        me.filter_first = first;
        me.filter_last = last;
        me.state = TaskState::WaitMessage;
        give_way();
        me.state = before;
        me.filter_hwnd = 0;
        me.filter_first = me.filter_last = 0;
    }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    MSG local;
    if (!msg) msg = &local;
    bool remove = (flags & PM_REMOVE) != 0;
    handle_sent_messages();
    if (take_message(msg, hwnd, first, last, remove)) return TRUE;
    if (flags & PM_NOYIELD) return FALSE;
    // Nothing there: let the other tasks run once, as the target's PeekMessage did.
    Task& me = current_task();
    TaskState before = me.state;
    me.state = TaskState::Ready;
    give_way();
    me.state = before;
    handle_sent_messages();
    return take_message(msg, hwnd, first, last, remove) ? TRUE : FALSE;
}

void WaitMessage() {
    Task& me = current_task();
    for (;;) {
        handle_sent_messages();
        if (has_message_filtered(me, 0, 0, 0) || me.unwinding) return;
        TaskState before = me.state;
        me.state = TaskState::WaitMessage;
        give_way();
        me.state = before;
    }
}

BOOL Yield() {
    Task& me = current_task();
    TaskState before = me.state;
    me.state = TaskState::Ready;
    give_way();
    me.state = before;
    handle_sent_messages();
    return TRUE;
}

LONG DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    Window* w = window(msg->hwnd);
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(orv::core::now_ms()));
        return 0;
    }
    if (!w) return 0;
    return static_cast<LONG>(call_proc(*w, msg->message, msg->wParam, msg->lParam));
}

DWORD GetMessageTime() {
    return current_task().last.time;
}

DWORD GetMessagePos() {
    const POINT& p = current_task().last.pt;
    return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

BOOL GetInputState() {
    for (auto& q : current_task().posted)
        if ((q.msg.message >= WM_KEYFIRST && q.msg.message <= WM_KEYLAST) ||
            (q.msg.message >= WM_MOUSEFIRST && q.msg.message <= WM_MOUSELAST))
            return TRUE;
    return FALSE;
}
