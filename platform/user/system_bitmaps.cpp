// The system's standard bitmaps (LoadBitmap with instance 0 and an OBM_ id), drawn by the same
// routines that paint the window furniture, so a program that draws with them matches the screen.
// Each call returns a new bitmap that the caller deletes.
#include <functional>
#include <string>

#include "core/debug.h"
#include "user/frame.h"
#include "user/frame_draw.h"
#include "user/menu_draw.h"
#include "user/system_pictures.h"
#include "win16/gdi.h"

namespace orv::user {

namespace {

// A screen-depth bitmap of the given size with `draw` run on a memory DC selecting it.
HBITMAP render(int width, int height, const std::function<void(HDC, const RECT&)>& draw) {
    HBITMAP bitmap = CreateBitmap(width, height, 1, 24, nullptr);
    HDC dc = CreateCompatibleDC(0);
    if (!bitmap || !dc) {
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
        return 0;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc, RECT{0, 0, width, height});
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// A scroll arrow as the bar shows it: the button inside its black outline.
HBITMAP scroll_arrow(ArrowDir dir, bool pressed, bool enabled) {
    return render(kScrollBar, kScrollBar, [&](HDC dc, const RECT& r) {
        frame_rect(dc, r, GetSysColor(COLOR_WINDOWFRAME));
        arrow_button(dc, RECT{1, 1, r.right - 1, r.bottom - 1}, dir, pressed, enabled);
    });
}

HBITMAP caption_box(CaptionPicture picture, bool pressed) {
    return render(kSizeBox, kSizeBox,
                  [&](HDC dc, const RECT& r) { caption_button(dc, r, picture, pressed); });
}

// Three rows (check box, radio button, three-state box) of four states: plain, checked, pushed,
// pushed and checked. The three-state row shows the grey state where the others are checked.
HBITMAP check_boxes() {
    const int cell = kCheckBoxSize;
    return render(4 * cell, 3 * cell, [&](HDC dc, const RECT& r) {
        fill(dc, r, GetSysColor(COLOR_BTNFACE));
        for (int column = 0; column < 4; ++column) {
            bool checked = column & 1, pushed = column >= 2;
            auto box = [&](int row) {
                return RECT{column * cell, row * cell, (column + 1) * cell, (row + 1) * cell};
            };
            check_box_picture(dc, box(0), checked ? 1 : 0, pushed);
            radio_picture(dc, box(1), checked, pushed);
            check_box_picture(dc, box(2), checked ? 2 : 0, pushed);
        }
    });
}

// The corner between two scroll bars of a framed window: the bar's thickness less the line the
// frame already draws.
constexpr int kScrollCorner = kScrollBar - kBorder;

// A push button's outline at its smallest, on the button face: the cut corners show the face.
HBITMAP button_corners() {
    constexpr int kSide = 5;
    return render(kSide, kSide, [](HDC dc, const RECT& r) {
        fill(dc, r, GetSysColor(COLOR_BTNFACE));
        button_outline(dc, r, GetSysColor(COLOR_WINDOWFRAME));
    });
}

HBITMAP menu_picture(bool check) {
    return render(kPopupCheckWidth, kPopupCheckWidth, [&](HDC dc, const RECT& r) {
        fill(dc, r, GetSysColor(COLOR_MENU));
        COLORREF ink = GetSysColor(COLOR_MENUTEXT);
        if (check)
            check_mark(dc, 4, r.bottom / 2, ink);
        else
            submenu_arrow(dc, r.right - 7, r.bottom / 2, ink);
    });
}

} // namespace

HBITMAP system_bitmap(WORD id) {
    switch (id) {
        case OBM_UPARROW: return scroll_arrow(ArrowDir::Up, false, true);
        case OBM_DNARROW: return scroll_arrow(ArrowDir::Down, false, true);
        case OBM_LFARROW: return scroll_arrow(ArrowDir::Left, false, true);
        case OBM_RGARROW: return scroll_arrow(ArrowDir::Right, false, true);
        case OBM_UPARROWD: return scroll_arrow(ArrowDir::Up, true, true);
        case OBM_DNARROWD: return scroll_arrow(ArrowDir::Down, true, true);
        case OBM_LFARROWD: return scroll_arrow(ArrowDir::Left, true, true);
        case OBM_RGARROWD: return scroll_arrow(ArrowDir::Right, true, true);
        case OBM_UPARROWI: return scroll_arrow(ArrowDir::Up, false, false);
        case OBM_DNARROWI: return scroll_arrow(ArrowDir::Down, false, false);
        case OBM_LFARROWI: return scroll_arrow(ArrowDir::Left, false, false);
        case OBM_RGARROWI: return scroll_arrow(ArrowDir::Right, false, false);
        case OBM_REDUCE: return caption_box(CaptionPicture::Minimize, false);
        case OBM_ZOOM: return caption_box(CaptionPicture::Maximize, false);
        case OBM_RESTORE: return caption_box(CaptionPicture::Restore, false);
        case OBM_REDUCED: return caption_box(CaptionPicture::Minimize, true);
        case OBM_ZOOMD: return caption_box(CaptionPicture::Maximize, true);
        case OBM_RESTORED: return caption_box(CaptionPicture::Restore, true);
        case OBM_CLOSE:
            return render(kSizeBox, kSizeBox, [](HDC dc, const RECT& r) { system_menu_box(dc, r); });
        case OBM_COMBO:
            return render(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CXVSCROLL),
                          [](HDC dc, const RECT& r) { arrow_button(dc, r, ArrowDir::Down, false, true); });
        case OBM_SIZE:
            return render(kScrollCorner, kScrollCorner, [](HDC dc, const RECT& r) { size_box(dc, r); });
        case OBM_BTSIZE:
            return render(kScrollCorner, kScrollCorner, [](HDC dc, const RECT& r) { scroll_corner(dc, r); });
        case OBM_BTNCORNERS: return button_corners();
        case OBM_CHECKBOXES: return check_boxes();
        case OBM_CHECK: return menu_picture(true);
        case OBM_MNARROW: return menu_picture(false);
        default: core::fixme("LoadBitmap: system bitmap " + std::to_string(id) + " is not drawn"); return 0;
    }
}

} // namespace orv::user
