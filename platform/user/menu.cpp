// Menu objects and the calls that build and query them.
#include "user/menu.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/handle_table.h"
#include "user/frame.h"
#include "user/window.h"

namespace orv::user {

namespace {

// Both containers start empty; every menu call in this file reaches them through menu_state().
struct MenuState {
    // Keyed by handle value. A value counts only while the shared handle space still says it is a
    // menu, so entries that outlive a reset of the handle space are never mistaken for live ones.
    std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
    // Pairs of a window and the system menu that GetSystemMenu built for it. DestroyMenu drops the
    // pairs of a destroyed menu, and existing_system_menu skips any pair whose menu is no longer
    // live.
    std::vector<std::pair<HWND, HMENU>> system_menus;
};

// A function-local static, so the maps are built on first use and shared by every menu call here.
MenuState& menu_state() {
    static MenuState s;
    return s;
}

bool live(HMENU h) {
    return h && core::HandleSpace::instance().kind_of(h) == core::HandleKind::Menu;
}

// The popup handles are collected before the erase because erasing frees the Menu and its items.
// The handle is then released and each popup is destroyed the same way, so one call removes the
// whole tree.
void destroy_menu_tree(HMENU h) {
    Menu* m = menu_object(h);
    if (!m) return;
    std::vector<HMENU> popups;
    for (auto& it : m->items)
        if (it.is_popup()) popups.push_back(it.popup);
    menu_state().menus.erase(h);
    core::HandleSpace::instance().release(h);
    for (HMENU p : popups)
        destroy_menu_tree(p);
}

MenuItem make_item(UINT flags, UINT newItem, LPCSTR text) {
    MenuItem it;
    // The operation bits only steer InsertMenu and ModifyMenu. Without this mask they would stay
    // in the item and come back from GetMenuState.
    it.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP) {
        // For a popup item, newItem is the submenu handle and id stays 0. The submenu is marked as
        // a popup because it now hangs below another menu.
        it.popup = static_cast<HMENU>(newItem);
        if (Menu* p = menu_object(it.popup)) p->popup = true;
    } else if (!(flags & MF_SEPARATOR)) {
        it.id = newItem;
    }
    // Text is kept only for string items; bitmap and owner-draw items leave it empty.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
    // An item with no text, no id and no popup is a separator, as in a resource.
    if (!it.is_popup() && it.id == 0 && it.text.empty() && !(flags & (MF_BITMAP | MF_OWNERDRAW)))
        it.flags |= MF_SEPARATOR;
    return it;
}

// Windows whose bar shows `menu`: repaint after a change only when the program asks (DrawMenuBar).
} // namespace

// Both checks matter. live() rejects a value the handle space now counts as another kind, and
// find() rejects a menu-kind value that is not in this map.
Menu* menu_object(HMENU menu) {
    if (!live(menu)) return nullptr;
    auto& m = menu_state().menus;
    auto it = m.find(menu);
    return it == m.end() ? nullptr : it->second.get();
}

// Returns 0 when the handle space gives no value; the unique_ptr then frees the menu object.
HMENU add_menu(std::unique_ptr<Menu> menu) {
    HMENU h = core::HandleSpace::instance().allocate(core::HandleKind::Menu);
    if (!h) return 0;
    menu_state().menus[h] = std::move(menu);
    return h;
}

// By position, item indexes this menu only, with no descent into popups. By command, items are
// visited in order and each popup is searched whole before the next item, so with duplicate ids
// the first in that order wins. owner and index then name the submenu and slot that hold the item.
// Separators never match, so a search for id 0 does not stop at one.
MenuItem* find_menu_item(HMENU menu, UINT item, UINT flags, HMENU* owner, int* index) {
    Menu* m = menu_object(menu);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return nullptr;
        if (owner) *owner = menu;
        if (index) *index = item;
        return &m->items[item];
    }
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (it.is_popup()) {
            if (MenuItem* found = find_menu_item(it.popup, item, flags, owner, index)) return found;
        } else if (!it.is_separator() && it.id == item) {
            if (owner) *owner = menu;
            if (index) *index = static_cast<int>(i);
            return &it;
        }
    }
    return nullptr;
}

