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

}  // namespace

HWND create_window(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                   int cx, int cy, HWND parentArg, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    auto& s = state();
    if (!className) return 0;
    auto cv = reinterpret_cast<std::uintptr_t>(className);
    std::string cname = cv < 0x10000 ? std::string("#").append(std::to_string(cv)) : std::string(className);
    WindowClass* cls = find_class(cname, instance);
    if (!cls) {
        core::debug_log("win", "CreateWindow: no class " + cname);
        return 0;
    }
    bool child = (style & WS_CHILD) != 0;
    HWND parent = s.desktop;
    HWND owner = 0;
    if (child) {
        if (!window(parentArg)) return 0;
        parent = parentArg;
    } else if (parentArg != 0) {
        if (!window(parentArg)) return 0;
        owner = top_level_of(parentArg);
    }
    if (s.fail_window_creation > 0 && --s.fail_window_creation == 0) return 0;

    RECT r;
    bool overlapped = !child && !(style & WS_POPUP);
    if (overlapped && (x == CW_USEDEFAULT || cx == CW_USEDEFAULT)) {
        r = default_rect(x, y, cx, cy, x == CW_USEDEFAULT, cx == CW_USEDEFAULT);
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) cx = cy = 0;
        r = RECT{x, y, x + cx, y + cy};
    }

    auto w = std::make_unique<Window>();
    w->cls = cls;
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    // An overlapped window always has a caption.
    if (overlapped) w->style |= WS_CAPTION | WS_CLIPSIBLINGS;
    w->exstyle = exStyle;
    w->parent = parent;
    w->owner = owner;
    if (child)
        w->id = static_cast<WORD>(menuOrId);
    else
        w->menu = menuOrId ? menuOrId : class_menu(*cls, instance);
    w->instance = instance;
    w->task = current_task().htask;
    w->proc = cls->proc;
    w->rect = r;
    w->client = r;
    w->normal_rect = r;
    w->extra.assign(static_cast<std::size_t>(cls->window_extra), 0);
    HWND hwnd = s.windows.add(std::move(w));
    if (!hwnd) return 0;
    Window* wp = window(hwnd);
    wp->hwnd = hwnd;
    ++cls->windows;

    // Children go to the bottom of their siblings (dialog order is creation order); top-level
    // windows to the top.
    auto& siblings = window(parent)->children;
    if (child)
        siblings.push_back(hwnd);
    else
        siblings.insert(siblings.begin(), hwnd);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parentArg;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.right - r.left;
    cs.cy = r.bottom - r.top;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    if (overlapped || (style & WS_THICKFRAME)) {
        MINMAXINFO mmi = default_minmax(*wp);
        send_message(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    wp = window(hwnd);
    wp->created = true;
    if (!send_message(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        core::debug_log("win", "CreateWindow: WM_NCCREATE refused");
        DestroyWindow(hwnd);
        return 0;
    }
    recalc_client(hwnd);
    if (send_message(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!window(hwnd)) return 0;
    send_size_and_move(hwnd);
    wp = window(hwnd);
    if (child && !(exStyle & WS_EX_NOPARENTNOTIFY))
        send_message(parent, WM_PARENTNOTIFY, WM_CREATE, MAKELPARAM(hwnd, wp->id));
    if (!window(hwnd)) return 0;
    if (style & WS_MINIMIZE)
        ShowWindow(hwnd, (style & WS_VISIBLE) ? SW_SHOWMINIMIZED : SW_MINIMIZE);
    else if (style & WS_MAXIMIZE)
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    else if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return window(hwnd) ? hwnd : 0;
}

}  // namespace orv::user

using namespace orv::user;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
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
