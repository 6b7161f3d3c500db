// Painting internals shared by the window manager, the non-client code and the display.
#pragma once

#include "gdi/region.h"
#include "user/window.h"

namespace orv::user {

// Shown, with painting switched on (WM_SETREDRAW) for it and its ancestors.
bool paintable(const Window& w);
// The screen pixels a window (or its client area) may draw on.
gdi::Region visible_region(const Window& w, bool client_only);
// A DC onto the window (client area or whole window), cut to its visible region and, when given,
// to a region in client coordinates (the update region of a paint DC).
HDC make_window_dc(HWND hwnd, bool client_only, const gdi::Region* extra_clip_client);
// The class background brush; a system colour index + 1 gives a new brush that the caller
// deletes (*temporary is then true).
HBRUSH class_brush(const Window& w, bool* temporary);
// Paints the invalid part of the desktop: the background, and minimized windows as icons.
void paint_desktop();
void draw_desktop_icon(const Window& w);

// The non-client area (nonclient.cpp).
void paint_nonclient(HWND hwnd);
int hit_test(const Window& w, POINT screen);

} // namespace orv::user
