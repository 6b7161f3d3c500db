// Questions about windows and the tree they form; window text and window words.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "user/frame.h"
#include "user/queue.h"

using namespace orv::user;

namespace {

// A null title matches any window; otherwise the comparison is exact and case-sensitive.
bool text_matches(LPCSTR want, const std::string& have) {
    return !want || have == want;
}

// The point is in screen coordinates, and rectangles are half-open: for a child at {10,10,50,30},
// (49,29) hits it but (50,20) does not. Children are tried topmost first, and the first visible
// one that contains the point is searched in turn. The walk stops at a disabled child, and returns
// the parent itself when no child is hit.
HWND deepest_child_at(HWND parent, POINT screen) {
    Window* p = window(parent);
    if (!p) return parent;
    for (HWND h : p->children) {
        Window* c = window(h);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        RECT r = window_rect_screen(*c);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom)
            return (c->style & WS_DISABLED) ? h : deepest_child_at(h, screen);
    }
    return parent;
}

} // namespace

BOOL IsWindow(HWND hwnd) {
    return window(hwnd) != nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = window(hwnd);
    return w && is_shown(*w);
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = window(hwnd);
    return w && !(w->style & WS_DISABLED);
}

// The walk starts at the window's parent, so a window is never its own child. It ends at the
// desktop and answers FALSE for the desktop, so top-level windows are not the desktop's children.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || !window(parent)) return FALSE;
    for (Window* p = window(w->parent); p; p = window(p->parent)) {
        if (p->hwnd == parent) return p->hwnd != state().desktop;
        if (p->hwnd == state().desktop) break;
    }
    return FALSE;
}

// The parent of a child window; for a top-level window, its owner.
HWND GetParent(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w) return 0;
    // A child of the desktop reports no parent, and a top-level window reports its owner instead.
    if (w->style & WS_CHILD) return w->parent == state().desktop ? 0 : w->parent;
    return w->owner;
}

// The window goes to the front of the new parent's children, which is the top of the stacking
// order. Style and owner stay unchanged. The area invalidated is the window's rectangle computed
// after the move, so it lies at the new place.
HWND SetParent(HWND child, HWND newParent) {
    Window* w = window(child);
    if (!w) return 0;
    HWND target = newParent ? newParent : state().desktop;
    if (!window(target)) return 0;
    HWND old = w->parent;
    Window* op = window(old);
    if (op)
        op->children.erase(std::remove(op->children.begin(), op->children.end(), child), op->children.end());
    w->parent = target;
    window(target)->children.insert(window(target)->children.begin(), child);
    invalidate_screen_area(window_rect_screen(*w));
    return old == state().desktop ? 0 : old;
}

HWND GetDesktopWindow() {
    return state().desktop;
}

// GW_OWNER and GW_CHILD are read from the window itself. The other commands move through the
// parent's children, which are kept topmost first, and give 0 when the window is missing from that
// list.
HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = window(hwnd);
    if (!w) return 0;
    if (cmd == GW_OWNER) return w->owner;
    if (cmd == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    Window* p = window(w->parent);
    if (!p) return 0;
    auto& sib = p->children;
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    if (it == sib.end()) return 0;
    switch (cmd) {
        case GW_HWNDFIRST: return sib.front();
        case GW_HWNDLAST: return sib.back();
        case GW_HWNDNEXT: return it + 1 == sib.end() ? 0 : *(it + 1);
        case GW_HWNDPREV: return it == sib.begin() ? 0 : *(it - 1);
        default: return 0;
    }
}

// A null handle asks about the desktop, whose first child is the topmost top-level window.
HWND GetTopWindow(HWND hwnd) {
    Window* w = window(hwnd ? hwnd : state().desktop);
    return (!w || w->children.empty()) ? 0 : w->children.front();
}

HWND GetNextWindow(HWND hwnd, UINT cmd) {
    return GetWindow(hwnd, cmd);
}

