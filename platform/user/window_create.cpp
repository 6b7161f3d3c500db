// Creating and destroying windows.
#include <algorithm>
#include <cstring>

#include "core/debug.h"
#include "user/clipboard.h"
#include "user/frame.h"
#include "user/menu.h"
#include "user/queue.h"

namespace orv::user {

namespace {

// CW_USEDEFAULT for an overlapped window: cascade from the top-left corner, as the target did.
RECT default_rect(int x, int y, int cx, int cy, bool pos_default, bool size_default) {
    auto& s = state();
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    if (pos_default) {
        int n = s.next_default_pos++ % 8;
        x = n * step;
        y = n * step;
    }
    if (size_default) {
        cx = s.screen_width * 3 / 4;
        cy = s.screen_height * 3 / 4;
    }
    return RECT{x, y, x + cx, y + cy};
}

void remove_from_parent(Window& w) {
    Window* p = window(w.parent);
    if (!p) return;
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w.hwnd), c.end());
}

void free_window(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w) return;
    remove_from_parent(*w);
    if (w->cls) --w->cls->windows;
    state().windows.remove(hwnd);
}

// An overlapped or popup window made without a menu gets its class's menu, from the class's
// instance (the window's when the class has none).
HMENU class_menu(const WindowClass& cls, HINSTANCE instance) {
    if (cls.menu_name.empty()) return 0;
    HMENU m = LoadMenu(cls.instance ? cls.instance : instance, cls.menu_name.c_str());
    if (!m) core::debug_log("win", "CreateWindow: class menu " + cls.menu_name + " not found");
    return m;
}

// The menu bar and the system menu go with their window.
void free_window_menus(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w) return;
    HMENU system = existing_system_menu(hwnd);
    if (system) DestroyMenu(system);
    w = window(hwnd);
    if (w && !(w->style & WS_CHILD) && w->menu) DestroyMenu(w->menu);
}

void forget_window_everywhere(HWND hwnd) {
    auto& s = state();
    kill_timers_of_window(hwnd);
    clipboard_window_destroyed(hwnd);
    caret_window_destroyed(hwnd);
    if (s.capture == hwnd) s.capture = 0;
    if (s.focus == hwnd) s.focus = 0;
    if (s.active == hwnd) s.active = 0;
    if (s.mouse.last_click_hwnd == hwnd) s.mouse.last_click_hwnd = 0;
}

void destroy_tree(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w) return;
    // WM_DESTROY goes to a window before its children; WM_NCDESTROY after them.
    if (w->created) send_message(hwnd, WM_DESTROY, 0, 0);
    w = window(hwnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) {
        Window* kw = window(k);
        if (!kw || kw->destroying) continue;
        kw->destroying = true;
        destroy_tree(k);
    }
    // Owned windows go with their owner.
    for (HWND h : std::vector<HWND>(top_level_list())) {
        Window* ow = window(h);
        if (ow && ow->owner == hwnd && !ow->destroying) DestroyWindow(h);
    }
    forget_window_everywhere(hwnd);
    w = window(hwnd);
    if (w && w->created) send_message(hwnd, WM_NCDESTROY, 0, 0);
    free_window_menus(hwnd);
    free_window(hwnd);
}

// What a CreateWindow call asks for, as the caller gave it.
struct CreateRequest {
    DWORD exstyle;
    LPCSTR class_name;
    LPCSTR window_name;
    DWORD style;
    int x, y, cx, cy;
    HWND parent_arg;
    HMENU menu_or_id;
    HINSTANCE instance;
    LPVOID param;

    bool child() const { return (style & WS_CHILD) != 0; }
    bool overlapped() const { return !child() && !(style & WS_POPUP); }
};

// The class named by a string or by an atom (a value below 0x10000, looked up as "#atom").
WindowClass* class_of_request(const CreateRequest& rq) {
    auto cv = reinterpret_cast<std::uintptr_t>(rq.class_name);
    std::string cname = cv < 0x10000 ? std::string("#").append(std::to_string(cv)) : std::string(rq.class_name);
    WindowClass* cls = find_class(cname, rq.instance);
    if (!cls) core::debug_log("win", "CreateWindow: no class " + cname);
    return cls;
}

// A child lives in the window given; a top-level window lives on the desktop and is owned by the
// top-level window of the one given. False when the window given is not there.
bool parent_and_owner(const CreateRequest& rq, HWND* parent, HWND* owner) {
    *parent = state().desktop;
    *owner = 0;
    if (rq.parent_arg == 0) return !rq.child();
    if (!window(rq.parent_arg)) return false;
    if (rq.child())
        *parent = rq.parent_arg;
    else
        *owner = top_level_of(rq.parent_arg);
    return true;
}

// The window rectangle, with CW_USEDEFAULT resolved (a cascade for overlapped windows, 0
// elsewhere).
RECT initial_rect(const CreateRequest& rq) {
    int x = rq.x, y = rq.y, cx = rq.cx, cy = rq.cy;
    if (rq.overlapped() && (x == CW_USEDEFAULT || cx == CW_USEDEFAULT))
        return default_rect(x, y, cx, cy, x == CW_USEDEFAULT, cx == CW_USEDEFAULT);
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
    return RECT{x, y, x + cx, y + cy};
}

