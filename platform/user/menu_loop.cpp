// The menu loop: a menu bar or popup driven by mouse and keyboard until a command is chosen or
// the menu is left. The loop takes every message of the task; input steers the menu, everything
// else is dispatched as usual (timers keep running). The chosen command is posted to the owner
// after the menus have closed: WM_COMMAND, or WM_SYSCOMMAND from the system menu.
#include <algorithm>
#include <cctype>

#include "user/frame.h"
#include "user/menu_draw.h"
#include "user/menu_hooks.h"
#include "user/window.h"

namespace orv::user {

namespace {

// Popup menu windows share this class name; ensure_popup_class registers it the first time any
// popup opens.
constexpr const char* kPopupClass = "#32768";

// One open menu in the tracking stack. Level 0 is either the bar or the first popup, and each
// later level is the popup of the selected item one level down.
struct Level {
    HMENU menu = 0;
    HWND wnd = 0; // the popup window; 0 for the bar
    // hit tests points against this rectangle, and open_selected places child popups relative to
    // it.
    RECT screen;  // the bar or the popup client area, in screen coordinates
    bool bar = false;
    int index_in_parent = 0;
};

// State of one tracking session. levels is used as a stack, done stops run, and has_command with
// command hold the choice that run posts after every menu has closed.
struct Loop {
    HWND owner = 0;
    bool system = false; // commands go out as WM_SYSCOMMAND
    std::vector<Level> levels;
    bool done = false;
    bool has_command = false;
    UINT command = 0;
};

// Half-open test: the right and bottom edges are outside. {0,0,10,10} contains (9,9) but not
// (10,5).
bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// MA_NOACTIVATE keeps the owner active while a popup is clicked. The background erase is skipped
// because draw_popup paints the whole client area. The menu handle comes from window word 0, which
// open_window sets; if that menu no longer exists, the paint only validates.
LRESULT popup_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            Menu* m = menu_object(GetWindowWord(hwnd, 0));
            RECT rc;
            GetClientRect(hwnd, &rc);
            if (m) draw_popup(dc, *m, rc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// The two extra window bytes hold the popup's HMENU in word 0.
void ensure_popup_class() {
    if (find_class(kPopupClass, 0)) return;
    WNDCLASS wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = popup_proc;
    wc.cbWndExtra = 2;
    wc.lpszClassName = kPopupClass;
    register_system_class(wc);
}

// Dereferences without a check, so callers must already know the menu exists.
Menu& menu_of(const Level& l) {
    return *menu_object(l.menu);
}

// The selection lives in the items as MF_HILITE rather than in a separate index. This returns the
// first highlighted item, or -1 when there is none or the menu is gone.
int selected(const Level& l) {
    Menu* m = menu_object(l.menu);
    if (!m) return -1;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].flags & MF_HILITE) return static_cast<int>(i);
    return -1;
}

// A popup is repainted synchronously so the new highlight shows before the next message. The bar
// is redrawn through the owner.
void repaint(Loop& loop, const Level& l) {
    if (l.wnd) {
        InvalidateRect(l.wnd, nullptr, FALSE);
        UpdateWindow(l.wnd);
    } else {
        DrawMenuBar(loop.owner);
    }
}

// wParam is the submenu handle for a popup item, otherwise the id. The low word of lParam is the
// item flags with MF_HILITE forced on, plus MF_SYSMENU in a system loop. Nothing is sent for index
// -1.
void send_select(Loop& loop, const Level& l, int index) {
    Menu& m = menu_of(l);
    if (index < 0) return;
    const MenuItem& it = m.items[static_cast<std::size_t>(index)];
    WPARAM w = it.is_popup() ? it.popup : static_cast<WPARAM>(it.id);
    WORD flags =
        static_cast<WORD>((it.flags & 0x3FFF & ~MF_HILITE) | MF_HILITE | (loop.system ? MF_SYSMENU : 0));
    SendMessage(loop.owner, WM_MENUSELECT, w, MAKELPARAM(flags, l.menu));
}

// Returns early when the item is already selected, so repeated moves over one item neither repaint
// nor resend WM_MENUSELECT. Index -1 clears the selection.
void select(Loop& loop, std::size_t level, int index) {
    Level& l = loop.levels[level];
    Menu* m = menu_object(l.menu);
    if (!m || selected(l) == index) return;
    for (auto& it : m->items)
        it.flags &= ~MF_HILITE;
    if (index >= 0) m->items[static_cast<std::size_t>(index)].flags |= MF_HILITE;
    repaint(loop, l);
    send_select(loop, l, index);
}

// Keeps levels 0..level. With three levels, close_above(loop, 0) removes level 2 and then level 1.
// Highlights are cleared so a menu reopens unselected.
void close_above(Loop& loop, std::size_t level) {
    while (loop.levels.size() > level + 1) {
        Level l = loop.levels.back();
        loop.levels.pop_back();
        if (Menu* m = menu_object(l.menu))
            for (auto& it : m->items)
                it.flags &= ~MF_HILITE;
        if (l.wnd) DestroyWindow(l.wnd);
    }
}

// Lays out the menu and clamps the window to the screen. On a 640-wide screen a 120-wide popup at
// x=600 moves to 520, and a negative x becomes 0. The menu is not checked here, so callers must.
HWND open_window(Loop& loop, HMENU menu, int x, int y, RECT* client_screen) {
    ensure_popup_class();
    Menu* m = menu_object(menu);
    SIZE size = layout_popup(*m);
    // Keep the popup on the screen.
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    x = std::max(0, std::min(x, sw - size.cx));
    y = std::max(0, std::min(y, sh - size.cy));
    HWND h = CreateWindow(kPopupClass, "", WS_POPUP | WS_BORDER, x, y, size.cx, size.cy, loop.owner, 0, 0,
                          nullptr);
    if (!h) return 0;
    SetWindowWord(h, 0, menu);
    SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(h);
    *client_screen = RECT{x + 1, y + 1, x + size.cx - 1, y + size.cy - 1};
    return h;
}

// Grayed items count as selectable. Returns -1 when the menu is empty or holds only separators.
int first_selectable(const Menu& m) {
    for (std::size_t i = 0; i < m.items.size(); ++i)
        if (!m.items[i].is_separator()) return static_cast<int>(i);
    return -1;
}

// Opens the popup of the selected item of `level`; with `select_first` its first item is chosen.
void open_selected(Loop& loop, std::size_t level, bool select_first) {
    // Closing first means each level has at most one child popup open.
    close_above(loop, level);
    Level& l = loop.levels[level];
    int i = selected(l);
    if (i < 0) return;
    const MenuItem& it = menu_of(l).items[static_cast<std::size_t>(i)];
    if (!it.is_popup() || !menu_object(it.popup)) return;
    // Values are copied before WM_INITMENUPOPUP, whose handler may change the menu; the popup's
    // existence is checked again after the send.
    HMENU popup = it.popup;
    RECT anchor = it.rect;
    RECT screen = l.screen;
    bool bar = l.bar;
    // The low word of lParam is the parent item's index; the high word is 1 in a system loop.
    SendMessage(loop.owner, WM_INITMENUPOPUP, popup, MAKELPARAM(static_cast<WORD>(i), loop.system ? 1 : 0));
    if (!menu_object(popup)) return;
    int x, y;
    if (bar) {
        // Bar item rectangles are in window coordinates, so the bar rectangle's left edge is
        // removed. For a bar at screen x 100, a bar rect left of 4 and an item left of 40, x =
        // 136. The popup then drops below the bar.
        x = screen.left + (anchor.left - menu_bar_rect(*window(loop.owner)).left);
        y = screen.bottom;
    } else {
        // A cascaded popup overlaps its parent. For a parent client at (200,50) and an item with
        // right 120 and top 20, the popup goes to (316,69).
        x = screen.left + anchor.right - 4;
        y = screen.top + anchor.top - 1;
    }
    Level nl;
    nl.menu = popup;
    nl.index_in_parent = i;
    nl.wnd = open_window(loop, popup, x, y, &nl.screen);
    // If the window cannot be created, the stack stays as it was.
    if (!nl.wnd) return;
    loop.levels.push_back(nl);
    if (select_first) select(loop, loop.levels.size() - 1, first_selectable(*menu_object(popup)));
}

// Always ends the loop. Only an enabled plain command records a command; a grayed item or a popup
// title closes the menus with nothing posted.
void choose(Loop& loop, const MenuItem& it) {
    loop.done = true;
    if (it.inactive() || it.is_popup() || it.is_separator()) return;
    loop.has_command = true;
    loop.command = it.id;
}

// Activates item `index` of the top level: a popup opens, a command ends the loop.
void activate(Loop& loop, std::size_t level, int index) {
    // Selecting first makes WM_MENUSELECT go out before the popup opens with its first item
    // chosen.
    select(loop, level, index);
    const MenuItem& it = menu_of(loop.levels[level]).items[static_cast<std::size_t>(index)];
    if (it.is_popup())
        open_selected(loop, level, true);
    else
        choose(loop, it);
}

// Moves by delta and wraps, skipping separators, with at most n tries. With no selection, +1
// starts at 0 and -1 at n-1. With n=4 and item 3 selected, +1 gives 0.
void step(Loop& loop, std::size_t level, int delta) {
    Level& l = loop.levels[level];
    Menu& m = menu_of(l);
    int n = static_cast<int>(m.items.size());
    if (n == 0) return;
    int i = selected(l);
    for (int k = 0; k < n; ++k) {
        i = ((i < 0 ? (delta > 0 ? -1 : 0) : i) + delta + n) % n;
        if (!m.items[static_cast<std::size_t>(i)].is_separator()) break;
    }
    select(loop, level, i);
}

void on_char(Loop& loop, char ch) {
    std::size_t top = loop.levels.size() - 1;
    Menu& m = menu_of(loop.levels[top]);
    // Lowercased, then compared with mnemonic_of of each non-separator item in the deepest menu.
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (std::size_t i = 0; i < m.items.size(); ++i)
        if (!m.items[i].is_separator() && mnemonic_of(m.items[i].text) == c) {
            activate(loop, top, static_cast<int>(i));
            return;
        }
    // If no item matches, the owner decides. MF_POPUP marks a popup level. MNC_EXECUTE with an
    // in-range low word activates that item, MNC_CLOSE ends the loop, and any other answer is
    // ignored.
    LRESULT r = SendMessage(loop.owner, WM_MENUCHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)),
                            MAKELPARAM(loop.levels[top].bar ? 0 : MF_POPUP, loop.levels[top].menu));
    if (HIWORD(r) == MNC_EXECUTE && LOWORD(r) < m.items.size())
        activate(loop, top, LOWORD(r));
    else if (HIWORD(r) == MNC_CLOSE)
        loop.done = true;
}

