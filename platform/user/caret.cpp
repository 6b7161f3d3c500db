// The caret API. A caret is a rectangle inverted in its owner's client area; inverting it again
// takes it away, so the module remembers whether it is on the screen and never inverts twice.
// Blinking follows the session clock: the caret is on during the first half of each period
// counted from when it was last shown or moved, so a virtual clock makes it reproducible.
#include "user/caret.h"

#include "core/clock.h"
#include "user/frame_draw.h"
#include "user/paint.h"
#include "user/window.h"
#include "win16/gdi.h"

namespace orv::user {

namespace {

Caret& caret() {
    return state().caret;
}

bool may_show(const Caret& c) {
    if (!c.owner || c.hide_level > 0 || c.paint_hidden) return false;
    Window* w = window(c.owner);
    return w && paintable(*w) && !w->minimized;
}

// Inverting is its own undo, so the same call puts the caret up and takes it away. A bitmap
// caret inverts where the picture is white and leaves the rest.
void invert(const Caret& c) {
    HDC dc = make_window_dc(c.owner, true, nullptr);
    if (!dc) return;
    RECT r{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
    if (c.bitmap == kGreyCaret) {
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        HBRUSH grey = grey_pattern_brush();
        HGDIOBJ old = SelectObject(dc, grey);
        PatBlt(dc, r.left, r.top, c.width, c.height, PATINVERT);
        SelectObject(dc, old);
        DeleteObject(grey);
    } else if (c.bitmap) {
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, c.bitmap);
        BitBlt(dc, r.left, r.top, c.width, c.height, mem, 0, 0, SRCINVERT);
        SelectObject(mem, old);
        DeleteDC(mem);
    } else {
        InvertRect(dc, &r);
    }
    DeleteDC(dc);
}

void set_drawn(Caret& c, bool on) {
    if (c.drawn == on) return;
    if (window(c.owner)) invert(c);
    c.drawn = on;
}

bool phase_on(const Caret& c) {
    UINT period = state().caret_blink_ms;
    if (period == 0) return true;
    std::uint64_t elapsed = core::now_ms() - c.phase_start;
    return (elapsed / period) % 2 == 0;
}

// Puts the caret up now and starts a new blink period, as a move or a show does.
void put_up(Caret& c) {
    if (!may_show(c)) return;
    c.phase_start = core::now_ms();
    set_drawn(c, true);
}

} // namespace

void blink_caret() {
    Caret& c = caret();
    if (!may_show(c)) return;
    set_drawn(c, phase_on(c));
}

bool caret_step_aside(HWND hwnd) {
    Caret& c = caret();
    if (!c.owner || c.owner != hwnd || c.paint_hidden) return false;
    set_drawn(c, false);
    c.paint_hidden = true;
    return true;
}

void caret_step_back(HWND hwnd) {
    Caret& c = caret();
    if (!c.owner || c.owner != hwnd || !c.paint_hidden) return;
    c.paint_hidden = false;
    if (may_show(c)) set_drawn(c, phase_on(c));
}

void caret_window_destroyed(HWND hwnd) {
    if (caret().owner == hwnd) caret() = Caret{};
}

} // namespace orv::user

using namespace orv::user;

// Makes the caret for `hwnd`, replacing any other. A width or height of 0 takes the border
// width or height. The new caret is hidden until ShowCaret. Bitmap 1 makes a grey caret (every
// other pixel inverted); another bitmap gives the caret its size and picture, which the program
// keeps alive until the caret goes.
void CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
    if (!IsWindow(hwnd)) return;
    DestroyCaret();
    if (bitmap != 0 && bitmap != kGreyCaret) {
        BITMAP b{};
        if (!GetObject(bitmap, sizeof b, &b))
            bitmap = 0; // not a bitmap: a solid caret
        else {
            width = b.bmWidth;
            height = b.bmHeight;
        }
    }
    Caret& c = caret();
    c.owner = hwnd;
    c.bitmap = bitmap;
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
}

void DestroyCaret() {
    Caret& c = caret();
    if (!c.owner) return;
    set_drawn(c, false);
    c = Caret{};
}

// Hides and shows nest: a caret hidden twice needs two ShowCaret calls. Window 0 means the
// caret's owner; another window than the owner is ignored.
void HideCaret(HWND hwnd) {
    Caret& c = caret();
    if (!c.owner || (hwnd && hwnd != c.owner)) return;
    ++c.hide_level;
    set_drawn(c, false);
}

void ShowCaret(HWND hwnd) {
    Caret& c = caret();
    if (!c.owner || (hwnd && hwnd != c.owner) || c.hide_level == 0) return;
    if (--c.hide_level == 0) put_up(c);
}

// Client coordinates of the caret's owner.
void SetCaretPos(int x, int y) {
    Caret& c = caret();
    if (!c.owner) return;
    if (c.pos.x == x && c.pos.y == y) return;
    set_drawn(c, false);
    c.pos = POINT{x, y};
    put_up(c);
}

void GetCaretPos(POINT* pt) {
    if (pt) *pt = caret().pos;
}

void SetCaretBlinkTime(UINT ms) {
    state().caret_blink_ms = ms;
}

UINT GetCaretBlinkTime() {
    return state().caret_blink_ms;
}
