// Layout and drawing of menu bars and popup menus.
#pragma once

#include "user/menu.h"
#include "user/window.h"

namespace orv::user {

inline constexpr int kMenuItemPad = 8;      // each side of a bar item's text
inline constexpr int kPopupCheckWidth = 16; // the check-mark column of a popup
inline constexpr int kSeparatorHeight = 8;

// The bar's rectangle in window coordinates (empty when the window shows no bar).
RECT menu_bar_rect(const Window& w);
// Lays the bar's items out inside `bar` (item rects in the same coordinates).
void layout_menu_bar(Menu& menu, const RECT& bar);
void draw_menu_bar(HWND hwnd, HDC dc, const RECT& bar);
// Lays a popup's items out from (0, 0) and returns the size of its window (borders included).
SIZE layout_popup(Menu& menu);
void draw_popup(HDC dc, Menu& menu, const RECT& client);

} // namespace orv::user
