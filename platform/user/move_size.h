// Moving and sizing windows: the modal tracking loops DefWindowProc runs for a press on the
// caption, a sizing border or a caption button, and for SC_MOVE / SC_SIZE from the system menu.
#pragma once

#include "win16/user.h"

namespace orv::user {

// The rectangle after moving (HTCAPTION) or sizing (a border or corner code) `start` by (dx, dy),
// kept within the tracking limits by moving only the grabbed edges.
RECT tracked_rect(const RECT& start, int hit, int dx, int dy, const MINMAXINFO& mmi);

// The mouse loops: the window follows the pointer until the button is released (Escape puts it
// back); a caption button runs its command when released over it.
void track_move_size(HWND hwnd, int hit, POINT start);
void track_caption_button(HWND hwnd, int hit, WPARAM command);

// The keyboard loop of SC_MOVE (`sizing` false) and SC_SIZE: arrows move a grey outline, Enter
// moves or sizes the window to it, Escape leaves everything as it was.
void keyboard_move_size(HWND hwnd, bool sizing);

} // namespace orv::user