// The window record, not yet told anything. Children go to the bottom of their siblings (dialog
// order is creation order); top-level windows to the top.
HWND add_record(const CreateRequest& rq, WindowClass& cls, HWND parent, HWND owner, const RECT& r) {
    auto w = std::make_unique<Window>();
    w->cls = &cls;
    w->style = rq.style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    // An overlapped window always has a caption.
    if (rq.overlapped()) w->style |= WS_CAPTION | WS_CLIPSIBLINGS;
    w->exstyle = rq.exstyle;
    w->parent = parent;
    w->owner = owner;
    if (rq.child())
        w->id = static_cast<WORD>(rq.menu_or_id);
    else
        w->menu = rq.menu_or_id ? rq.menu_or_id : class_menu(cls, rq.instance);
    w->instance = rq.instance;
    w->task = current_task().htask;
    w->proc = cls.proc;
    w->rect = r;
    w->client = r;
    w->normal_rect = r;
    w->extra.assign(static_cast<std::size_t>(cls.window_extra), 0);
    HWND hwnd = state().windows.add(std::move(w));
    if (!hwnd) return 0;
    window(hwnd)->hwnd = hwnd;
    ++cls.windows;
    auto& siblings = window(parent)->children;
    if (rq.child())
        siblings.push_back(hwnd);
    else
        siblings.insert(siblings.begin(), hwnd);
    return hwnd;
}

CREATESTRUCT create_struct(const CreateRequest& rq, const RECT& r) {
    CREATESTRUCT cs;
    cs.lpCreateParams = rq.param;
    cs.hInstance = rq.instance;
    cs.hMenu = rq.menu_or_id;
    cs.hwndParent = rq.parent_arg;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.right - r.left;
    cs.cy = r.bottom - r.top;
    cs.style = static_cast<LONG>(rq.style);
    cs.lpszName = rq.window_name;
    cs.lpszClass = rq.class_name;
    cs.dwExStyle = rq.exstyle;
    return cs;
}

// WM_GETMINMAXINFO (for windows that can be sized), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, then
// WM_SIZE and WM_MOVE. A refusal destroys the window; false when it is gone.
bool send_creation_messages(HWND hwnd, const CreateRequest& rq, CREATESTRUCT& cs) {
    if (rq.overlapped() || (rq.style & WS_THICKFRAME)) {
        MINMAXINFO mmi = default_minmax(*window(hwnd));
        send_message(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    Window* w = window(hwnd);
    if (!w) return false;
    w->created = true;
    if (!send_message(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        core::debug_log("win", "CreateWindow: WM_NCCREATE refused");
        DestroyWindow(hwnd);
        return false;
    }
    recalc_client(hwnd);
    if (send_message(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return false;
    }
    if (!window(hwnd)) return false;
    send_size_and_move(hwnd);
    return window(hwnd) != nullptr;
}

// WM_PARENTNOTIFY to a child's parent, unless the child asked for none.
void notify_parent(HWND hwnd, const CreateRequest& rq, HWND parent) {
    Window* w = window(hwnd);
    if (w && rq.child() && !(rq.exstyle & WS_EX_NOPARENTNOTIFY))
        send_message(parent, WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(hwnd, w->id));
}

// The window appears as its style says: minimized, maximized or just visible.
void show_as_styled(HWND hwnd, DWORD style) {
    if (style & WS_MINIMIZE)
        ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMINIMIZED : SW_MINIMIZE);
    else if (style & WS_MAXIMIZE)
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    else if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
}

} // namespace

HWND create_window(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                   int cy, HWND parentArg, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    if (!className) return 0;
    const CreateRequest rq{exStyle, className, windowName, style,    x,        y,
                           cx,      cy,        parentArg,  menuOrId, instance, param};
    WindowClass* cls = class_of_request(rq);
    if (!cls) return 0;
    HWND parent = 0, owner = 0;
    if (!parent_and_owner(rq, &parent, &owner)) return 0;
    auto& s = state();
    if (s.fail_window_creation > 0 && --s.fail_window_creation == 0) return 0;

    RECT r = initial_rect(rq);
    HWND hwnd = add_record(rq, *cls, parent, owner, r);
    if (!hwnd) return 0;
    CREATESTRUCT cs = create_struct(rq, r);
    if (!send_creation_messages(hwnd, rq, cs)) return 0;
    notify_parent(hwnd, rq, parent);
    if (!window(hwnd)) return 0;
    show_as_styled(hwnd, style);
    return window(hwnd) ? hwnd : 0;
}

} // namespace orv::user

using namespace orv::user;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    return create_window(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId,
                         instance, param);
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    return create_window(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance,
                         param);
}

// WM_DESTROY is sent to the window first, then its children are destroyed (each receiving
// WM_DESTROY before its own children), then the windows it owns; WM_NCDESTROY comes last, after
// the children's.
BOOL DestroyWindow(HWND hwnd) {
    auto& s = state();
    Window* w = window(hwnd);
    if (!w || hwnd == s.desktop) return FALSE;
    if (w->destroying && w->created) return FALSE;
    w->destroying = true;
    bool child = !is_top_level(*w);
    if (child && !(w->exstyle & WS_EX_NOPARENTNOTIFY) && window(w->parent))
        send_message(w->parent, WM_PARENTNOTIFY, WM_DESTROY, MAKELPARAM(hwnd, w->id));
    w = window(hwnd);
    if (!w) return TRUE;
    bool was_active = s.active == hwnd;
    bool had_focus = s.focus != 0 && (s.focus == hwnd || IsChild(hwnd, s.focus));
    if (w->style & WS_VISIBLE) {
        mark_dirty(window_rect_screen(*w));
        if (w->minimized) mark_dirty(icon_rect_screen(*w));
        w->style &= ~WS_VISIBLE;
        invalidate_below(*w);
    }
    if (had_focus) s.focus = 0;
    if (was_active) {
        s.active = 0;
        activate_next(hwnd);
    }
    destroy_tree(hwnd);
    return TRUE;
}