// "&&" stands for a literal ampersand and is skipped, and a "&" in the last position has no letter
// after it. "Save &&As" gives 0 and "E&xit" gives 'x'.
char mnemonic_of(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// Restore starts greyed. Size, Minimize and Maximize are enabled only when the style has a thick
// frame or the matching box. A child window gets no Switch To entry and no separator before it.
HMENU make_system_menu(DWORD style) {
    HMENU m = CreatePopupMenu();
    Menu* menu = menu_object(m);
    if (!menu) return 0;
    menu->system = true;
    bool sizing = (style & WS_THICKFRAME) != 0;
    AppendMenu(m, MF_GRAYED, SC_RESTORE, "&Restore");
    AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(m, sizing ? MF_STRING : MF_GRAYED, SC_SIZE, "&Size");
    AppendMenu(m, (style & WS_MINIMIZEBOX) ? MF_STRING : MF_GRAYED, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(m, (style & WS_MAXIMIZEBOX) ? MF_STRING : MF_GRAYED, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    if (!(style & WS_CHILD)) {
        AppendMenu(m, MF_SEPARATOR, 0, nullptr);
        AppendMenu(m, MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc");
    }
    return m;
}

// Returns 0 when the window has no pair or its menu was destroyed.
HMENU existing_system_menu(HWND hwnd) {
    for (auto& [w, m] : menu_state().system_menus)
        if (w == hwnd && menu_object(m)) return m;
    return 0;
}

// Entries that are no longer live are dropped without a release, so a value the handle space has
// since handed out again is left alone.
void reset_menus() {
    auto& s = menu_state();
    // Release only the values the handle space still holds as menus of ours.
    for (auto& [h, m] : s.menus)
        if (live(h)) core::HandleSpace::instance().release(h);
    s.menus.clear();
    s.system_menus.clear();
}

} // namespace orv::user

using namespace orv::user;

// Only CreateMenu and SetMenu install the bar hooks; a lone popup menu needs no bar.
HMENU CreateMenu() {
    install_menu_hooks();
    return add_menu(std::make_unique<Menu>());
}

// Marked as a popup from the start, which a bar menu becomes only when make_item attaches it to
// another menu.
HMENU CreatePopupMenu() {
    auto m = std::make_unique<Menu>();
    m->popup = true;
    return add_menu(std::move(m));
}

BOOL DestroyMenu(HMENU menu) {
    if (!menu_object(menu)) return FALSE;
    // A menu still shown by a window stays the window's until SetMenu replaces it.
    for (HWND h : state().windows.handles()) {
        Window* w = window(h);
        // Only non-child windows hold a bar menu. Clearing the field stops GetMenu and the bar
        // drawing from reaching the freed menu.
        if (w && !(w->style & WS_CHILD) && w->menu == menu) w->menu = 0;
    }
    auto& sys = menu_state().system_menus;
    // Removing the pairs makes the next GetSystemMenu build a fresh menu for that window.
    sys.erase(std::remove_if(sys.begin(), sys.end(), [&](auto& p) { return p.second == menu; }), sys.end());
    destroy_menu_tree(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return menu_object(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT newItem, LPCSTR text) {
    Menu* m = menu_object(menu);
    if (!m) return FALSE;
    // A popup item must name a live menu, or nothing is added.
    if ((flags & MF_POPUP) && !menu_object(static_cast<HMENU>(newItem))) return FALSE;
    m->items.push_back(make_item(flags, newItem, text));
    return TRUE;
}

// By command, the new item goes in front of the found item, inside whichever submenu holds it.
BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT newItem, LPCSTR text) {
    if ((flags & MF_POPUP) && !menu_object(static_cast<HMENU>(newItem))) return FALSE;
    HMENU holder = menu;
    int index = 0;
    if (flags & MF_BYPOSITION) {
        Menu* m = menu_object(menu);
        if (!m) return FALSE;
        // A position past the end (-1 included) appends.
        index = item >= m->items.size() ? static_cast<int>(m->items.size()) : item;
    } else if (!find_menu_item(menu, item, flags, &holder, &index)) {
        return FALSE;
    }
    Menu* m = menu_object(holder);
    m->items.insert(m->items.begin() + index, make_item(flags, newItem, text));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT newItem, LPCSTR text) {
    HMENU holder = 0;
    // The found item is replaced whole. Its old check, grey and text state are not kept, and a
    // submenu it named is neither destroyed nor unmarked.
    MenuItem* it = find_menu_item(menu, item, flags, &holder);
    if (!it) return FALSE;
    if ((flags & MF_POPUP) && !menu_object(static_cast<HMENU>(newItem))) return FALSE;
    *it = make_item(flags, newItem, text);
    return TRUE;
}

namespace {

// The holder is looked up again because the item may sit in a submenu. The popup handle is read
// before the erase, which invalidates `it`.
BOOL take_item(HMENU menu, UINT item, UINT flags, bool destroy_popup) {
    HMENU holder = 0;
    int index = 0;
    MenuItem* it = find_menu_item(menu, item, flags, &holder, &index);
    if (!it) return FALSE;
    HMENU popup = it->is_popup() ? it->popup : 0;
    Menu* m = menu_object(holder);
    m->items.erase(m->items.begin() + index);
    if (popup && destroy_popup) DestroyMenu(popup);
    return TRUE;
}

} // namespace

// DeleteMenu also destroys a removed submenu and its tree.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    return take_item(menu, item, flags, true);
}
// RemoveMenu leaves a removed submenu live, so the caller can attach it elsewhere.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    return take_item(menu, item, flags, false);
}

// Returns the previous MF_CHECKED bit (0 or MF_CHECKED), or -1 when no item is found. Only the
// check bit of flags is applied.
int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    if (!it) return -1;
    int old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

// Same pattern for the two disable bits: flags with neither bit set re-enables the item.
int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    if (!it) return -1;
    int old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

// Repaints through DrawMenuBar, which does nothing for a window without a bar.
BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    if (!it || !window(hwnd)) return FALSE;
    it->flags = (it->flags & ~MF_HILITE) | (flags & MF_HILITE);
    DrawMenuBar(hwnd);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || (w->style & WS_CHILD)) return 0;
    return w->menu;
}

