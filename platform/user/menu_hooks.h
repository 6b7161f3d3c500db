// Where the menu code (menu bars, the system menu, keyboard menus) plugs into the window manager.
//
// The window manager lays out the menu bar and routes clicks and Alt keys to these hooks; the menu
// module sets them once. An unset hook leaves the bar empty and the click unanswered.
#pragma once

#include <functional>

#include "win16/user.h"

namespace orv::user {

struct MenuHooks {
    // Draws the menu bar of a window into `bar` (window DC coordinates).
    std::function<void(HWND hwnd, HDC dc, const RECT& bar)> draw_menu_bar;
    // WM_SYSCOMMAND SC_MOUSEMENU (a press on the bar or the system menu box, screen point in
    // lParam) and SC_KEYMENU (Alt or Alt+character: the character in lParam).
    std::function<void(HWND hwnd, WPARAM command, LPARAM lParam)> track_menu;
};

// Lives outside the module state: the menu code registers once and a reset keeps it.
MenuHooks& menu_hooks();

} // namespace orv::user