// Class names compare without case, titles exactly; either may be absent.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    // Only top-level windows are searched, topmost first. Windows being destroyed are skipped, and
    // the first match wins.
    for (HWND h : top_level_list()) {
        Window* w = window(h);
        if (!w || w->destroying) continue;
        if (className && strcasecmp(w->cls->name.c_str(), className) != 0) continue;
        if (!text_matches(windowName, w->text)) continue;
        return h;
    }
    return 0;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    // The list is copied so that the callback may create or destroy windows. Destroyed ones are
    // skipped, and a FALSE from the callback stops the walk and is returned.
    std::vector<HWND> list = top_level_list();
    for (HWND h : list)
        if (window(h) && !proc(h, lParam)) return FALSE;
    return TRUE;
}

// The walk is depth-first: each child, then its descendants, then the next sibling.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* p = window(parent);
    if (!p || !proc) return FALSE;
    std::vector<HWND> kids = p->children;
    for (HWND h : kids) {
        if (!window(h)) continue;
        if (!proc(h, lParam)) return FALSE;
        // A FALSE from the recursion can also mean the child vanished, since the call then finds
        // no window. It stops the walk only when the child still exists and has children, because
        // only then could the callback have said stop.
        if (!EnumChildWindows(h, proc, lParam) && window(h) && !window(h)->children.empty()) return FALSE;
    }
    return TRUE;
}

// Only top-level windows are enumerated, so the task's children are not visited.
BOOL EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    std::vector<HWND> list = top_level_list();
    for (HWND h : list) {
        Window* w = window(h);
        if (w && w->task == task && !proc(h, lParam)) return FALSE;
    }
    return TRUE;
}

HTASK GetWindowTask(HWND hwnd) {
    Window* w = window(hwnd);
    return w ? w->task : 0;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = window(hwnd);
    return (w && (w->style & WS_CHILD)) ? w->id : 0;
}

// Only direct children are searched, in stacking order. The id is compared as a WORD, so asking
// for 0x10001 finds the child with id 1.
HWND GetDlgItem(HWND dialog, int id) {
    Window* d = window(dialog);
    if (!d) return 0;
    for (HWND h : d->children) {
        Window* c = window(h);
        if (c && c->id == static_cast<WORD>(id)) return h;
    }
    return 0;
}

// Copies at most max - 1 characters and a terminator; returns the count copied.
int GetWindowText(HWND hwnd, LPSTR out, int max) {
    if (!out || max <= 0 || !window(hwnd)) return 0;
    // Terminating the buffer first leaves an empty string when the procedure copies nothing. The
    // result is whatever the procedure returns for WM_GETTEXT.
    out[0] = '\0';
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(out)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!window(hwnd)) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    if (!window(hwnd)) return;
    // A null text is sent as an empty string.
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

WORD GetWindowWord(HWND hwnd, int index) {
    Window* w = window(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWW_HINSTANCE: return w->instance;
        case GWW_HWNDPARENT: return GetParent(hwnd);
        // For a top-level window this slot holds the menu handle, as Window::id describes.
        case GWW_ID: return (w->style & WS_CHILD) ? w->id : w->menu;
        default: return extra_word(w->extra, index);
    }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = window(hwnd);
    if (!w) return 0;
    WORD old = 0;
    switch (index) {
        case GWW_HINSTANCE:
            old = w->instance;
            w->instance = value;
            return old;
        case GWW_ID:
            if (w->style & WS_CHILD) {
                old = w->id;
                w->id = value;
            } else {
                old = w->menu;
                w->menu = value;
            }
            return old;
        // On a child nothing changes and 0 is returned. On a top-level window the owner becomes
        // the top-level ancestor of the value, or 0 when the value is not a live window.
        case GWW_HWNDPARENT:
            if (w->style & WS_CHILD) return 0;
            old = w->owner;
            w->owner = window(value) ? top_level_of(value) : 0;
            return old;
        default:
            // A failed write returns 0, which cannot be told apart from an old value of 0.
            if (!set_extra_word(w->extra, index, value, &old)) return 0;
            return old;
    }
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = window(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_WNDPROC: return ProcToLong(w->proc);
        case GWL_STYLE: return static_cast<LONG>(w->style);
        case GWL_EXSTYLE: return static_cast<LONG>(w->exstyle);
        default:
            // Negative indexes other than the three long ones are read as words and zero-extended.
            // Non-negative indexes read four extra bytes.
            if (index < 0) return GetWindowWord(hwnd, index);
            return extra_long(w->extra, index);
    }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = window(hwnd);
    if (!w) return 0;
    LONG old = 0;
    switch (index) {
        // A value that does not map to a procedure returns 0 and leaves the window's procedure
        // unchanged.
        case GWL_WNDPROC: {
            WNDPROC p = LongToProc(value);
            if (!p) return 0;
            old = ProcToLong(w->proc);
            w->proc = p;
            return old;
        }
        case GWL_STYLE:
            old = static_cast<LONG>(w->style);
            // The style is only stored: no message is sent and nothing is repainted or
            // recalculated.
            w->style = static_cast<DWORD>(value);
            return old;
        case GWL_EXSTYLE:
            old = static_cast<LONG>(w->exstyle);
            w->exstyle = static_cast<DWORD>(value);
            return old;
        default:
            // For word indexes only the low 16 bits of the value are stored.
            if (index < 0) return SetWindowWord(hwnd, index, static_cast<WORD>(value));
            if (!set_extra_long(w->extra, index, value, &old)) return 0;
            return old;
    }
}

