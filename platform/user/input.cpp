// Mouse and keyboard input: routing to windows, double clicks, key state, characters.
//
// The keyboard is a US layout producing characters of the ANSI code page (1252). Input queues at
// once into the queue of the task that owns the receiving window, with the key state of its
// moment, which GetKeyState reports while that message is handled.
#include <cstdlib>
#include <vector>

#include "core/clock.h"
#include "user/frame.h"
#include "user/input.h"
#include "user/module.h"
#include "user/queue.h"

namespace orv::user {

namespace {

bool down(const std::array<BYTE, 256>& keys, int vk) {
    return (keys[static_cast<std::size_t>(vk)] & 0x80) != 0;
}

WPARAM mouse_key_flags() {
    auto& k = state().async_keys;
    WPARAM f = 0;
    if (down(k, VK_LBUTTON)) f |= MK_LBUTTON;
    if (down(k, VK_RBUTTON)) f |= MK_RBUTTON;
    if (down(k, VK_MBUTTON)) f |= MK_MBUTTON;
    if (down(k, VK_SHIFT)) f |= MK_SHIFT;
    if (down(k, VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

void post_input(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w) return;
    Task* t = find_task(w->task);
    if (!t) return;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(core::now_ms());
    m.pt = state().mouse.pos;
    post_to_task(*t, m, true);
}

LPARAM client_point(HWND hwnd, POINT screen) {
    POINT p = screen;
    ScreenToClient(hwnd, &p);
    return MAKELPARAM(static_cast<WORD>(static_cast<INT16>(p.x)), static_cast<WORD>(static_cast<INT16>(p.y)));
}

LPARAM screen_point(POINT p) {
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

struct Hit {
    HWND hwnd = 0;
    int code = HTNOWHERE;
};

int hit_code(HWND h, POINT pt) {
    return static_cast<int>(static_cast<INT16>(send_message(h, WM_NCHITTEST, 0, screen_point(pt))));
}

bool holds(const RECT& r, POINT pt) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// The mouse's window inside `parent`, which holds the point: its visible children from the top of
// the stacking order down, each asked where the point is. A child that answers HTTRANSPARENT (a
// static, a group frame) lets the point through to the siblings beneath it, and to the parent when
// none is there, so a button under a frame's empty middle still takes its clicks. A disabled child
// takes the point itself (the parent does not see through it).
Hit hit_in(HWND parent, POINT pt) {
    if (Window* p = window(parent)) {
        std::vector<HWND> children = p->children; // hit testing runs window code
        for (HWND h : children) {
            Window* c = window(h);
            if (!c || !(c->style & WS_VISIBLE) || !holds(window_rect_screen(*c), pt)) continue;
            Hit hit = (c->style & WS_DISABLED) ? Hit{h, hit_code(h, pt)} : hit_in(h, pt);
            if (hit.code != HTTRANSPARENT && window(hit.hwnd)) return hit;
        }
    }
    return Hit{parent, hit_code(parent, pt)};
}

// The window that gets the mouse at a screen point: the capture, or the deepest visible window
// that does not let the point through.
Hit mouse_target(POINT pt) {
    auto& s = state();
    if (s.capture && window(s.capture)) return Hit{s.capture, HTCLIENT};
    HWND h = WindowFromPoint(pt);
    if (!h) return Hit{};
    while (window(h) && !is_top_level(*window(h)))
        h = window(h)->parent;
    if (!window(h)) return Hit{};
    if (window(h)->minimized) return Hit{h, hit_code(h, pt)};
    return hit_in(h, pt);
}

UINT button_message(MouseButton b, bool press, bool client) {
    UINT base = b == MouseButton::Left    ? WM_LBUTTONDOWN
                : b == MouseButton::Right ? WM_RBUTTONDOWN
                                          : WM_MBUTTONDOWN;
    UINT m = press ? base : base + 1;
    return client ? m : m - (WM_LBUTTONDOWN - WM_NCLBUTTONDOWN);
}

int button_vk(MouseButton b) {
    return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

} // namespace

void mouse_move(int x, int y) {
    auto& s = state();
    s.mouse.pos = POINT{x, y};
    mark_dirty(RECT{x - 32, y - 32, x + 32, y + 32}); // the cursor moves
    Hit hit = mouse_target(s.mouse.pos);
    if (!hit.hwnd || !window(hit.hwnd)) return;
    if (!s.capture)
        send_message(hit.hwnd, WM_SETCURSOR, hit.hwnd, MAKELPARAM(static_cast<WORD>(hit.code), WM_MOUSEMOVE));
    if (!window(hit.hwnd)) return;
    if (hit.code == HTCLIENT)
        post_input(hit.hwnd, WM_MOUSEMOVE, mouse_key_flags(), client_point(hit.hwnd, s.mouse.pos));
    else
        post_input(hit.hwnd, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit.code), screen_point(s.mouse.pos));
}

void mouse_button(MouseButton button, bool press) {
    auto& s = state();
    int vk = button_vk(button);
    if (press)
        s.async_keys[static_cast<std::size_t>(vk)] |= 0x80;
    else
        s.async_keys[static_cast<std::size_t>(vk)] &= 0x7F;
    Hit hit = mouse_target(s.mouse.pos);
    if (!hit.hwnd || !window(hit.hwnd)) return;
    UINT client_msg = button_message(button, press, true);
    if (!s.capture)
        send_message(hit.hwnd, WM_SETCURSOR, hit.hwnd, MAKELPARAM(static_cast<WORD>(hit.code), client_msg));
    Window* w = window(hit.hwnd);
    if (!w) return;
    if (press && !s.capture) {
        HWND top = top_level_of(hit.hwnd);
        Window* tw = window(top);
        if (tw && (tw->style & WS_DISABLED)) {
            // A click on a window disabled by its modal popup brings up that popup.
            HWND popup = GetLastActivePopup(top);
            if (popup != top) set_active(popup, WA_CLICKACTIVE);
            return;
        }
        if ((w->style & WS_DISABLED)) return;
        if (top != s.active && tw) {
            LRESULT r = send_message(hit.hwnd, WM_MOUSEACTIVATE, top,
                                     MAKELPARAM(static_cast<WORD>(hit.code), client_msg));
            if (r != MA_NOACTIVATE && r != 4 /* no activate, eat */) set_active(top, WA_CLICKACTIVE);
            if (r == MA_ACTIVATEANDEAT || r == 4) return;
        }
    } else if (w->style & WS_DISABLED) {
        return;
    }
    if (!window(hit.hwnd)) return;
    bool client = hit.code == HTCLIENT;
    UINT msg = button_message(button, press, client);
    if (press) {
        auto& m = s.mouse;
        std::uint64_t now = core::now_ms();
        bool dbl = m.last_click_hwnd == hit.hwnd && m.last_click_msg == msg &&
                   now - m.last_click_time <= s.double_click_ms &&
                   std::abs(m.last_click_pos.x - m.pos.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                   std::abs(m.last_click_pos.y - m.pos.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        // Client-area double clicks only for classes that ask for them.
        if (dbl && client && !(window(hit.hwnd)->cls->style & CS_DBLCLKS)) dbl = false;
        if (dbl) {
            m.last_click_hwnd = 0;
            msg += 2; // xBUTTONDOWN -> xBUTTONDBLCLK
        } else {
            m.last_click_hwnd = hit.hwnd;
            m.last_click_msg = msg;
            m.last_click_time = now;
            m.last_click_pos = m.pos;
        }
    }
    if (client)
        post_input(hit.hwnd, msg, mouse_key_flags(), client_point(hit.hwnd, s.mouse.pos));
    else
        post_input(hit.hwnd, msg, static_cast<WPARAM>(hit.code), screen_point(s.mouse.pos));
}

void key_event(int vk, bool press) {
    auto& s = state();
    auto& k = s.async_keys;
    auto i = static_cast<std::size_t>(vk & 0xFF);
    bool was_down = (k[i] & 0x80) != 0;
    if (press) {
        if (!was_down) k[i] ^= 0x01; // toggle state (Caps Lock, Num Lock)
        k[i] |= 0x80;
    } else {
        k[i] &= 0x7F;
    }
    bool alt = down(k, VK_MENU);
    bool ctrl = down(k, VK_CONTROL);
    HWND target = s.focus;
    bool sys = false;
    if (!target) {
        // Without a focus (the active window is minimized) keys come as system keys.
        target = s.active;
        sys = true;
    }
    if ((alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU)) sys = true;
    if (!target) return;
    UINT msg = sys ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
    DWORD lp = 1;
    lp |= static_cast<DWORD>(scan_code(vk) & 0xFF) << 16;
    if (alt) lp |= 1u << 29;
    if (was_down) lp |= 1u << 30;
    if (!press) lp |= 1u << 31;
    post_input(target, msg, static_cast<WPARAM>(vk), static_cast<LPARAM>(lp));
}

int scan_code(int vk) {
    // Set 1 scan codes of the keys programs look at; 0 for the rest.
    static const struct {
        int vk, sc;
    } table[] = {{VK_ESCAPE, 0x01}, {VK_BACK, 0x0E}, {VK_TAB, 0x0F},   {VK_RETURN, 0x1C},  {VK_CONTROL, 0x1D},
                 {VK_SHIFT, 0x2A},  {VK_MENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B},
                 {VK_HOME, 0x47},   {VK_UP, 0x48},   {VK_PRIOR, 0x49}, {VK_LEFT, 0x4B},    {VK_RIGHT, 0x4D},
                 {VK_END, 0x4F},    {VK_DOWN, 0x50}, {VK_NEXT, 0x51},  {VK_INSERT, 0x52},  {VK_DELETE, 0x53}};
    for (auto& e : table)
        if (e.vk == vk) return e.sc;
    if (vk > VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
    return 0;
}

// The character a key makes with the given key state, or -1 when it makes none.
int char_for_key(int vk, const std::array<BYTE, 256>& keys) {
    bool shift = down(keys, VK_SHIFT);
    bool ctrl = down(keys, VK_CONTROL);
    bool caps = (keys[VK_CAPITAL] & 0x01) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return vk - 'A' + 1;
        bool upper = shift != caps;
        return upper ? vk : vk + ('a' - 'A');
    }
    if (ctrl) {
        if (vk == VK_BACK) return 0x7F;
        if (vk == VK_RETURN) return 0x0A;
        if (vk == 0xDB) return 0x1B; // Ctrl+[
        if (vk == 0xDD) return 0x1D;
        if (vk == 0xDC) return 0x1C;
        return -1;
    }
    if (vk >= '0' && vk <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        return shift ? shifted[vk - '0'] : vk;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\r';
        case VK_BACK: return 0x08;
        case VK_TAB: return 0x09;
        case VK_ESCAPE: return 0x1B;
        case VK_MULTIPLY: return '*';
        case VK_ADD: return '+';
        case VK_SUBTRACT: return '-';
        case VK_DECIMAL: return '.';
        case VK_DIVIDE: return '/';
        case 0xBA: return shift ? ':' : ';';
        case 0xBB: return shift ? '+' : '=';
        case 0xBC: return shift ? '<' : ',';
        case 0xBD: return shift ? '_' : '-';
        case 0xBE: return shift ? '>' : '.';
        case 0xBF: return shift ? '?' : '/';
        case 0xC0: return shift ? '~' : '`';
        case 0xDB: return shift ? '{' : '[';
        case 0xDC: return shift ? '|' : '\\';
        case 0xDD: return shift ? '}' : ']';
        case 0xDE: return shift ? '"' : '\'';
        default: return -1;
    }
}

bool key_for_char(unsigned char ch, int* vk, bool* shift) {
    std::array<BYTE, 256> keys{};
    for (int candidate = 1; candidate < 256; ++candidate) {
        if (candidate == VK_SHIFT || candidate == VK_CONTROL || candidate == VK_MENU) continue;
        if (candidate >= VK_NUMPAD0 && candidate <= VK_DIVIDE) continue;
        for (int sh = 0; sh < 2; ++sh) {
            keys[VK_SHIFT] = sh ? 0x80 : 0;
            if (char_for_key(candidate, keys) == ch) {
                *vk = candidate;
                *shift = sh != 0;
                return true;
            }
        }
    }
    return false;
}

} // namespace orv::user

using namespace orv::user;

// Key-downs that make a character post WM_CHAR (WM_SYSCHAR under Alt) right after them.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    auto& keys = state().keys;
    std::array<BYTE, 256> k = keys;
    bool alt = (msg->lParam & (1 << 29)) != 0;
    if (msg->message == WM_SYSKEYDOWN && alt) k[VK_CONTROL] = 0; // Alt+letter is the plain letter
    int ch = char_for_key(msg->wParam, k);
    if (ch < 0) return FALSE;
    MSG c = *msg;
    c.message = msg->message == WM_SYSKEYDOWN && alt ? WM_SYSCHAR : WM_CHAR;
    c.wParam = static_cast<WPARAM>(ch);
    QueuedMessage q;
    q.msg = c;
    q.keys = std::make_shared<std::array<BYTE, 256>>(keys);
    current_task().posted.push_front(std::move(q));
    return TRUE;
}

int GetKeyState(int vkey) {
    BYTE b = state().keys[static_cast<std::size_t>(vkey & 0xFF)];
    int r = 0;
    if (b & 0x80) r |= 0x8000;
    if (b & 0x01) r |= 0x0001;
    return static_cast<INT16>(r);
}

int GetAsyncKeyState(int vkey) {
    BYTE b = state().async_keys[static_cast<std::size_t>(vkey & 0xFF)];
    return (b & 0x80) ? static_cast<INT16>(0x8000) : 0;
}

void GetKeyboardState(BYTE* keys) {
    if (!keys) return;
    auto& k = state().keys;
    std::copy(k.begin(), k.end(), keys);
}

void SetKeyboardState(const BYTE* keys) {
    if (!keys) return;
    auto& k = state().keys;
    std::copy(keys, keys + 256, k.begin());
}

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = state().mouse.pos;
    return TRUE;
}

void SetCursorPos(int x, int y) {
    mouse_move(x, y);
}

HCURSOR SetCursor(HCURSOR cursor) {
    auto& s = state();
    HCURSOR old = s.cursor;
    if (old != cursor)
        mark_dirty(RECT{s.mouse.pos.x - 32, s.mouse.pos.y - 32, s.mouse.pos.x + 32, s.mouse.pos.y + 32});
    s.cursor = cursor;
    return old;
}

HCURSOR GetCursor() {
    return state().cursor;
}

int ShowCursor(BOOL show) {
    auto& s = state();
    s.cursor_count += show ? 1 : -1;
    return s.cursor_count;
}

BOOL SwapMouseButton(BOOL swap) {
    auto& s = state();
    bool old = s.swap_buttons;
    s.swap_buttons = swap != 0;
    return old ? TRUE : FALSE;
}

UINT GetDoubleClickTime() {
    return state().double_click_ms;
}
void SetDoubleClickTime(UINT ms) {
    state().double_click_ms = ms ? ms : 500;
}
