// Activation, keyboard focus, capture and enabling.
#include <algorithm>

#include "user/frame.h"
#include "user/paint.h"
#include "user/queue.h"

namespace orv::user {

namespace {

bool owned_by(const Window& w, HWND owner) {
    for (const Window* p = &w; p && p->owner; p = window(p->owner))
        if (p->owner == owner) return true;
    return false;
}

// Moves a top-level window to the top of the stack, with the windows it owns above it.
void bring_to_top(HWND hwnd) {
    auto& list = top_level_list();
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end()) return;
    Window* w = window(hwnd);
    // Only what the window gains on the screen needs painting.
    gdi::Region before = visible_region(*w, false);
    list.erase(it);
    // Topmost windows stay above everything else.
    auto pos = list.begin();
    if (!(w->exstyle & WS_EX_TOPMOST))
        while (pos != list.end() && window(*pos) && (window(*pos)->exstyle & WS_EX_TOPMOST))
            ++pos;
    pos = list.insert(pos, hwnd);
    // Owned windows float above their owner.
    std::vector<HWND> owned;
    for (HWND h : list)
        if (h != hwnd && window(h) && owned_by(*window(h), hwnd)) owned.push_back(h);
    for (HWND h : owned) {
        list.erase(std::find(list.begin(), list.end(), h));
        auto at = std::find(list.begin(), list.end(), hwnd);
        list.insert(at, h);
    }
    gdi::Region gained = gdi::Region::combine(visible_region(*w, false), before, gdi::Region::Op::Diff);
    for (const RECT& r : gained.rects())
        invalidate_screen_area(r);
}

void send_activate_app(HTASK task, bool active, HTASK other) {
    for (HWND h : std::vector<HWND>(top_level_list())) {
        Window* w = window(h);
        if (w && w->task == task) send_message(h, WM_ACTIVATEAPP, active, static_cast<LPARAM>(other));
    }
}

} // namespace

void set_active(HWND hwnd, WPARAM how) {
    auto& s = state();
    HWND old = s.active;
    if (old == hwnd) return;
    Window* nw = window(hwnd);
    if (nw && !is_top_level(*nw)) return;
    Window* ow = window(old);
    if (ow) {
        send_message(old, WM_NCACTIVATE, FALSE, 0);
        if ((ow = window(old)))
            send_message(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, ow->minimized ? 1 : 0));
    }
    HTASK old_task = ow ? ow->task : s.active_task;
    HTASK new_task = nw ? nw->task : 0;
    s.active = hwnd;
    s.activating.push_back(hwnd);
    struct Done {
        std::vector<HWND>& list;
        ~Done() { list.pop_back(); }
    } done{s.activating};
    if (old_task != new_task) {
        if (old_task) send_activate_app(old_task, false, new_task);
        if (new_task) send_activate_app(new_task, true, old_task);
        s.active_task = new_task;
    }
    if (!window(hwnd)) return;
    bring_to_top(hwnd);
    send_message(hwnd, WM_NCACTIVATE, TRUE, 0);
    if ((nw = window(hwnd))) send_message(hwnd, WM_ACTIVATE, how, MAKELPARAM(old, nw->minimized ? 1 : 0));
    // The focus never stays in a window that is no longer active (DefWindowProc's WM_ACTIVATE
    // has moved it into the new one unless the program chose otherwise).
    if (s.focus && top_level_of(s.focus) != hwnd) SetFocus(0);
}

void activate_next(HWND leaving) {
    Window* lw = window(leaving);
    HWND next = 0;
    if (lw && lw->owner) {
        Window* o = window(lw->owner);
        if (o && is_shown(*o) && !(o->style & WS_DISABLED)) next = lw->owner;
    }
    if (!next) {
        for (HWND h : top_level_list()) {
            Window* w = window(h);
            if (!w || h == leaving || w->destroying || !is_shown(*w) || (w->style & WS_DISABLED)) continue;
            if (lw && owned_by(*w, leaving)) continue;
            if (w->minimized) continue;
            next = h;
            break;
        }
    }
    set_active(next, WA_ACTIVE);
}

} // namespace orv::user

using namespace orv::user;

HWND SetFocus(HWND hwnd) {
    auto& s = state();
    HWND old = s.focus;
    if (hwnd != 0) {
        Window* w = window(hwnd);
        if (!w || hwnd == s.desktop) return 0;
        HWND top = top_level_of(hwnd);
        if (top != s.active) {
            // A window whose activation is still being sent lost it meanwhile (its own activation
            // handling activated another window): activating it again from here would send the two
            // windows back and forth without end, so the focus stays where it is.
            if (std::find(s.activating.begin(), s.activating.end(), top) != s.activating.end()) return 0;
            s.focus_requested = hwnd;
            set_active(top, WA_ACTIVE);
            s.focus_requested = 0;
            old = s.focus;
            if (!window(hwnd)) return old;
        }
    }
    if (old == hwnd) return old;
    s.focus = hwnd;
    if (window(old)) send_message(old, WM_KILLFOCUS, hwnd, 0);
    // The focus may have moved again while WM_KILLFOCUS was handled.
    if (s.focus == hwnd && window(hwnd)) send_message(hwnd, WM_SETFOCUS, old, 0);
    return window(old) ? old : 0;
}

HWND GetFocus() {
    return state().focus;
}

HWND SetActiveWindow(HWND hwnd) {
    auto& s = state();
    HWND old = s.active;
    Window* w = window(hwnd);
    if (!w) return 0;
    HWND top = top_level_of(hwnd);
    set_active(top, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    return state().active;
}

HWND SetCapture(HWND hwnd) {
    auto& s = state();
    HWND old = s.capture;
    if (!window(hwnd)) return old;
    s.capture = hwnd;
    return old;
}

void ReleaseCapture() {
    state().capture = 0;
}

HWND GetCapture() {
    return state().capture;
}

HWND GetLastActivePopup(HWND hwnd) {
    auto& s = state();
    // The enabled popup most recently on top among those the window owns.
    for (HWND h : top_level_list()) {
        Window* w = window(h);
        if (w && w->owner == hwnd && is_shown(*w) && !(w->style & WS_DISABLED)) return h;
    }
    (void)s;
    return hwnd;
}

// Returns whether the window was disabled before the call.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    auto& s = state();
    Window* w = window(hwnd);
    if (!w) return FALSE;
    bool was_disabled = (w->style & WS_DISABLED) != 0;
    if (enable && was_disabled) {
        w->style &= ~WS_DISABLED;
        send_message(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !was_disabled) {
        w->style |= WS_DISABLED;
        if (s.capture == hwnd) s.capture = 0;
        if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(0);
        send_message(hwnd, WM_ENABLE, FALSE, 0);
    }
    if ((w = window(hwnd)) && is_shown(*w) && enable != !was_disabled)
        InvalidateRect(hwnd, nullptr, TRUE), w->needs_ncpaint = true;
    return was_disabled ? TRUE : FALSE;
}
