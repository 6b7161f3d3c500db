// DefWindowProc's handlers, one per message or small group of messages. DefWindowProc only picks
// the handler; each handler unpacks wParam and lParam and answers as the platform's default did.
// Every handler takes a live window.
#pragma once

#include "user/window.h"

namespace orv::user {

// The window itself (defwnd_window.cpp): creation, text, painting, position and activation.
LRESULT default_nccreate(Window& w, LPARAM create_struct);
LRESULT default_nccalcsize(Window& w, LPARAM params);
LRESULT default_ncactivate(Window& w, WPARAM active);
LRESULT default_settext(Window& w, LPARAM text);
LRESULT default_gettext(const Window& w, WPARAM size, LPARAM buffer);
LRESULT default_erasebkgnd(Window& w, HDC dc);
LRESULT default_paint(Window& w);
LRESULT default_setredraw(Window& w, WPARAM on);
LRESULT default_ctlcolor(HDC dc, WORD kind);
LRESULT default_windowposchanged(Window& w, LPARAM windowpos);
LRESULT default_activate(Window& w, WPARAM how, LPARAM lParam);
LRESULT default_mouseactivate(Window& w, WPARAM top_level, LPARAM lParam);
LRESULT default_setcursor(Window& w, WPARAM over, LPARAM lParam);
LRESULT default_cancelmode(Window& w);

// The frame's controls and the keyboard (defwnd_system.cpp): presses on the non-client area,
// system commands, the menu keys and Alt+F4.
LRESULT default_nclbuttondown(Window& w, WPARAM hit, LPARAM point);
LRESULT default_nclbuttondblclk(Window& w, WPARAM hit, LPARAM point);
LRESULT default_syscommand(Window& w, WPARAM command, LPARAM lParam);
LRESULT default_keydown(Window& w, WPARAM vk, LPARAM lParam);
LRESULT default_syskeydown(Window& w, WPARAM vk, LPARAM lParam);
LRESULT default_syskeyup(Window& w, WPARAM vk, LPARAM lParam);
LRESULT default_syschar(Window& w, WPARAM ch, LPARAM lParam);

// A screen point packed into lParam as two signed words.
POINT lparam_point(LPARAM lp);

} // namespace orv::user
