// The toolkit's buttons in the chiselled grey look: BorBtn (push buttons with a picture face
// chosen by the id), BorCheck (a sunken square with a check mark) and BorRadio (a sunken
// diamond). They behave exactly as the standard buttons of the same style.
#include <string>

#include "controls/button.h"
#include "controls/common.h"
#include "controls/procs.h"
#include "controls/toolkit_button_faces.h"
#include "gdi/text_prefix.h"

namespace orv::controls {

namespace {

// Side of the check box and width of the radio diamond; half of it, 6, gives a diamond 13 rows
// tall.
constexpr int kMarkSize = 13;

// Draws one vertically centred line. The focus rectangle is sized with the prefix-aware extent, so
// an "&" adds no width. Example: a 100-wide area with 40-wide text and DT_CENTER puts the text at
// area.left + 30, and the focus rectangle spans 28 to 72 from area.left.
void label(HWND hwnd, HDC dc, const std::string& text, RECT area, UINT align, bool focused) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(hwnd) ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &area, align | DT_SINGLELINE | DT_VCENTER);
    // No focus rectangle when the control is unfocused or has no text.
    if (!focused || text.empty()) return;
    SIZE sz = gdi::prefixed_text_extent(dc, text);
    int left = (align & DT_CENTER) ? area.left + (width_of(area) - sz.cx) / 2 : area.left;
    int top = area.top + (height_of(area) - sz.cy) / 2;
    RECT f{left - 2, top - 1, left + sz.cx + 2, top + sz.cy + 1};
    DrawFocusRect(dc, &f);
}

