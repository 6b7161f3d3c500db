/*
 * Shared helpers for the control procedures: sending notifications and WM_CTLCOLOR requests to the
 * parent, reading window text, and drawing rectangles, edges, frames and the push-button face.
 * Each drawn line is a one-pixel fill_rect, which creates and deletes a solid brush per call, so
 * no pen or brush needs to be selected into the DC.
 */
#include "controls/common.h"

#include <vector>

#include "gdi/font_object.h"

namespace orv::controls {

void notify_parent(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    // The control id goes in wParam, with the control's handle in the low word and the code in the
    // high word of lParam.
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd, code));
}

HBRUSH ctlcolor_brush(HWND hwnd, HDC dc, WORD type) {
    HWND parent = GetParent(hwnd);
    LPARAM lp = MAKELPARAM(hwnd, type);
    LRESULT r = parent ? SendMessage(parent, WM_CTLCOLOR, static_cast<WPARAM>(dc), lp)
                       : DefWindowProc(hwnd, WM_CTLCOLOR, static_cast<WPARAM>(dc), lp);
    // A parent answering 0 falls back to DefWindowProc's brush, so a parent that ignores the
    // message still yields a brush.
    if (!r) r = DefWindowProc(hwnd, WM_CTLCOLOR, static_cast<WPARAM>(dc), lp);
    return static_cast<HBRUSH>(r);
}

std::string window_text(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    // The buffer has room for n characters plus the terminator; the string ends at the first NUL.
    std::vector<char> buf(static_cast<std::size_t>(n) + 1, '\0');
    GetWindowText(hwnd, buf.data(), n + 1);
    return std::string(buf.data());
}

HFONT font_or_default(HFONT font) {
    return font ? font : gdi::system_font();
}

void fill_rect(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Light goes on the top and left, dark on the bottom and right. Dark is drawn last and the light
// top stops one pixel short, so the bottom-right corners are dark.
void draw_edges(HDC dc, const RECT& r, COLORREF light, COLORREF dark) {
    fill_rect(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
    fill_rect(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
    fill_rect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    fill_rect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}

void draw_frame(HDC dc, const RECT& r, COLORREF colour) {
    draw_edges(dc, r, colour, colour);
}

void draw_button_face(HDC dc, RECT r, bool pushed, bool is_default) {
    COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    fill_rect(dc, r, GetSysColor(COLOR_BTNFACE));
    // The outline has cut corners, as the 3.1 buttons had.
    fill_rect(dc, RECT{r.left + 1, r.top, r.right - 1, r.top + 1}, frame);
    fill_rect(dc, RECT{r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, frame);
    fill_rect(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, frame);
    fill_rect(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, frame);
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    // A default button gets a second, inner black frame, so its bevel starts 4 pixels in instead
    // of 3.
    if (is_default) {
        draw_frame(dc, r, frame);
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    COLORREF hi = GetSysColor(COLOR_BTNHIGHLIGHT), sh = GetSysColor(COLOR_BTNSHADOW);
    // A pushed face shows only a one-pixel shadow along its top and left, with no highlight.
    if (pushed) {
        fill_rect(dc, RECT{r.left, r.top, r.right, r.top + 1}, sh);
        fill_rect(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, sh);
        return;
    }
    // An unpushed face gets two nested rings of highlight and shadow, which brings the inner edge
    // 3 pixels from the outside on a normal button.
    for (int i = 0; i < 2; ++i) {
        draw_edges(dc, r, hi, sh);
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
}

int font_height(HFONT font) {
    return gdi::average_char_size(font_or_default(font)).cy;
}

int font_width(HFONT font) {
    return gdi::average_char_size(font_or_default(font)).cx;
}

} // namespace orv::controls
