// The drawing primitives of frames, caption buttons and scroll bars.
#include "user/frame_draw.h"

#include <algorithm>

#include "win16/gdi.h"

namespace orv::user {

void fill(HDC dc, const RECT& r, COLORREF colour) {
    // Empty or inverted rectangles draw nothing. Each call makes a brush and deletes it once the
    // fill is done.
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

HBRUSH grey_pattern_brush() {
    // Monochrome rows are word-aligned: the low byte of each word is the row's eight pixels.
    static const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    // An 8 x 8 bitmap with one plane and one bit per pixel, made from the rows above.
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(bits);
    DeleteObject(bits);
    return brush;
}

void frame_rect(HDC dc, const RECT& r, COLORREF colour) {
    // Four one-pixel strips inside r. The corners are painted twice, which a solid colour doesn't
    // show.
    fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, colour);
    fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, colour);
    fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, colour);
    fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, colour);
}

void raised_box(HDC dc, const RECT& r, bool pressed) {
    // The face is filled first and the edges drawn over it.
    fill(dc, r, GetSysColor(COLOR_BTNFACE));
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // The pushed face only gets the shadow line top-left. Callers move the picture by one pixel
    // themselves.
    if (pressed) {
        fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, shadow);
        fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, shadow);
        return;
    }
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The highlight lines stop one pixel short, so the shadow owns the top-right and bottom-left
    // corners. The second shadow line inside the first makes the shadow two pixels thick.
    fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
    fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
    fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, shadow);
    fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, shadow);
    fill(dc, RECT{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, shadow);
    fill(dc, RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, shadow);
}

void triangle(HDC dc, int cx, int cy, int rows, ArrowDir dir, COLORREF colour) {
    bool tip_first = dir == ArrowDir::Up || dir == ArrowDir::Left;
    bool vertical = dir == ArrowDir::Up || dir == ArrowDir::Down;
    for (int i = 0; i < rows; ++i) {
        // The tip is one pixel; each row towards the base is one pixel wider on each side.
        int half = tip_first ? i : rows - 1 - i;
        // The rows centre on cy (or cx): with rows = 4, step runs from -2 to 1. Down at (10, 10):
        // y = 8 has 7 pixels (x 7 to 13), then 5, then 3, and the one-pixel tip is at y = 11.
        int step = i - rows / 2;
        if (vertical)
            fill(dc, RECT{cx - half, cy + step, cx + half + 1, cy + step + 1}, colour);
        else
            fill(dc, RECT{cx + step, cy - half, cx + step + 1, cy + half + 1}, colour);
    }
}

void arrow_button(HDC dc, const RECT& r, ArrowDir dir, bool pressed, bool enabled) {
    raised_box(dc, r, pressed);
    // The centre is one pixel up and left of the middle, and moves back down-right with a pressed
    // face.
    int cx = (r.left + r.right) / 2 - 1 + (pressed ? 1 : 0);
    int cy = (r.top + r.bottom) / 2 - 1 + (pressed ? 1 : 0);
    int size = std::min(r.right - r.left, r.bottom - r.top);
    // Buttons 14 pixels or more get 4 rows. A 10-pixel button gets 10 / 4 + 1 = 3.
    int rows = size >= 14 ? 4 : size / 4 + 1;
    if (enabled) {
        triangle(dc, cx, cy, rows, dir, GetSysColor(COLOR_WINDOWFRAME));
    } else {
        // The highlight copy sits one pixel down-right and is drawn first, so the shadow triangle
        // on top leaves only its lower-right edge showing.
        triangle(dc, cx + 1, cy + 1, rows, dir, GetSysColor(COLOR_BTNHIGHLIGHT));
        triangle(dc, cx, cy, rows, dir, GetSysColor(COLOR_BTNSHADOW));
    }
}

void caption_button(HDC dc, const RECT& r, CaptionPicture picture, bool pressed) {
    raised_box(dc, r, pressed);
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    int shift = pressed ? 1 : 0;
    // Unlike arrow_button, cy is not moved up by one.
    int cx = (r.left + r.right) / 2 - 1 + shift, cy = (r.top + r.bottom) / 2 + shift;
    switch (picture) {
        case CaptionPicture::Minimize: triangle(dc, cx, cy, 5, ArrowDir::Down, black); break;
        case CaptionPicture::Maximize: triangle(dc, cx, cy, 5, ArrowDir::Up, black); break;
        case CaptionPicture::Restore:
            // Restore stacks an up triangle 3 pixels above centre over a down triangle 3 pixels
            // below.
            triangle(dc, cx, cy - 3, 4, ArrowDir::Up, black);
            triangle(dc, cx, cy + 3, 4, ArrowDir::Down, black);
            break;
    }
}

