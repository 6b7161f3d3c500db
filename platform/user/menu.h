// Menus: the objects behind HMENU, kept by the menu code and reached by the bar, the popups and
// the menu loop.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win16/windows.h"

namespace orv::user {

struct MenuItem {
    UINT flags = 0;  // MF_ bits as the API takes them (MF_POPUP, MF_SEPARATOR, MF_CHECKED, ...)
    UINT id = 0;     // the command id; 0 for popups and separators
    HMENU popup = 0; // with MF_POPUP
    std::string text;
    RECT rect; // laid out by the bar or the popup window (its own coordinates)

    bool is_popup() const { return (flags & MF_POPUP) != 0; }
    bool is_separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool inactive() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
    std::vector<MenuItem> items;
    bool popup = false;  // CreatePopupMenu (or a popup of a loaded menu)
    bool system = false; // a window's system menu
};

// The menu of a live handle, or nullptr (also for a handle left over from before a reset).
Menu* menu_object(HMENU menu);
HMENU add_menu(std::unique_ptr<Menu> menu);
// Finds an item by command (searching popups, depth first) or by position. `owner` receives the
// menu that holds it.
MenuItem* find_menu_item(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr, int* index = nullptr);
// The menu's mnemonic character ("&File" gives 'f'), or 0.
char mnemonic_of(const std::string& text);
// A standard system menu for a window of this style.
HMENU make_system_menu(DWORD style);
HMENU existing_system_menu(HWND hwnd);

// Installs the bar drawing and the menu loop into the window manager (idempotent).
void install_menu_hooks();

// Forgets every menu (tests and the session reset call it).
void reset_menus();

} // namespace orv::user