void on_key(Loop& loop, int vk) {
    std::size_t top = loop.levels.size() - 1;
    bool bar_based = loop.levels[0].bar;
    switch (vk) {
        // Escape closes the deepest popup, or ends the loop when only level 0 remains.
        case VK_ESCAPE:
            if (top == 0)
                loop.done = true;
            else
                close_above(loop, top - 1);
            break;
        case VK_MENU:
        // These end the loop without a command.
        case VK_F10: loop.done = true; break;
        case VK_LEFT:
        case VK_RIGHT: {
            int d = vk == VK_RIGHT ? 1 : -1;
            // Only the bar is open, so the selection moves along the titles.
            if (top == 0 && bar_based) {
                step(loop, 0, d);
                break;
            }
            // A lone popup from TrackPopupMenu or the system menu has no neighbours to move to.
            if (top == 0) break;
            int i = selected(loop.levels[top]);
            const Menu& m = menu_of(loop.levels[top]);
            if (d > 0 && i >= 0 && m.items[static_cast<std::size_t>(i)].is_popup()) {
                open_selected(loop, top, true);
            } else if (d < 0 && top > 1) {
                close_above(loop, top - 1);
            } else if (bar_based) {
                close_above(loop, 0);
                step(loop, 0, d);
                open_selected(loop, 0, true);
            }
            break;
        }
        case VK_UP:
        case VK_DOWN:
            // On the bar, Up or Down drops the selected title's popup.
            if (loop.levels[top].bar)
                open_selected(loop, top, true);
            else
                step(loop, top, vk == VK_DOWN ? 1 : -1);
            break;
        case VK_RETURN: {
            int i = selected(loop.levels[top]);
            if (i >= 0) activate(loop, top, i);
            break;
        }
        default: break;
    }
}

