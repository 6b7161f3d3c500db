// Drawing primitives of the window furniture (frames, caption buttons, scroll bars) shared by the
// non-client painter, the scroll bars and the system's standard bitmaps, so that a picture loaded
// with LoadBitmap(0, OBM_...) looks exactly like the one on the screen.
#pragma once

#include "win16/user.h"

namespace orv::user {

void fill(HDC dc, const RECT& r, COLORREF colour);
// A new brush of alternate black and white pixels (50 % grey when inverting through it with the
// DC's colours black and white): grey carets and the move and size outline. The caller deletes it.
HBRUSH grey_pattern_brush();
void frame_rect(HDC dc, const RECT& r, COLORREF colour);
// A raised 3-D face: white top-left, two-pixel grey shadow bottom-right. `pressed` draws the
// face pushed in (a one-pixel grey line top-left and the face moved by one pixel).
void raised_box(HDC dc, const RECT& r, bool pressed = false);

enum class ArrowDir { Up, Down, Left, Right };
// A solid triangle pointing in `dir`, centred at (cx, cy), `rows` pixels from base to tip.
void triangle(HDC dc, int cx, int cy, int rows, ArrowDir dir, COLORREF colour);

// A scroll-bar arrow button filling `r`: raised face with the black triangle (grey when
// disabled; the grey triangle then has a white shadow).
void arrow_button(HDC dc, const RECT& r, ArrowDir dir, bool pressed, bool enabled);

// The caption buttons' faces (the box without the black line beside it).
enum class CaptionPicture { Minimize, Maximize, Restore };
void caption_button(HDC dc, const RECT& r, CaptionPicture picture, bool pressed);

// The system-menu box: grey with the white bar and its shadow.
void system_menu_box(HDC dc, const RECT& r);

// The grey square where a window's two scroll bars meet (LoadBitmap's OBM_BTSIZE).
void scroll_corner(HDC dc, const RECT& r);
// The size box of a sizing scroll bar (OBM_SIZE): a raised grey face showing a small window
// outline with its lower-right corner, the part a user drags.
void size_box(HDC dc, const RECT& r);
// A push button's outline: a one-pixel line round `r` with the four corner pixels left out, so
// the face shows there (OBM_BTNCORNERS is this outline at its smallest).
void button_outline(HDC dc, const RECT& r, COLORREF colour);

// Check boxes and radio buttons of the standard button class: `check` 0, 1, or 2 (the grey third
// state); `pushed` while the mouse holds the button down.
inline constexpr int kCheckBoxSize = 12;
void check_box_picture(HDC dc, const RECT& box, UINT check, bool pushed);
void radio_picture(HDC dc, const RECT& box, bool checked, bool pushed);

// The menu's check mark (two strokes, its corner at (x, y)) and the submenu arrow (its tip at
// (x, y), pointing right).
void check_mark(HDC dc, int x, int y, COLORREF ink);
void submenu_arrow(HDC dc, int x, int y, COLORREF ink);

} // namespace orv::user