// The chiselled push button: black outline, a white and grey bevel two pixels deep, the face
// picture on the left and the label beside it.
void paint_push(HWND hwnd, HDC dc, const ButtonState& st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool is_default = button_kind(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE))) == BS_DEFPUSHBUTTON;
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), hi = GetSysColor(COLOR_BTNHIGHLIGHT),
             sh = GetSysColor(COLOR_BTNSHADOW);
    fill_rect(dc, rc, GetSysColor(COLOR_BTNFACE));
    draw_frame(dc, rc, frame);
    // A default or focused button gets a second black frame inside the first, and the bevel moves
    // in one more pixel.
    RECT r{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    if (is_default || st.focused) {
        draw_frame(dc, r, frame);
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    // Two passes make the bevel two pixels deep; light is on the top and left when raised, and the
    // colours swap when pushed.
    for (int i = 0; i < 2; ++i) {
        draw_edges(dc, r, st.pushed ? sh : hi, st.pushed ? hi : sh);
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    // Pushed content moves one pixel right and down; the rectangle is shifted, not shrunk.
    if (st.pushed) r = RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    std::string text = window_text(hwnd);
    ButtonFace face = face_for_id(GetDlgCtrlID(hwnd));
    if (face == ButtonFace::None) {
        label(hwnd, dc, text, r, DT_CENTER, st.focused);
        return;
    }
    // Picture side is the inner height less 4, capped at 20; an inner height of 19 gives 15.
    int side = std::min(height_of(r) - 4, 20);
    SIZE text_size = gdi::prefixed_text_extent(dc, text);
    // Width needed for picture and label side by side: a 4-pixel margin, the picture, a 2-pixel
    // gap, the text and 2 pixels more.
    int beside_width = 4 + side + 2 + static_cast<int>(text_size.cx) + 2;
    int stacked_side = std::min(height_of(r) - static_cast<int>(text_size.cy) - 4, 20);
    // Example: a 60×40 inner area with 50×13 text gives side 20 and beside_width 4+20+2+50+2 = 78
    // > 60; stacked_side is min(40−13−4, 20) = 20 ≥ 12, so the label goes below.
    if (!text.empty() && beside_width > width_of(r) && stacked_side >= 12) {
        // A label too wide to stand beside the picture goes under it, as on tall buttons.
        int left = r.left + (width_of(r) - stacked_side) / 2;
        RECT box{left, r.top + 2, left + stacked_side, r.top + 2 + stacked_side};
        draw_face(dc, face, box);
        label(hwnd, dc, text, RECT{r.left + 1, box.bottom, r.right - 1, r.bottom - 1}, DT_CENTER, st.focused);
        return;
    }
    // Otherwise the picture is centred vertically 4 pixels from the left, and the label is centred
    // in the space right of it.
    int top = r.top + (height_of(r) - side) / 2;
    RECT box{r.left + 4, top, r.left + 4 + side, top + side};
    draw_face(dc, face, box);
    label(hwnd, dc, text, RECT{box.right + 2, r.top, r.right - 2, r.bottom}, DT_CENTER, st.focused);
}

void sunken(HDC dc, const RECT& r) {
    draw_edges(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

void paint_check(HWND hwnd, HDC dc, const ButtonState& st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, ctlcolor_brush(hwnd, dc, CTLCOLOR_BTN));
    int top = rc.top + (height_of(rc) - kMarkSize) / 2;
    RECT box{rc.left, top, rc.left + kMarkSize, top + kMarkSize};
    // While pressed the box shows the button face colour instead of the window colour.
    fill_rect(dc, box, st.pushed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
    sunken(dc, box);
    RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    // State 1 draws the OK face's check mark; state 2 fills a shadow-coloured square inset two
    // pixels inside the box.
    if (st.check == 1) draw_face(dc, ButtonFace::Ok, inner);
    if (st.check == 2)
        fill_rect(dc, RECT{inner.left + 2, inner.top + 2, inner.right - 2, inner.bottom - 2},
                  GetSysColor(COLOR_BTNSHADOW));
    label(hwnd, dc, window_text(hwnd), RECT{box.right + 4, rc.top, rc.right, rc.bottom}, DT_LEFT, st.focused);
}

// The toolkit's radio button is a diamond: drawn row by row, sunken edges, a dark centre when on.
void paint_radio(HWND hwnd, HDC dc, const ButtonState& st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, ctlcolor_brush(hwnd, dc, CTLCOLOR_BTN));
    int half = kMarkSize / 2;
    int cx = rc.left + half, cy = rc.top + height_of(rc) / 2;
    COLORREF face = st.pushed ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW);
    // Row width is w = half − |dy|, so with half 6 the rows grow from 1 to 13 pixels and back. The
    // left edge is shadow for dy ≤ 0 and the right edge only for dy < 0, so the upper half reads
    // dark and the lower half light: a sunken diamond.
    for (int dy = -half; dy <= half; ++dy) {
        int w = half - (dy < 0 ? -dy : dy);
        fill_rect(dc, RECT{cx - w, cy + dy, cx + w + 1, cy + dy + 1}, face);
        SetPixel(dc, cx - w, cy + dy,
                 dy <= 0 ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT));
        SetPixel(dc, cx + w, cy + dy,
                 dy < 0 ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    // Any non-zero check state fills a five-row diamond (1, 3, 5, 3, 1 pixels wide) in the window
    // text colour.
    if (st.check)
        for (int dy = -2; dy <= 2; ++dy) {
            int w = 2 - (dy < 0 ? -dy : dy);
            fill_rect(dc, RECT{cx - w, cy + dy, cx + w + 1, cy + dy + 1}, GetSysColor(COLOR_WINDOWTEXT));
        }
    // The label starts 4 pixels right of the 13-pixel mark.
    label(hwnd, dc, window_text(hwnd), RECT{rc.left + kMarkSize + 4, rc.top, rc.right, rc.bottom}, DT_LEFT,
          st.focused);
}

// A toolkit check box or radio button made with a push style still behaves as its class says.
void coerce_kind(HWND hwnd, UINT msg, LPARAM lParam, DWORD wanted) {
    // Acts only on WM_NCCREATE, before the button procedure reads the style. Both the CREATESTRUCT
    // and the stored style are rewritten so every later read agrees. Kinds other than push and
    // default push are left as given.
    if (msg != WM_NCCREATE) return;
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    DWORD k = button_kind(static_cast<DWORD>(cs->style));
    if (k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON) {
        // High style bits are kept; only the four kind bits are replaced.
        DWORD style = (static_cast<DWORD>(cs->style) & ~0x0Fu) | wanted;
        cs->style = static_cast<LONG>(style);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
    }
}

} // namespace

void paint_toolkit_button(HWND hwnd, HDC dc, const ButtonState& st) {
    // Group boxes keep the standard painting; every kind not listed, push buttons included, gets
    // the chiselled push look.
    switch (button_kind(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)))) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: paint_check(hwnd, dc, st); break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: paint_radio(hwnd, dc, st); break;
        case BS_GROUPBOX: paint_button(hwnd, dc, st); break;
        default: paint_push(hwnd, dc, st); break;
    }
}

LRESULT bor_button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return button_proc_with_look(hwnd, msg, wParam, lParam, ButtonLook::Toolkit);
}

LRESULT bor_check_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Runs before delegating so that the button procedure's WM_NCCREATE handling already sees the
    // corrected kind.
    coerce_kind(hwnd, msg, lParam, BS_CHECKBOX);
    return button_proc_with_look(hwnd, msg, wParam, lParam, ButtonLook::Toolkit);
}

LRESULT bor_radio_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    coerce_kind(hwnd, msg, lParam, BS_RADIOBUTTON);
    return button_proc_with_look(hwnd, msg, wParam, lParam, ButtonLook::Toolkit);
}

} // namespace orv::controls
