// Geometry of frames, captions and desktop icons, and the helpers that move windows between
// states (shown, minimized, active) for the window-manager code.
#pragma once

#include "user/window.h"

namespace orv::user {

// Window metrics of the target on a VGA screen.
inline constexpr int kBorder = 1;
inline constexpr int kFrame = 4; // sizing frame, outer line included
inline constexpr int kDlgFrame = 4;
inline constexpr int kCaption = 20; // caption bar and its lower line
inline constexpr int kMenuBar = 18;
inline constexpr int kScrollBar = 17;
inline constexpr int kSizeBox = 18; // caption buttons
inline constexpr int kIcon = 32;
inline constexpr int kIconSpacingX = 76;
inline constexpr int kIconSpacingY = 72;
inline constexpr int kIconTitleHeight = 28; // two lines of the icon-title font

enum class FrameKind { None, Border, Dialog, Sizing };
FrameKind frame_kind(DWORD style, DWORD exstyle);
int frame_width(FrameKind kind);
bool has_caption(DWORD style);
bool has_menu_bar(const Window& w);

// The client rectangle the default WM_NCCALCSIZE gives a window rectangle.
RECT default_client_rect(const Window& w, const RECT& window_rect);
// Asks the window (WM_NCCALCSIZE) for its client rectangle and stores it.
void recalc_client(HWND hwnd);
MINMAXINFO default_minmax(const Window& w);
// WM_SIZE and WM_MOVE as the default WM_WINDOWPOSCHANGED sends them.
void send_size_and_move(HWND hwnd);

// The caption bar in window coordinates (empty without a caption), and its buttons.
RECT caption_rect(const Window& w);
RECT sysmenu_box_rect(const Window& w);
RECT min_box_rect(const Window& w);
RECT max_box_rect(const Window& w);

// A minimized top-level window shows as its icon on the desktop with its title below.
RECT icon_rect_screen(const Window& w);       // the icon picture
RECT icon_title_rect_screen(const Window& w); // the title below the picture
POINT next_icon_slot();

// The next message of a mouse-tracking loop (defwnd.cpp): any message of the task; when the queue
// is empty and the left button is already up, a made-up WM_LBUTTONUP at the pointer and *done.
// False when WM_QUIT arrived (it is posted again).
bool next_tracking_message(MSG* msg, bool* done);

// Activation (focus.cpp).
void set_active(HWND hwnd, WPARAM how);
void activate_next(HWND leaving);

// Painting (paint.cpp): repaint whatever is uncovered when `w` leaves or shrinks.
void invalidate_below(const Window& w);
void invalidate_screen_area(const RECT& area);

} // namespace orv::user