// The level and item under a screen point, deepest first; false when the point is off the menus.
bool hit(const Loop& loop, POINT p, std::size_t* level, int* index) {
    // Deepest first, so a popup wins over the parent it overlaps.
    for (std::size_t k = loop.levels.size(); k-- > 0;) {
        const Level& l = loop.levels[k];
        if (!inside(l.screen, p)) continue;
        *level = k;
        *index = -1;
        Menu* m = menu_object(l.menu);
        // Bar item rectangles are in window coordinates and popup items start at (0,0), so the
        // point is shifted into each menu's own layout.
        RECT bar = l.bar ? menu_bar_rect(*window(loop.owner)) : RECT{};
        POINT local{p.x - l.screen.left + bar.left, p.y - l.screen.top + bar.top};
        for (std::size_t i = 0; m && i < m->items.size(); ++i)
            if (inside(m->items[i].rect, local) && !m->items[i].is_separator()) *index = static_cast<int>(i);
        return true;
    }
    return false;
}

void on_mouse(Loop& loop, UINT msg, POINT p, bool button_down) {
    std::size_t level = 0;
    int index = -1;
    bool on_menu = hit(loop, p, &level, &index);
    bool press =
        msg == WM_LBUTTONDOWN || msg == WM_NCLBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_NCRBUTTONDOWN;
    bool release =
        msg == WM_LBUTTONUP || msg == WM_NCLBUTTONUP || msg == WM_RBUTTONUP || msg == WM_NCRBUTTONUP;
    // A press outside every menu ends the loop with no command; a mere move outside is ignored.
    if (!on_menu) {
        if (press) loop.done = true;
        return;
    }
    if (index < 0) return;
    const Level& l = loop.levels[level];
    const MenuItem& it = menu_of(l).items[static_cast<std::size_t>(index)];
    // A press, or a drag with the left button onto a different item, changes the selection.
    // Right-button messages count as presses and releases too.
    if (press || (button_down && selected(l) != index)) {
        if (l.bar && press && selected(l) == index && loop.levels.size() > 1) {
            close_above(loop, 0); // a second press on the open title closes its popup
            return;
        }
        select(loop, level, index);
        // Mouse opening leaves the new popup without a selection.
        if (it.is_popup())
            open_selected(loop, level, false);
        else
            close_above(loop, level);
    } else if (release && !l.bar && !it.is_popup()) {
        choose(loop, it);
    }
}

