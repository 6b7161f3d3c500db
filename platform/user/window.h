// The window and class records of the window manager, and the module's process-wide state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/handle_table.h"
#include "user/caret.h"
#include "user/task.h"
#include "user/update_area.h"
#include "win16/user.h"

namespace orv::user {

struct WindowClass {
    ATOM atom = 0; // identifies the class record; not a global atom
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = 0;
    HMODULE module = 0; // classes belong to the module: every instance of a program finds them
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    std::string menu_name;
    std::vector<BYTE> extra; // class extra bytes
    int window_extra = 0;
    bool is_system = false; // the layer's own classes (desktop, later the controls)
    int windows = 0;        // live windows of the class: unregistering fails while any exist
};

// A window's own scroll bar: its range and position, and the thumb's place while it is dragged.
struct ScrollBarInfo {
    int min = 0;
    int max = 0;
    int pos = 0;
    bool tracking = false;
    int track_pos = 0;
    int pressed_arrow = 0; // held down under the pointer: 1 the top or left arrow, 2 the other
};

struct Window {
    HWND hwnd = 0;
    WindowClass* cls = nullptr;
    std::string text;
    DWORD style = 0;
    DWORD exstyle = 0;
    HWND parent = 0; // the desktop for top-level windows
    HWND owner = 0;
    WORD id = 0; // child id, or the menu handle of a top-level window
    HMENU menu = 0;
    HINSTANCE instance = 0;
    HTASK task = 0;
    WNDPROC proc = nullptr;
    RECT rect;   // window rectangle in the parent's client coordinates (screen for top-level)
    RECT client; // client rectangle in the same coordinates
    std::vector<BYTE> extra;
    std::vector<HWND> children;          // stacking order, topmost first
    std::array<ScrollBarInfo, 2> scroll; // [SB_HORZ], [SB_VERT]

    bool minimized = false;
    bool maximized = false;
    RECT normal_rect; // rectangle to restore to
    bool has_icon_pos = false;
    POINT icon_pos;               // top-left of the desktop icon of a minimized top-level window
    bool hidden_by_owner = false; // owned popup hidden while its owner is minimized
    bool created = false;         // WM_NCCREATE passed: destruction sends WM_DESTROY/WM_NCDESTROY
    bool destroying = false;
    bool active_caption = false;
    bool flashed = false;

    // Painting
    bool redraw = true; // WM_SETREDRAW
    bool needs_paint = false;
    bool needs_erase = false;
    bool needs_ncpaint = false;
    bool in_paint = false;
    UpdateArea update; // the update region, client coordinates
};

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    HTASK task = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    std::uint64_t due = 0; // session clock milliseconds
};

struct MouseState {
    POINT pos;
    bool buttons[3] = {}; // left, right, middle
    HWND last_click_hwnd = 0;
    UINT last_click_msg = 0;
    std::uint64_t last_click_time = 0;
    POINT last_click_pos;
};

struct UserState {
    core::HandleTable<Window> windows{core::HandleKind::Window};
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM next_class_atom = 0xC000;
    HWND desktop = 0;
    std::vector<WNDPROC> procs; // procedure values of GWL_WNDPROC: index + base

    std::vector<Timer> timers;
    int timer_limit = 32; // the target had a small fixed number; tests lower it to make SetTimer fail
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;
    HWND focus_requested = 0;     // SetFocus activating a window: its WM_ACTIVATE must not take the focus
    std::vector<HWND> activating; // windows whose activation is being sent, outermost first
    int next_default_pos = 0;     // CW_USEDEFAULT cascade
    int fail_window_creation = 0; // > 0: the Nth CreateWindow from now fails (tests)
    HTASK active_task = 0;
    std::array<BYTE, 256> keys{};       // state of the current message (GetKeyState)
    std::array<BYTE, 256> async_keys{}; // physical state now (GetAsyncKeyState)
    MouseState mouse;
    Caret caret;
    UINT caret_blink_ms = 530;
    WORD menu_key = 0; // VK_MENU or VK_F10 pressed with no other key since: its release opens the menu
    HCURSOR cursor = 0;
    int cursor_count = 0; // ShowCursor counter: shown while >= 0
    UINT double_click_ms = 500;
    bool swap_buttons = false;

    int screen_width = 800;
    int screen_height = 600;
    std::array<COLORREF, 21> sys_colors{};
    std::array<HBRUSH, 21> sys_brushes{}; // DefWindowProc's WM_CTLCOLOR answers, made on first use
    std::vector<std::pair<WORD, HCURSOR>> sys_cursors;
    std::vector<UINT> beeps; // MessageBeep values, for tests and dumps

    std::vector<RECT> dirty; // screen areas changed since the compositor last looked
};

UserState& state();

// The window record of a live handle, or nullptr.
Window* window(HWND hwnd);
WindowClass* find_class(const std::string& name, HINSTANCE instance);
// The module of a running instance (the value itself when no task has that instance).
HMODULE module_of(HINSTANCE instance);

// Rectangles in screen coordinates.
RECT window_rect_screen(const Window& w);
RECT client_rect_screen(const Window& w);
// A window is shown when it and all its ancestors are visible (and not hidden by an owner).
bool is_shown(const Window& w);
bool is_top_level(const Window& w);
HWND top_level_of(HWND hwnd);
// The list of top-level windows, topmost first.
std::vector<HWND>& top_level_list();

// Extra bytes of windows and classes, read and written as little-endian words and longs. The
// setters fail (false) for an index that does not fit.
WORD extra_word(const std::vector<BYTE>& bytes, int index);
bool set_extra_word(std::vector<BYTE>& bytes, int index, WORD value, WORD* old);
LONG extra_long(const std::vector<BYTE>& bytes, int index);
bool set_extra_long(std::vector<BYTE>& bytes, int index, LONG value, LONG* old);

// Registers one of the layer's own classes (found after the programs' classes).
WindowClass* register_system_class(const WNDCLASS& wc);

// The layer's own cursors (IDC_ARROW, IDC_SIZEWE, ...), made on first use; the cursor for a
// non-client hit-test code.
HCURSOR system_cursor(WORD id);
HCURSOR system_cursor_for_hit(int hit);

// Marks a screen area for the compositor.
void mark_dirty(const RECT& screen_rect);

// Calls the window's procedure with the right task current (cross-task sends go through the
// scheduler).
LRESULT call_proc(Window& w, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orv::user