// Passing 0 removes the bar. The previous menu is not destroyed and stays with the caller.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = window(hwnd);
    if (!w || (w->style & WS_CHILD)) return FALSE;
    if (menu && !menu_object(menu)) return FALSE;
    install_menu_hooks();
    w->menu = menu;
    // The bar takes or gives back client area: the frame is calculated again.
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = menu_object(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return 0;
    const MenuItem& it = m->items[static_cast<std::size_t>(position)];
    return it.is_popup() ? it.popup : 0;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = menu_object(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// 0xFFFF both for a bad position and for a popup item, which has no command id.
UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = menu_object(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return 0xFFFF;
    const MenuItem& it = m->items[static_cast<std::size_t>(position)];
    return it.is_popup() ? 0xFFFF : it.id;
}

// For a popup, the submenu's item count goes into the high byte and only the low byte of the flags
// stays. A popup of 3 items gives (3 << 8) ORed with its low flag bits.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    if (!it) return 0xFFFF;
    UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                              MF_MENUBREAK | MF_SEPARATOR | MF_HILITE | MF_BITMAP | MF_OWNERDRAW | MF_HELP);
    if (it->is_popup()) {
        Menu* p = menu_object(it->popup);
        UINT count = p ? static_cast<UINT>(p->items.size()) : 0;
        state = static_cast<UINT>((count << 8) | (state & 0xFF));
    }
    return state;
}

// Copies at most max-1 bytes and always terminates. For text "&File" with max 4, it copies "&Fi"
// and returns 3; the "&" is copied as it stands.
int GetMenuString(HMENU menu, UINT item, LPSTR out, int max, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    if (!it || !out || max <= 0) return 0;
    std::size_t n = std::min(it->text.size(), static_cast<std::size_t>(max - 1));
    std::memcpy(out, it->text.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

// Recomputing the frame is what repaints the bar.
void DrawMenuBar(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || !has_menu_bar(*w)) return;
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// With revert, the window's existing copy is destroyed and 0 is returned. The next call without
// revert builds a new standard menu from the current style; otherwise one menu per window is built
// once and reused.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = window(hwnd);
    if (!w) return 0;
    auto& sys = menu_state().system_menus;
    HMENU existing = existing_system_menu(hwnd);
    if (revert) {
        if (existing) {
            DestroyMenu(existing);
        }
        return 0;
    }
    if (existing) return existing;
    HMENU m = make_system_menu(w->style);
    if (m) sys.emplace_back(hwnd, m);
    return m;
}