void run(Loop& loop) {
    // Capture routes mouse input to the owner's queue even outside its window.
    SetCapture(loop.owner);
    while (!loop.done && IsWindow(loop.owner)) {
        MSG m;
        // The quit request is re-posted so the task's own loop sees it once the menu is gone.
        if (!GetMessage(&m, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        switch (m.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                // Translation produces the WM_CHAR that carries mnemonics. Characters up to space
                // are not used as mnemonics.
                TranslateMessage(&m);
                on_key(loop, m.wParam);
                break;
            case WM_CHAR:
            case WM_SYSCHAR:
                if (m.wParam > ' ') on_char(loop, static_cast<char>(m.wParam));
                break;
            case WM_KEYUP:
            case WM_SYSKEYUP: break;
            default:
                if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
                    (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCRBUTTONDBLCLK)) {
                    // down means the left button is held, read from the move's flags or from the
                    // key state.
                    bool down = (m.message == WM_MOUSEMOVE && (m.wParam & MK_LBUTTON)) ||
                                (GetKeyState(VK_LBUTTON) & 0x8000);
                    // m.pt is in screen coordinates, matching each level's screen rectangle.
                    on_mouse(loop, m.message, m.pt, down);
                } else {
                    DispatchMessage(&m);
                }
        }
        if (!loop.done && loop.levels.empty()) loop.done = true;
    }
    // Cleanup order: release capture, close the popups above level 0, then clear level 0 and
    // remove its window or redraw the bar.
    if (GetCapture() == loop.owner) ReleaseCapture();
    close_above(loop, 0);
    if (!loop.levels.empty()) {
        Level& l = loop.levels[0];
        if (Menu* m = menu_object(l.menu))
            for (auto& it : m->items)
                it.flags &= ~MF_HILITE;
        if (l.wnd)
            DestroyWindow(l.wnd);
        else
            DrawMenuBar(loop.owner);
    }
    // If the owner was destroyed during the loop, nothing is sent to it.
    if (!IsWindow(loop.owner)) return;
    // Flags of 0xFFFF with menu 0 tell the owner the menu has closed. The command is posted
    // afterwards, so it is handled after TrackPopupMenu or the hook returns.
    SendMessage(loop.owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    if (loop.has_command)
        PostMessage(loop.owner, loop.system ? WM_SYSCOMMAND : WM_COMMAND, static_cast<WPARAM>(loop.command),
                    0);
}

// Sends WM_INITMENU and WM_INITMENUPOPUP, then opens the menu as level 0 with no item selected.
bool start_popup(Loop& loop, HMENU menu, int x, int y) {
    Menu* m = menu_object(menu);
    if (!m) return false;
    SendMessage(loop.owner, WM_INITMENU, menu, 0);
    SendMessage(loop.owner, WM_INITMENUPOPUP, menu, MAKELPARAM(0, loop.system ? 1 : 0));
    Level l;
    l.menu = menu;
    l.wnd = open_window(loop, menu, x, y, &l.screen);
    if (!l.wnd) return false;
    loop.levels.push_back(l);
    return true;
}

void track_system_menu(HWND hwnd, bool keyboard) {
    Window* w = window(hwnd);
    HMENU sys = GetSystemMenu(hwnd, FALSE);
    if (!w || !sys) return;
    Loop loop;
    loop.owner = hwnd;
    loop.system = true;
    RECT box = sysmenu_box_rect(*w);
    RECT wr = window_rect_screen(*w);
    // The system menu opens just below the system box, converted from window to screen
    // coordinates.
    if (!start_popup(loop, sys, wr.left + box.left, wr.top + box.bottom)) return;
    // Keyboard opening preselects the first item; mouse opening does not.
    if (keyboard) select(loop, 0, first_selectable(*menu_object(sys)));
    run(loop);
}

void track_bar(HWND hwnd, int index, bool open, bool keyboard) {
    Window* w = window(hwnd);
    if (!w || !menu_object(w->menu)) return;
    Loop loop;
    loop.owner = hwnd;
    Level bar;
    bar.menu = w->menu;
    bar.bar = true;
    RECT br = menu_bar_rect(*w);
    RECT wr = window_rect_screen(*w);
    // The bar level's screen rectangle is the bar rectangle shifted by the window's screen origin.
    bar.screen = RECT{wr.left + br.left, wr.top + br.top, wr.left + br.right, wr.top + br.bottom};
    // Laid out first so item rectangles are current for hit and open_selected.
    layout_menu_bar(*menu_object(w->menu), br);
    loop.levels.push_back(bar);
    SendMessage(hwnd, WM_INITMENU, w->menu, 0);
    // index is -1 when first_selectable finds nothing; the bar level is then dropped without
    // running.
    if (!menu_object(bar.menu) || index < 0) return;
    select(loop, 0, index);
    if (open) open_selected(loop, 0, keyboard);
    run(loop);
}

void track_menu(HWND hwnd, WPARAM command, LPARAM lParam) {
    Window* w = window(hwnd);
    if (!w) return;
    // The low four bits of the command are ignored.
    if ((command & 0xFFF0) == SC_MOUSEMENU) {
        // Screen coordinates are signed 16-bit values, so a low word of 0xFFF6 gives x = -10.
        POINT p{static_cast<INT16>(LOWORD(lParam)), static_cast<INT16>(HIWORD(lParam))};
        RECT wr = window_rect_screen(*w);
        POINT local{p.x - wr.left, p.y - wr.top};
        if (inside(sysmenu_box_rect(*w), local)) {
            track_system_menu(hwnd, false);
            return;
        }
        Menu* m = menu_object(w->menu);
        if (!m || !has_menu_bar(*w)) return;
        // The bar is laid out again before the hit test, so a press on a stale layout cannot miss.
        layout_menu_bar(*m, menu_bar_rect(*w));
        for (std::size_t i = 0; i < m->items.size(); ++i)
            if (inside(m->items[i].rect, local)) {
                track_bar(hwnd, static_cast<int>(i), true, false);
                return;
            }
        return;
    }
    char ch = static_cast<char>(lParam & 0xFF);
    // Alt+Space, or bare Alt on a window without a bar, opens the system menu if the window has
    // one.
    if (ch == ' ' || (ch == 0 && !has_menu_bar(*w))) {
        if (w->style & WS_SYSMENU) track_system_menu(hwnd, true);
        return;
    }
    Menu* m = menu_object(w->menu);
    if (!m || !has_menu_bar(*w) || m->items.empty()) return;
    if (ch == 0) {
        // Bare Alt selects the first title without opening its popup.
        track_bar(hwnd, first_selectable(*m), false, true);
        return;
    }
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (mnemonic_of(m->items[i].text) == c) {
            // An Alt+letter title opens with its first item chosen. Unlike on_char, separators are
            // not skipped here. An unmatched character goes to WM_MENUCHAR, and the reply is
            // ignored.
            if (m->items[i].is_popup()) {
                track_bar(hwnd, static_cast<int>(i), true, true);
            } else if (!m->items[i].inactive()) {
                // A command on the bar itself runs at once.
                SendMessage(hwnd, WM_INITMENU, w->menu, 0);
                PostMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(m->items[i].id), 0);
            }
            return;
        }
    SendMessage(hwnd, WM_MENUCHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)),
                MAKELPARAM(0, w->menu));
}

} // namespace

void install_menu_hooks() {
    MenuHooks& h = menu_hooks();
    // Idempotent: once set, the hooks are never overwritten.
    if (h.track_menu) return;
    h.draw_menu_bar = draw_menu_bar;
    h.track_menu = track_menu;
}

} // namespace orv::user

using namespace orv::user;

// The reserved int and the rectangle are ignored. TRUE means the popup opened, not that a command
// was chosen; a chosen command arrives as WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!menu_object(menu) || !IsWindow(owner)) return FALSE;
    SIZE size = layout_popup(*menu_object(menu));
    // With a popup 100 wide at x=300, center alignment gives 250 and right alignment gives 200.
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    Loop loop;
    loop.owner = owner;
    if (!start_popup(loop, menu, x, y)) return FALSE;
    run(loop);
    return TRUE;
}

namespace {
// The bar and the system menu work as soon as the menu code is linked in.
const bool kHooksInstalled = (orv::user::install_menu_hooks(), true);
} // namespace
