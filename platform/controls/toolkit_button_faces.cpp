/*
 * Maps dialog button ids to picture faces and draws each face inside a given box. Every stroke is
 * a run of 2×2 squares from thick_line. Most shapes place their strokes at fractions of the box,
 * so they scale with it; the stop sign's inner marks use fixed pixel offsets.
 */
#include "controls/toolkit_button_faces.h"

#include <cstdlib>

#include "controls/common.h"

namespace orv::controls {

namespace {

void thick_line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    // Steps along the longer axis, one 2×2 square per step. Example: (0,0) to (4,2) gives 4 steps
    // with y = 0, 0, 1, 1, 2. max(1, steps) keeps a single-point line from dividing by zero.
    int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        int x = x0 + (x1 - x0) * i / std::max(1, steps), y = y0 + (y1 - y0) * i / std::max(1, steps);
        fill_rect(dc, RECT{x, y, x + 2, y + 2}, colour);
    }
}

void check_mark(HDC dc, const RECT& b, COLORREF c) {
    int w = width_of(b), h = height_of(b);
    // Two strokes meet at 3/8 of the width near the bottom. In a 20×20 box they run from (2,10) to
    // (7,16) to (18,3), relative to the box.
    thick_line(dc, b.left + w / 8, b.top + h / 2, b.left + w * 3 / 8, b.bottom - h / 5, c);
    thick_line(dc, b.left + w * 3 / 8, b.bottom - h / 5, b.right - w / 8, b.top + h / 6, c);
}

void cross(HDC dc, const RECT& b, COLORREF c) {
    int m = width_of(b) / 6;
    // The extra 2 pixels keep the 2-pixel squares inside the margin at the far end of each
    // diagonal.
    thick_line(dc, b.left + m, b.top + m, b.right - m - 2, b.bottom - m - 2, c);
    thick_line(dc, b.right - m - 2, b.top + m, b.left + m, b.bottom - m - 2, c);
}

// A letter-like sign drawn from strokes: "?" for Help, "!" for Abort.
void question(HDC dc, const RECT& b, COLORREF c) {
    int w = width_of(b), h = height_of(b);
    // Strokes form the hook of the "?": a top bar, a drop on the right, a return to the middle, a
    // short stem, then a separate dot near the bottom.
    int l = b.left + w / 4, r = b.right - w / 4, t = b.top + h / 8;
    thick_line(dc, l, t, r, t, c);
    thick_line(dc, r, t, r, b.top + h / 2, c);
    thick_line(dc, r, b.top + h / 2, b.left + w / 2, b.top + h / 2, c);
    thick_line(dc, b.left + w / 2, b.top + h / 2, b.left + w / 2, b.top + h * 5 / 8, c);
    fill_rect(dc, RECT{b.left + w / 2, b.bottom - h / 5, b.left + w / 2 + 2, b.bottom - h / 5 + 2}, c);
}

void stop_sign(HDC dc, const RECT& b, COLORREF c) {
    // A filled square inset 2 pixels, with a white bar and a white dot at fixed pixel offsets from
    // the box edges.
    fill_rect(dc, RECT{b.left + 2, b.top + 2, b.right - 2, b.bottom - 2}, c);
    fill_rect(dc, RECT{b.left + width_of(b) / 2 - 1, b.top + 4, b.left + width_of(b) / 2 + 1, b.bottom - 7},
              RGB(255, 255, 255));
    fill_rect(dc,
              RECT{b.left + width_of(b) / 2 - 1, b.bottom - 5, b.left + width_of(b) / 2 + 1, b.bottom - 3},
              RGB(255, 255, 255));
}

// Two arrows chasing each other round: Retry.
void circle_arrow(HDC dc, const RECT& b, COLORREF c) {
    int w = width_of(b), h = height_of(b);
    int l = b.left + w / 6, r = b.right - w / 6, t = b.top + h / 6, bo = b.bottom - h / 6;
    thick_line(dc, l, t, r, t, c);
    thick_line(dc, r, t, r, bo, c);
    thick_line(dc, r, bo, l, bo, c);
    thick_line(dc, l, bo, l, b.top + h / 2, c);
    // A short diagonal at the left end of the open rectangle serves as the arrowhead.
    thick_line(dc, l - 2, b.top + h / 2, l + 2, b.top + h / 2 - 3, c);
}

} // namespace

ButtonFace face_for_id(int id) {
    switch (id) {
        case 1: return ButtonFace::Ok;
        case 2: return ButtonFace::Cancel;
        case 3: return ButtonFace::Abort;
        case 4: return ButtonFace::Retry;
        case 5: return ButtonFace::Ignore;
        case 6: return ButtonFace::Yes;
        case 7: return ButtonFace::No;
        case 998: return ButtonFace::Help;
        default: return ButtonFace::None;
    }
}

void draw_face(HDC dc, ButtonFace face, const RECT& box) {
    const COLORREF green = RGB(0, 128, 0), red = RGB(192, 0, 0), blue = RGB(0, 0, 160);
    switch (face) {
        case ButtonFace::Ok:
        case ButtonFace::Yes: check_mark(dc, box, green); break;
        case ButtonFace::Cancel: cross(dc, box, red); break;
        case ButtonFace::No: cross(dc, box, red); break;
        case ButtonFace::Abort: stop_sign(dc, box, red); break;
        case ButtonFace::Retry: circle_arrow(dc, box, green); break;
        // Cancel and No share the red cross; Ignore uses the same cross in the shadow colour.
        case ButtonFace::Ignore: cross(dc, box, GetSysColor(COLOR_BTNSHADOW)); break;
        case ButtonFace::Help: question(dc, box, blue); break;
        case ButtonFace::None: break;
    }
}

} // namespace orv::controls
