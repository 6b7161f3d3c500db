// Frames, captions, caption buttons and desktop icons in the look of Windows 3.1; hit testing.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/icon.h"
#include "user/frame.h"
#include "user/frame_draw.h"
#include "user/menu_hooks.h"
#include "user/paint.h"
#include "user/scroll_bars.h"
#include "win16/gdi.h"
#include "win16/gdi_text.h"

namespace orv::user {

namespace {

void draw_caption_buttons(HDC dc, const Window& w) {
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    RECT sys = sysmenu_box_rect(w);
    if (sys.right > sys.left) {
        system_menu_box(dc, sys);
        fill(dc, RECT{sys.right, sys.top, sys.right + 1, sys.bottom}, black);
    }
    RECT mx = max_box_rect(w);
    if (mx.right > mx.left) {
        fill(dc, RECT{mx.left - 1, mx.top, mx.left, mx.bottom}, black);
        caption_button(dc, mx, w.maximized ? CaptionPicture::Restore : CaptionPicture::Maximize, false);
    }
    RECT mn = min_box_rect(w);
    if (mn.right > mn.left) {
        fill(dc, RECT{mn.left - 1, mn.top, mn.left, mn.bottom}, black);
        caption_button(dc, mn, CaptionPicture::Minimize, false);
    }
}

// The caption's black outline goes on first and its colour inside it; the buttons are drawn over
// that fill, so painting them before the fill would hide them.
void draw_caption(HDC dc, const Window& w) {
    RECT cap = caption_rect(w);
    if (cap.right <= cap.left) return;
    // Flashing inverts the caption state, so a flashed active window looks inactive and a flashed
    // inactive one looks active.
    bool active = w.active_caption != w.flashed;
    COLORREF back = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF text = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    frame_rect(dc, cap, black);
    RECT inner{cap.left + 1, cap.top + 1, cap.right - 1, cap.bottom - 1};
    fill(dc, inner, back);
    draw_caption_buttons(dc, w);
    RECT tr = inner;
    RECT sys = sysmenu_box_rect(w), mn = min_box_rect(w), mx = max_box_rect(w);
    // The title is centred between the system-menu box and the nearest caption button. The
    // minimize box is tested first, so when both buttons exist the text stops before it.
    if (sys.right > sys.left) tr.left = sys.right + 1;
    if (mn.right > mn.left)
        tr.right = mn.left - 1;
    else if (mx.right > mx.left)
        tr.right = mx.left - 1;
    // A transparent background lets the caption colour filled just above show through the text.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    DrawText(dc, w.text.c_str(), static_cast<int>(w.text.size()), &tr,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void draw_frame(HDC dc, const Window& w) {
    // Window-relative coordinates, starting at 0,0 at the frame's top-left corner.
    RECT r{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    bool active = w.active_caption != w.flashed;
    switch (frame_kind(w.style, w.exstyle)) {
        case FrameKind::None: return;
        case FrameKind::Border: frame_rect(dc, r, black); return;
        case FrameKind::Dialog: {
            // The dialog frame takes the caption colour, between black lines.
            frame_rect(dc, r, black);
            COLORREF band = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
            // The outermost and innermost rings are black and every ring between takes the band
            // colour. With a frame four pixels wide, rings 1 and 2 are coloured.
            for (int i = 1; i < kDlgFrame - 1; ++i)
                frame_rect(dc, RECT{r.left + i, r.top + i, r.right - i, r.bottom - i}, band);
            frame_rect(dc,
                       RECT{r.left + kDlgFrame - 1, r.top + kDlgFrame - 1, r.right - kDlgFrame + 1,
                            r.bottom - kDlgFrame + 1},
                       black);
            return;
        }
        case FrameKind::Sizing: {
            COLORREF band = GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
            frame_rect(dc, r, black);
            for (int i = 1; i < kFrame - 1; ++i)
                frame_rect(dc, RECT{r.left + i, r.top + i, r.right - i, r.bottom - i}, band);
            frame_rect(
                dc,
                RECT{r.left + kFrame - 1, r.top + kFrame - 1, r.right - kFrame + 1, r.bottom - kFrame + 1},
                black);
            // The notches that mark the sizing corners.
            int n = kCaption + kFrame - 1;
            // The notches sit at offset kCaption + kFrame - 1, the last pixel inside the corner
            // zone hit_test uses (kCaption + kFrame). Each marks where corner sizing gives way to
            // edge sizing. These four lines mark the left and right borders; the next four mark
            // the top and bottom.
            fill(dc, RECT{r.left, r.top + n, r.left + kFrame, r.top + n + 1}, black);
            fill(dc, RECT{r.right - kFrame, r.top + n, r.right, r.top + n + 1}, black);
            fill(dc, RECT{r.left, r.bottom - n - 1, r.left + kFrame, r.bottom - n}, black);
            fill(dc, RECT{r.right - kFrame, r.bottom - n - 1, r.right, r.bottom - n}, black);
            fill(dc, RECT{r.left + n, r.top, r.left + n + 1, r.top + kFrame}, black);
            fill(dc, RECT{r.right - n - 1, r.top, r.right - n, r.top + kFrame}, black);
            fill(dc, RECT{r.left + n, r.bottom - kFrame, r.left + n + 1, r.bottom}, black);
            fill(dc, RECT{r.right - n - 1, r.bottom - kFrame, r.right - n, r.bottom}, black);
            return;
        }
    }
}

// Half-open test: right and bottom are outside, matching how the rectangles' widths are computed.
bool inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

void paint_nonclient(HWND hwnd) {
    Window* w = window(hwnd);
    // A minimized top-level window is shown as a desktop icon by draw_desktop_icon, so there is no
    // frame to paint here.
    if (!w || !paintable(*w) || (w->minimized && is_top_level(*w))) return;
    HDC dc = make_window_dc(hwnd, false, nullptr);
    draw_frame(dc, *w);
    draw_caption(dc, *w);
    if (has_menu_bar(*w)) {
        // The menu bar is drawn by the menu code; until it is there, an empty bar.
        RECT cap = caption_rect(*w);
        int f = frame_width(frame_kind(w->style, w->exstyle));
        // The bar spans the space between the side frames below the caption, kMenuBar + 1 rows
        // tall. The extra row is the black line along its bottom.
        RECT bar{f, cap.bottom, w->rect.right - w->rect.left - f, cap.bottom + kMenuBar + 1};
        // When the menu code has installed a drawing hook it draws the bar; otherwise an empty bar
        // is filled in.
        if (menu_hooks().draw_menu_bar)
            menu_hooks().draw_menu_bar(hwnd, dc, bar);
        else {
            fill(dc, bar, GetSysColor(COLOR_MENU));
            fill(dc, RECT{bar.left, bar.bottom - 1, bar.right, bar.bottom}, GetSysColor(COLOR_WINDOWFRAME));
        }
    }
    draw_scroll_bars(dc, *w);
    DeleteDC(dc);
}

// Tests run from the outside in. A point outside the window is HTNOWHERE. Anywhere on a minimized
// window is HTCAPTION, so the whole icon drags. The client area is checked next, then the sizing
// borders, caption boxes, caption, menu bar and scroll bars. Anything left over is HTBORDER.
int hit_test(const Window& w, POINT pt) {
    RECT wr = window_rect_screen(w);
    if (!inside(wr, pt.x, pt.y)) return HTNOWHERE;
    if (w.minimized) return HTCAPTION;
    RECT cr = client_rect_screen(w);
    if (inside(cr, pt.x, pt.y)) return HTCLIENT;
    // The caption and box rectangles are in window-relative coordinates, so the point is converted
    // before the remaining tests.
    int x = pt.x - wr.left, y = pt.y - wr.top;
    int width = wr.right - wr.left, height = wr.bottom - wr.top;
    FrameKind fk = frame_kind(w.style, w.exstyle);
    // A maximized window cannot be sized, so its sizing border falls through to the caption and
    // border tests below.
    if (fk == FrameKind::Sizing && !w.maximized) {
        int f = kFrame;
        int corner = kCaption + kFrame;
        bool left = x < f, right = x >= width - f, top = y < f, bottom = y >= height - f;
        if (left || right || top || bottom) {
            bool near_top = y < corner, near_bottom = y >= height - corner;
            bool near_left = x < corner, near_right = x >= width - corner;
            // A border pixel becomes a corner when it lies within kCaption + kFrame of the
            // adjacent edge. For example, a point on the left border near the top returns
            // HTTOPLEFT, not HTLEFT.
            if ((top && near_left) || (left && near_top)) return HTTOPLEFT;
            if ((top && near_right) || (right && near_top)) return HTTOPRIGHT;
            if ((bottom && near_left) || (left && near_bottom)) return HTBOTTOMLEFT;
            if ((bottom && near_right) || (right && near_bottom)) return HTBOTTOMRIGHT;
            if (left) return HTLEFT;
            if (right) return HTRIGHT;
            if (top) return HTTOP;
            return HTBOTTOM;
        }
    }
    if (inside(sysmenu_box_rect(w), x, y)) return HTSYSMENU;
    if (inside(min_box_rect(w), x, y)) return HTMINBUTTON;
    if (inside(max_box_rect(w), x, y)) return HTMAXBUTTON;
    if (inside(caption_rect(w), x, y)) return HTCAPTION;
    RECT c{cr.left - wr.left, cr.top - wr.top, cr.right - wr.left, cr.bottom - wr.top};
    // Any remaining point above the client area and below the caption belongs to the menu bar.
    if (has_menu_bar(w) && y < c.top) return HTMENU;
    if ((w.style & WS_VSCROLL) && x >= c.right && y >= c.top && y < c.bottom) return HTVSCROLL;
    if ((w.style & WS_HSCROLL) && y >= c.bottom && x >= c.left && x < c.right) return HTHSCROLL;
    // This is the square below the vertical scroll bar and right of the horizontal one, which
    // neither scroll-bar test above claims.
    if ((w.style & WS_VSCROLL) && (w.style & WS_HSCROLL) && x >= c.right && y >= c.bottom) return HTGROWBOX;
    return HTBORDER;
}

void draw_desktop_icon(const Window& w) {
    auto& s = state();
    HDC dc = make_window_dc(s.desktop, false, nullptr);
    RECT pic = icon_rect_screen(w);
    // The class icon is drawn only when its image resolves; otherwise a plain window picture is
    // drawn, so the spot is never blank.
    const gdi::IconImage* img = w.cls ? gdi::icon_image(w.cls->icon) : nullptr;
    if (img) {
        DrawIcon(dc, pic.left, pic.top, w.cls->icon);
    } else {
        // No class icon: a small window picture, so the icon is never blank.
        fill(dc, pic, RGB(255, 255, 255));
        frame_rect(dc, pic, RGB(0, 0, 0));
        fill(dc, RECT{pic.left + 1, pic.top + 1, pic.right - 1, pic.top + 8},
             GetSysColor(COLOR_ACTIVECAPTION));
        fill(dc, RECT{pic.left + 1, pic.top + 8, pic.right - 1, pic.top + 9}, RGB(0, 0, 0));
    }
    RECT title = icon_title_rect_screen(w);
    bool active = s.active == w.hwnd;
    SetBkMode(dc, active ? OPAQUE : TRANSPARENT);
    SetBkColor(dc, GetSysColor(COLOR_ACTIVECAPTION));
    SetTextColor(dc, active ? GetSysColor(COLOR_CAPTIONTEXT) : RGB(0, 0, 0));
    // The title is measured on a copy so the wrapped height is known without drawing.
    RECT measure = title;
    DrawText(dc, w.text.c_str(), static_cast<int>(w.text.size()), &measure,
             DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    int tw = measure.right - measure.left;
    int cx = (title.left + title.right) / 2;
    // The highlight is the measured text width plus one pixel each side, centred in the title area
    // and no taller than it. For example, a title area running from 100 to 180 gives cx = 140;
    // with tw = 31 the highlight runs from 124 to 157, which is 33 pixels wide.
    RECT tr{cx - tw / 2 - 1, title.top, cx + (tw + 1) / 2 + 1, std::min(title.bottom, measure.bottom)};
    // Only the active icon's title gets the caption-coloured highlight; inactive titles are black
    // text drawn transparently over the desktop.
    if (active) fill(dc, tr, GetSysColor(COLOR_ACTIVECAPTION));
    DrawText(dc, w.text.c_str(), static_cast<int>(w.text.size()), &tr,
             DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    DeleteDC(dc);
}

} // namespace orv::user