LONG SetWindowLong(HWND hwnd, int index, WNDPROC proc) {
    if (index != GWL_WNDPROC) return 0;
    return SetWindowLong(hwnd, index, ProcToLong(proc));
}

WNDPROC SubclassWindow(HWND hwnd, WNDPROC proc) {
    Window* w = window(hwnd);
    // A null procedure is refused with nullptr, and the window keeps its current procedure.
    if (!w || !proc) return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}

// The deepest visible window at a screen point; hidden windows are never found. A disabled child
// is returned itself (its parent does not see through it).
HWND WindowFromPoint(POINT pt) {
    for (HWND h : top_level_list()) {
        Window* w = window(h);
        if (!w || !is_shown(*w)) continue;
        RECT r = window_rect_screen(*w);
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom)
            return w->minimized ? h : deepest_child_at(h, pt);
        // A minimized window can also be hit on its icon title. That title lies outside its
        // rectangle, so it is tested separately.
        if (w->minimized) {
            RECT t = icon_title_rect_screen(*w);
            if (pt.x >= t.left && pt.x < t.right && pt.y >= t.top && pt.y < t.bottom) return h;
        }
    }
    return 0;
}

// A child of `parent` at a point in the parent's client coordinates, hidden ones included; the
// parent itself when none is there, 0 when the point is outside it.
HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    Window* p = window(parent);
    if (!p) return 0;
    RECT c = client_rect_screen(*p);
    // Client coordinates become screen coordinates by adding the client origin. With the client
    // area at screen (100,50), the point (10,5) is tested as (110,55).
    POINT s{pt.x + c.left, pt.y + c.top};
    RECT r = window_rect_screen(*p);
    // The test uses the window rectangle, so a point on the parent's frame returns the parent
    // rather than 0.
    if (s.x < r.left || s.x >= r.right || s.y < r.top || s.y >= r.bottom) return 0;
    // Children are tested topmost first, visible or not, and only one level down.
    for (HWND h : p->children) {
        Window* k = window(h);
        if (!k) continue;
        RECT kr = window_rect_screen(*k);
        if (s.x >= kr.left && s.x < kr.right && s.y >= kr.top && s.y < kr.bottom) return h;
    }
    return parent;
}

// FlashWindow(TRUE) inverts the caption; FALSE returns it to the state that matches activation.
BOOL FlashWindow(HWND hwnd, BOOL invert) {
    Window* w = window(hwnd);
    if (!w) return FALSE;
    bool active = state().active == hwnd;
    // This is whether the caption was drawn active before the call, since a flashed caption shows
    // the opposite of activation. For an active window that is not flashed, FlashWindow(TRUE)
    // returns TRUE and the next call returns FALSE.
    bool was = w->flashed ? !active : active;
    w->flashed = invert ? !w->flashed : false;
    w->needs_ncpaint = true;
    if (is_shown(*w)) mark_dirty(window_rect_screen(*w));
    return was ? TRUE : FALSE;
}
