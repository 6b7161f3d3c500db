// The window manager's control surface for the session, the display and tests: reset, screen
// size, input from the host or a script, and what changed on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win16/user.h"

namespace orv::user {

// Ends every program task, destroys every window, class and timer, and forgets the driver task.
void reset_module();

// The size GetSystemMetrics reports and the desktop window covers.
void set_screen_size(int width, int height);

// Input as the hardware gives it, in screen coordinates. Each call queues the messages at once
// (the mouse goes to the window under it or to the capture, keys to the focus or active window)
// and updates the asynchronous state that GetAsyncKeyState and GetCursorPos report.
enum class MouseButton { Left, Right, Middle };
void mouse_move(int x, int y);
void mouse_button(MouseButton button, bool down);
void key_event(int vkey, bool down);

// How many timers may exist at once (-1: no limit); SetTimer answers 0 beyond it.
void set_timer_limit(int limit);
// The session-clock time of the next timer of any task (UINT64_MAX when none).
std::uint64_t next_timer_due();

// The MessageBeep values since the last call, which clears them.
std::vector<UINT> take_beeps();

// Paints the invalid part of the desktop: its background and minimized windows as icons with
// their titles. The compositor calls it before it shows a frame.
void paint_desktop();

// Screen areas that changed since the last call, which clears them.
std::vector<RECT> take_dirty();

} // namespace orv::user