void system_menu_box(HDC dc, const RECT& r) {
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    fill(dc, r, GetSysColor(COLOR_BTNFACE));
    int cy = (r.top + r.bottom) / 2;
    // The bar is three pixels tall (cy - 1 to cy + 1), 4 pixels in from each side. Its shadow is
    // drawn first, one pixel down-right, then the white bar and its black outline on top.
    RECT bar{r.left + 4, cy - 1, r.right - 4, cy + 2};
    fill(dc, RECT{bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, GetSysColor(COLOR_BTNSHADOW));
    fill(dc, bar, RGB(255, 255, 255));
    frame_rect(dc, bar, black);
}

void scroll_corner(HDC dc, const RECT& r) {
    fill(dc, r, GetSysColor(COLOR_BTNFACE));
}

void size_box(HDC dc, const RECT& r) {
    raised_box(dc, r);
    // A window outline in the shadow colour, its lower-right corner marked in black.
    RECT window{r.left + 3, r.top + 3, r.right - 5, r.bottom - 5};
    frame_rect(dc, window, GetSysColor(COLOR_BTNSHADOW));
    // A 5 x 5 square covering the outline's lower-right corner and one pixel beyond it.
    RECT grip{window.right - 4, window.bottom - 4, window.right + 1, window.bottom + 1};
    fill(dc, grip, GetSysColor(COLOR_WINDOWFRAME));
}

void button_outline(HDC dc, const RECT& r, COLORREF colour) {
    // Each strip is one pixel shorter at both ends, which leaves the four corner pixels out.
    fill(dc, RECT{r.left + 1, r.top, r.right - 1, r.top + 1}, colour);
    fill(dc, RECT{r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, colour);
    fill(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, colour);
    fill(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, colour);
}

void check_box_picture(HDC dc, const RECT& box, UINT check, bool pushed) {
    fill(dc, box, pushed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
    frame_rect(dc, box, GetSysColor(COLOR_WINDOWFRAME));
    // The third state fills the inside with the shadow colour, 2 pixels in. Any check other than 1
    // or 2 leaves the box empty.
    if (check == 2) {
        fill(dc, RECT{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2},
             GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    if (check != 1) return;
    // The cross of the target's check box, corner to corner inside the outline.
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // Both diagonals use the width for their length, so the box is taken as square. At
    // kCheckBoxSize 12, i runs from 2 to 9: eight pixels per diagonal.
    for (int i = 2; i < box.right - box.left - 2; ++i) {
        SetPixel(dc, box.left + i, box.top + i, ink);
        SetPixel(dc, box.right - 1 - i, box.top + i, ink);
    }
}

void radio_picture(HDC dc, const RECT& box, bool checked, bool pushed) {
    HBRUSH face = CreateSolidBrush(pushed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
    HPEN pen = CreatePen(0 /* solid */, 1, GetSysColor(COLOR_WINDOWFRAME));
    // The original brush and pen are put back before the new ones are deleted.
    HGDIOBJ old_brush = SelectObject(dc, face), old_pen = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (checked) {
        HBRUSH dot = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        SelectObject(dc, dot);
        // The dot is the same ellipse inset 3 pixels on each side. The face brush is reselected so
        // that dot can be deleted.
        Ellipse(dc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
        SelectObject(dc, face);
        DeleteObject(dot);
    }
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(face);
    DeleteObject(pen);
}

void check_mark(HDC dc, int x, int y, COLORREF ink) {
    // A short stroke two pixels thick, running down-right over three columns from (x, y - 1) to (x
    // + 2, y + 2).
    for (int i = 0; i < 3; ++i)
        SetPixel(dc, x + i, y + i - 1, ink), SetPixel(dc, x + i, y + i, ink);
    // Then a long stroke rising over six columns, from (x + 3, y + 1) up to (x + 8, y - 5).
    for (int i = 0; i < 6; ++i)
        SetPixel(dc, x + 3 + i, y + 1 - i, ink), SetPixel(dc, x + 3 + i, y - i, ink);
}

void submenu_arrow(HDC dc, int x, int y, COLORREF ink) {
    // Column x - i holds 2i + 1 pixels, so the tip column at x is one pixel and the base at x - 3
    // is seven tall.
    for (int i = 0; i < 4; ++i)
        for (int j = -i; j <= i; ++j)
            SetPixel(dc, x - i, y + j, ink);
}

} // namespace orv::user
