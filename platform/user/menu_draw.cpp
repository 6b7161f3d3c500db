// Menu bars and popups drawn in the system font: grey or white surface, "&" mnemonics underlined,
// greyed items in the grey text colour, the selected item in the highlight colours.
#include "user/menu_draw.h"

#include <algorithm>

#include "gdi/font_object.h"
#include "gdi/text_prefix.h"
#include "user/frame.h"
#include "user/frame_draw.h"

namespace orv::user {

namespace {

// A memory DC with the menu font, for measuring.
struct MeasureDc {
    // The member initialiser runs before the constructor body, so the DC exists when the font is
    // selected into it.
    HDC dc = CreateCompatibleDC(0);
    MeasureDc() { SelectObject(dc, gdi::system_font()); }
    ~MeasureDc() { DeleteDC(dc); }
    // A copy would delete the same DC twice.
    MeasureDc(const MeasureDc&) = delete;
    MeasureDc& operator=(const MeasureDc&) = delete;
};

// Splits at the first tab only: "&Close\tAlt+F4" gives "&Close" and "Alt+F4".
std::pair<std::string, std::string> split_tab(const std::string& text) {
    auto tab = text.find('\t');
    if (tab == std::string::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

int text_width(HDC dc, const std::string& s) {
    SIZE sz{};
    GetTextExtentPoint(dc, s.c_str(), static_cast<int>(s.size()), &sz);
    return sz.cx;
}

// Greyed wins over highlight, so a selected greyed item keeps grey text on the highlight fill.
// MF_DISABLED alone draws in normal colours.
void set_item_colours(HDC dc, const MenuItem& it) {
    bool hilite = (it.flags & MF_HILITE) != 0;
    SetBkMode(dc, TRANSPARENT);
    if (it.flags & MF_GRAYED)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    else
        SetTextColor(dc, GetSysColor(hilite ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
}

} // namespace

// Uses the window's own coordinates, sized from its width. The bar sits under the caption, or at
// the frame's inner edge when there is no caption. The extra pixel is the dividing line that
// draw_menu_bar paints.
RECT menu_bar_rect(const Window& w) {
    if (!has_menu_bar(w)) return RECT{};
    RECT cap = caption_rect(w);
    int f = frame_width(frame_kind(w.style, w.exstyle));
    int top = cap.bottom > cap.top ? cap.bottom : f;
    return RECT{f, top, w.rect.right - w.rect.left - f, top + kMenuBar + 1};
}

void layout_menu_bar(Menu& menu, const RECT& bar) {
    MeasureDc m;
    int x = bar.left;
    // help stays at items.size() until the first MF_HELP item; later MF_HELP items do not move it.
    std::size_t help = menu.items.size();
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& it = menu.items[i];
        if ((it.flags & MF_HELP) && help == menu.items.size()) help = i;
        int w = gdi::prefixed_text_extent(m.dc, it.text).cx + 2 * kMenuItemPad;
        // Item rects stop one pixel above the bar's bottom, so a highlight fill leaves the
        // dividing line visible.
        it.rect = RECT{x, bar.top, x + w, bar.bottom - 1};
        x += w;
    }
    // The help item and those after it go to the right end of the bar.
    if (help < menu.items.size()) {
        // For example, with bar.right 300 and items ending at x 220, every item from the help item
        // on moves 80 to the right. When the items already overflow, shift is not positive and
        // nothing moves.
        int shift = bar.right - x;
        if (shift > 0)
            for (std::size_t i = help; i < menu.items.size(); ++i) {
                menu.items[i].rect.left += shift;
                menu.items[i].rect.right += shift;
            }
    }
}

// The bar is laid out again on every draw, so item rects follow text and width changes. With no
// menu, the empty bar and its line are still painted.
void draw_menu_bar(HWND hwnd, HDC dc, const RECT& bar) {
    Window* w = window(hwnd);
    Menu* menu = w ? menu_object(w->menu) : nullptr;
    fill(dc, bar, GetSysColor(COLOR_MENU));
    fill(dc, RECT{bar.left, bar.bottom - 1, bar.right, bar.bottom}, GetSysColor(COLOR_WINDOWFRAME));
    if (!menu) return;
    layout_menu_bar(*menu, bar);
    HGDIOBJ old = SelectObject(dc, gdi::system_font());
    for (const MenuItem& it : menu->items) {
        if (it.flags & MF_HILITE) fill(dc, it.rect, GetSysColor(COLOR_HIGHLIGHT));
        set_item_colours(dc, it);
        int th = gdi::prefixed_text_extent(dc, it.text).cy;
        gdi::draw_prefixed_text(dc, it.rect.left + kMenuItemPad,
                                it.rect.top + (it.rect.bottom - it.rect.top - th) / 2, it.text);
    }
    SelectObject(dc, old);
}

// Width is the check column on each side plus the widest label, plus the widest accelerator and
// two paddings when any item has one, so labels and accelerators line up in columns. Separators
// take kSeparatorHeight and other items the font height plus 4. Item rects start at 0, and the
// returned size adds one pixel of border on each side.
SIZE layout_popup(Menu& menu) {
    MeasureDc m;
    int label = 0, accel = 0;
    TEXTMETRIC tm{};
    GetTextMetrics(m.dc, &tm);
    int line = tm.tmHeight + 4;
    for (const MenuItem& it : menu.items) {
        auto [l, a] = split_tab(it.text);
        label = std::max(label, gdi::prefixed_text_extent(m.dc, l).cx);
        if (!a.empty()) accel = std::max(accel, text_width(m.dc, a));
    }
    int width = kPopupCheckWidth + label + (accel ? 2 * kMenuItemPad + accel : 0) + kPopupCheckWidth;
    int y = 0;
    for (MenuItem& it : menu.items) {
        int h = it.is_separator() ? kSeparatorHeight : line;
        it.rect = RECT{0, y, width, y + h};
        y += h;
    }
    return SIZE{width + 2, y + 2}; // one-pixel border
}

void draw_popup(HDC dc, Menu& menu, const RECT& client) {
    fill(dc, client, GetSysColor(COLOR_MENU));
    HGDIOBJ old = SelectObject(dc, gdi::system_font());
    for (const MenuItem& it : menu.items) {
        const RECT& r = it.rect;
        if (it.is_separator()) {
            int y = (r.top + r.bottom) / 2;
            fill(dc, RECT{r.left, y, r.right, y + 1}, GetSysColor(COLOR_MENUTEXT));
            continue;
        }
        if (it.flags & MF_HILITE) fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
        set_item_colours(dc, it);
        // The check mark and the arrow use the colour just chosen, so they grey and highlight
        // along with the label.
        COLORREF ink = GetTextColor(dc);
        auto [l, a] = split_tab(it.text);
        // An empty label is measured as "X" so the row still centres at the font's height.
        int th = gdi::prefixed_text_extent(dc, l.empty() ? std::string("X") : l).cy;
        int ty = r.top + (r.bottom - r.top - th) / 2;
        gdi::draw_prefixed_text(dc, r.left + kPopupCheckWidth, ty, l);
        if (!a.empty()) {
            int aw = text_width(dc, a);
            // The accelerator is right-aligned against the right check column.
            TextOut(dc, r.right - kPopupCheckWidth - aw, ty, a.c_str(), static_cast<int>(a.size()));
        }
        if (it.flags & MF_CHECKED) {
            // A check mark of two strokes in the left column.
            check_mark(dc, r.left + 4, (r.top + r.bottom) / 2, ink);
        }
        if (it.is_popup()) {
            // The submenu arrow.
            submenu_arrow(dc, r.right - 7, (r.top + r.bottom) / 2, ink);
        }
    }
    // The caller's font is restored, leaving the DC as it was passed in.
    SelectObject(dc, old);
}

} // namespace orv::user
