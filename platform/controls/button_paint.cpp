// How the standard buttons look: the raised 3-D push button of Windows 3.1 with its black
// outline, check boxes with a cross, round radio buttons and etched-free group frames.
#include <string>

#include "controls/button.h"
#include "controls/common.h"
#include "gdi/text_prefix.h"
#include "user/frame_draw.h"

namespace orv::controls {

namespace {

// Side of the square check or radio picture, used both to centre it vertically and to place the
// label beside it.
constexpr int kBoxSize = user::kCheckBoxSize;

// The label is one line, centred vertically in `area`, with a transparent background so the face
// or brush already painted shows through; a disabled window gets the grey text colour.
void label(HDC dc, const std::string& text, RECT area, UINT align, bool enabled) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &area, align | DT_SINGLELINE | DT_VCENTER);
}

// The rectangle the label takes when drawn in `area` with `align`.
RECT label_rect(HDC dc, const std::string& text, const RECT& area, UINT align) {
    // The rectangle is rebuilt from the measured text size. For example, an area 20 high with text
    // 12 high gives top = area.top + 4. Only DT_CENTER moves it sideways: an area 80 wide with
    // text 50 wide starts 15 pixels in, and otherwise it starts at area.left.
    SIZE sz = gdi::prefixed_text_extent(dc, text);
    RECT r = area;
    int h = height_of(area);
    r.top = area.top + (h - sz.cy) / 2;
    r.bottom = r.top + sz.cy;
    if (align & DT_CENTER) r.left = area.left + (width_of(area) - sz.cx) / 2;
    r.right = r.left + sz.cx;
    return r;
}

// The rectangle grows one pixel on every side so the dotted focus frame does not touch the glyphs.
void focus_around(HDC dc, RECT r) {
    r = RECT{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    DrawFocusRect(dc, &r);
}

void paint_push(HWND hwnd, HDC dc, const ButtonState& st, bool is_default) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    ctlcolor_brush(hwnd, dc, CTLCOLOR_BTN);
    // A default or focused button gets the extra inner black frame of draw_button_face.
    draw_button_face(dc, rc, st.pushed, is_default || st.focused);
    std::string text = window_text(hwnd);
    // The 3-pixel inset matches the outline plus two bevel rings that draw_button_face paints on
    // an unpushed button.
    RECT area{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
    // A pushed face moves the label one pixel right and down, so the text seems to sink; right and
    // bottom move too, which keeps the area's size.
    if (st.pushed) area = RECT{area.left + 1, area.top + 1, area.right + 1, area.bottom + 1};
    label(dc, text, area, DT_CENTER, IsWindowEnabled(hwnd));
    if (st.focused && !text.empty()) focus_around(dc, label_rect(dc, text, area, DT_CENTER));
}

void paint_check(HWND hwnd, HDC dc, const ButtonState& st, bool radio) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The whole client area is filled first because the picture and the transparent label are
    // drawn on top of it.
    FillRect(dc, &rc, ctlcolor_brush(hwnd, dc, CTLCOLOR_BTN));
    bool left_text = GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT;
    // The box is centred vertically: a client area 21 high with a 13-pixel box puts its top 4
    // pixels down.
    int top = rc.top + (height_of(rc) - kBoxSize) / 2;
    RECT box = left_text ? RECT{rc.right - kBoxSize, top, rc.right, top + kBoxSize}
                         : RECT{rc.left, top, rc.left + kBoxSize, top + kBoxSize};
    if (radio)
        user::radio_picture(dc, box, st.check != 0, st.pushed);
    else
        user::check_box_picture(dc, box, st.check, st.pushed);
    // The label gets the rest of the width, with a 4-pixel gap on whichever side the box is on.
    RECT area = left_text ? RECT{rc.left, rc.top, box.left - 4, rc.bottom}
                          : RECT{box.right + 4, rc.top, rc.right, rc.bottom};
    std::string text = window_text(hwnd);
    label(dc, text, area, DT_LEFT, IsWindowEnabled(hwnd));
    if (st.focused && !text.empty()) focus_around(dc, label_rect(dc, text, area, DT_LEFT));
}

void paint_group(HWND hwnd, HDC dc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH bg = ctlcolor_brush(hwnd, dc, CTLCOLOR_BTN);
    std::string text = window_text(hwnd);
    SIZE sz = gdi::prefixed_text_extent(dc, text);
    // The frame starts half a text height down, so the caption sits across its top line.
    int mid = rc.top + sz.cy / 2;
    draw_frame(dc, RECT{rc.left, mid, rc.right, rc.bottom}, GetSysColor(COLOR_WINDOWFRAME));
    if (text.empty()) return;
    // The caption cell starts 8 pixels in and is 4 pixels wider than the text; filling it with the
    // background erases the frame line under the text.
    RECT t{rc.left + 8, rc.top, rc.left + 8 + sz.cx + 4, rc.top + sz.cy};
    FillRect(dc, &t, bg);
    // Shifting the text right by 2 centres it in the 4 pixels of padding.
    t.left += 2;
    label(dc, text, t, DT_LEFT, IsWindowEnabled(hwnd));
}

} // namespace

void paint_button(HWND hwnd, HDC dc, const ButtonState& st) {
    // The kind is the low four bits of the style; BS_OWNERDRAW and any kind not listed paint
    // nothing here, and BS_USERBUTTON looks like a plain push button.
    switch (button_kind(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)))) {
        case BS_PUSHBUTTON:
        case BS_USERBUTTON: paint_push(hwnd, dc, st, false); break;
        case BS_DEFPUSHBUTTON: paint_push(hwnd, dc, st, true); break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: paint_check(hwnd, dc, st, false); break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: paint_check(hwnd, dc, st, true); break;
        case BS_GROUPBOX: paint_group(hwnd, dc); break;
        default: break;
    }
}

} // namespace orv::controls
