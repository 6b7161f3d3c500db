// The window manager's process-wide state, its reset, and small helpers over the window tree.
#include <algorithm>
#include <cctype>

#include "gdi/bitmap.h"
#include "user/clipboard.h"
#include "user/dialog.h"
#include "user/frame.h"
#include "user/module.h"
#include "user/queue.h"
#include "user/window.h"

namespace orv::user {

namespace {

std::unique_ptr<UserState>& state_ptr() {
    static std::unique_ptr<UserState> s;
    return s;
}

LRESULT desktop_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void create_desktop(UserState& s) {
    auto cls = std::make_unique<WindowClass>();
    cls->atom = 0x8001; // the target's desktop class is #32769
    cls->name = "#32769";
    cls->proc = desktop_proc;
    cls->is_system = true;
    cls->background = static_cast<HBRUSH>(COLOR_BACKGROUND + 1);
    auto w = std::make_unique<Window>();
    w->cls = cls.get();
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    w->proc = desktop_proc;
    w->rect = RECT{0, 0, s.screen_width, s.screen_height};
    w->client = w->rect;
    w->created = true;
    w->needs_paint = true; // the whole desktop is painted first
    w->update = UpdateArea(w->rect);
    cls->windows = 1;
    s.classes.push_back(std::move(cls));
    s.desktop = s.windows.add(std::move(w));
    s.windows.get(s.desktop)->hwnd = s.desktop;
}

void init_sys_colors(UserState& s) {
    // The default colour scheme of Windows 3.1.
    s.sys_colors = {
        RGB(192, 192, 192), // scroll bar
        RGB(192, 192, 192), // desktop
        RGB(0, 0, 128),     // active caption
        RGB(255, 255, 255), // inactive caption
        RGB(255, 255, 255), // menu
        RGB(255, 255, 255), // window
        RGB(0, 0, 0),       // window frame
        RGB(0, 0, 0),       // menu text
        RGB(0, 0, 0),       // window text
        RGB(255, 255, 255), // caption text
        RGB(192, 192, 192), // active border
        RGB(192, 192, 192), // inactive border
        RGB(255, 255, 255), // application workspace
        RGB(0, 0, 128),     // highlight
        RGB(255, 255, 255), // highlight text
        RGB(192, 192, 192), // button face
        RGB(128, 128, 128), // button shadow
        RGB(128, 128, 128), // gray text
        RGB(0, 0, 0),       // button text
        RGB(0, 0, 0),       // inactive caption text
        RGB(255, 255, 255), // button highlight
    };
}

void on_task_end(Task& t) {
    // Destroy the task's top-level windows (their children and owned windows go with them).
    for (;;) {
        HWND victim = 0;
        for (HWND h : top_level_list()) {
            Window* w = window(h);
            if (w && w->task == t.htask && !w->destroying) {
                victim = h;
                break;
            }
        }
        if (!victim) break;
        DestroyWindow(victim);
    }
    // Child windows created by this task inside another task's windows go too.
    for (HWND h : state().windows.handles()) {
        Window* w = window(h);
        if (w && w->task == t.htask && !w->destroying) DestroyWindow(h);
    }
    kill_timers_of_task(t.htask);
    if (state().active_task == t.htask) state().active_task = 0;
    // The last instance of a program takes its classes with it.
    if (t.module) {
        for (Task* other : all_tasks())
            if (other != &t && other->module == t.module) return;
        auto& v = state().classes;
        v.erase(std::remove_if(
                    v.begin(), v.end(),
                    [&](auto& c) { return !c->is_system && c->module == t.module && c->windows == 0; }),
                v.end());
    }
}

} // namespace

UserState& state() {
    auto& p = state_ptr();
    if (!p) {
        p = std::make_unique<UserState>();
        init_sys_colors(*p);
        create_desktop(*p);
        static bool listening = false;
        if (!listening) {
            listening = true;
            add_task_end_listener(on_task_end);
        }
    }
    return *p;
}

void reset_module() {
    // The clipboard's blocks and GDI objects are freed while memory and GDI still know them, and
    // before the tasks end (their ends would otherwise drop entries one by one).
    reset_clipboard();
    reset_tasks();
    // Dialog records, menus, accelerator tables and the message-box log outlive no session.
    reset_dialog_module();
    state_ptr().reset();
}

void set_screen_size(int width, int height) {
    UserState& s = state();
    gdi::set_screen_size(width, height);
    s.screen_width = width;
    s.screen_height = height;
    Window* d = window(s.desktop);
    d->rect = RECT{0, 0, width, height};
    d->client = d->rect;
    invalidate_screen_area(d->rect);
}

Window* window(HWND hwnd) {
    if (hwnd == 0) return nullptr;
    return state().windows.get(hwnd);
}

WindowClass* find_class(const std::string& name, HINSTANCE instance) {
    auto same = [&](const std::string& a) {
        return a.size() == name.size() && std::equal(a.begin(), a.end(), name.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    auto& classes = state().classes;
    // The program's own classes first, then global classes, then the system's.
    for (auto& c : classes)
        if (!c->is_system && !(c->style & CS_GLOBALCLASS) && c->module == module_of(instance) &&
            same(c->name))
            return c.get();
    for (auto& c : classes)
        if (!c->is_system && (c->style & CS_GLOBALCLASS) && same(c->name)) return c.get();
    for (auto& c : classes)
        if (c->is_system && same(c->name)) return c.get();
    return nullptr;
}

HMODULE module_of(HINSTANCE instance) {
    for (Task* t : all_tasks())
        if (t->instance == instance && t->module) return t->module;
    return instance;
}

static POINT client_origin_screen(HWND hwnd) {
    POINT p{0, 0};
    Window* w = window(hwnd);
    while (w && w->hwnd != state().desktop) {
        p.x += w->client.left;
        p.y += w->client.top;
        w = window(w->parent);
    }
    return p;
}

RECT window_rect_screen(const Window& w) {
    if (w.hwnd == state().desktop) return w.rect;
    POINT o = client_origin_screen(w.parent);
    return RECT{w.rect.left + o.x, w.rect.top + o.y, w.rect.right + o.x, w.rect.bottom + o.y};
}

RECT client_rect_screen(const Window& w) {
    if (w.hwnd == state().desktop) return w.client;
    POINT o = client_origin_screen(w.parent);
    return RECT{w.client.left + o.x, w.client.top + o.y, w.client.right + o.x, w.client.bottom + o.y};
}

bool is_top_level(const Window& w) {
    return w.parent == state().desktop;
}

bool is_shown(const Window& w) {
    const Window* p = &w;
    while (p && p->hwnd != state().desktop) {
        if (!(p->style & WS_VISIBLE)) return false;
        p = window(p->parent);
        // The children of a minimized window are not on the screen.
        if (p && p->hwnd != state().desktop && p->minimized) return false;
    }
    return p != nullptr;
}

HWND top_level_of(HWND hwnd) {
    Window* w = window(hwnd);
    while (w && w->parent != state().desktop)
        w = window(w->parent);
    return w ? w->hwnd : 0;
}

std::vector<HWND>& top_level_list() {
    return window(state().desktop)->children;
}

void mark_dirty(const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    state().dirty.push_back(r);
}

} // namespace orv::user
