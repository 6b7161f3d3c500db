// List box geometry (rows, columns, item rectangles, the top index), scroll bars and painting.
#include <algorithm>

#include "controls/common.h"
#include "controls/listbox.h"
#include "user/scroll_bars.h"

namespace orv::controls {

namespace {

RECT client_of(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc;
}

bool multicolumn(HWND hwnd) {
    return list_style(hwnd) & LBS_MULTICOLUMN;
}
bool variable(HWND hwnd) {
    return list_style(hwnd) & LBS_OWNERDRAWVARIABLE;
}
int count_of(const ListBoxState& st) {
    return static_cast<int>(st.items.size());
}

// A column width of zero or less means half the client width, at least 1: a 150 px client gives
// 75.
int column_width_of(HWND hwnd, const ListBoxState& st) {
    return st.column_width > 0 ? st.column_width : std::max(1, width_of(client_of(hwnd)) / 2);
}

// The largest top index that still fills the list.
int max_top(HWND hwnd, const ListBoxState& st) {
    int count = count_of(st);
    if (count == 0) return 0;
    if (multicolumn(hwnd)) {
        int rows = rows_per_column(hwnd, st);
        // With columns this is the first item of the last column: 12 items in columns of 5 give
        // (11 / 5) * 5 = 10.
        return ((count - 1) / rows) * rows;
    }
    int h = height_of(client_of(hwnd)), used = 0, i = count;
    // Walks back from the end while whole items still fit: 10 items of 16 px in a 50 px client fit
    // three, so i ends at 7.
    while (i > 0 && used + item_height_of(st, i - 1) <= h)
        used += item_height_of(st, --i);
    // If even the last item is taller than the client, i stays at count and the minimum gives
    // count - 1.
    return std::min(i, count - 1);
}

} // namespace

int item_height_of(const ListBoxState& st, int index) {
    // A measured positive height wins; otherwise the fixed item height is used, never below 1.
    if (valid_index(st, index) && st.items[static_cast<std::size_t>(index)].height > 0)
        return st.items[static_cast<std::size_t>(index)].height;
    return std::max(1, st.item_height);
}

int rows_per_column(HWND hwnd, const ListBoxState& st) {
    // Rows come from the fixed item height only: a 100 px client with 16 px items has 6 rows.
    return std::max(1, height_of(client_of(hwnd)) / std::max(1, st.item_height));
}

// Items that fit whole from the top index down (at least one).
int visible_rows(HWND hwnd, const ListBoxState& st) {
    if (!variable(hwnd)) return rows_per_column(hwnd, st);
    // With variable heights, item heights are added from the top index until the next one would
    // overflow the client.
    int h = height_of(client_of(hwnd)), used = 0, n = 0;
    for (int i = st.top; i < count_of(st); ++i) {
        used += item_height_of(st, i);
        if (used > h) break;
        ++n;
    }
    return std::max(1, n);
}

bool item_rect(HWND hwnd, const ListBoxState& st, int index, RECT* out) {
    if (!valid_index(st, index) || !out) return false;
    RECT rc = client_of(hwnd);
    if (multicolumn(hwnd)) {
        int rows = rows_per_column(hwnd, st), cw = column_width_of(hwnd, st);
        int rel = index - st.top;
        // Rounds toward minus infinity, so items before the top fall in columns to the left: rows
        // 5, top 10 and index 7 give rel -3, col -1 and row 2.
        int col = rel >= 0 ? rel / rows : -((-rel + rows - 1) / rows);
        int row = rel - col * rows;
        *out = RECT{col * cw, row * st.item_height, (col + 1) * cw, (row + 1) * st.item_height};
        return true;
    }
    int y = 0;
    if (index >= st.top)
        for (int i = st.top; i < index; ++i)
            y += item_height_of(st, i);
    else
        for (int i = index; i < st.top; ++i)
            y -= item_height_of(st, i);
    // Single-column rows span the wider of the client and the horizontal extent, shifted left by
    // the horizontal scroll position.
    int w = std::max(width_of(rc), st.horizontal_extent);
    *out = RECT{-st.horizontal_pos, y, w - st.horizontal_pos, y + item_height_of(st, index)};
    return true;
}

int item_from_point(HWND hwnd, const ListBoxState& st, int x, int y) {
    RECT rc = client_of(hwnd);
    if (y < 0 || x < 0 || y >= rc.bottom || x >= rc.right) return -1;
    if (multicolumn(hwnd)) {
        int rows = rows_per_column(hwnd, st);
        int row = y / std::max(1, st.item_height);
        // A point in the partial row below the last whole row hits no item.
        if (row >= rows) return -1;
        int index = st.top + (x / column_width_of(hwnd, st)) * rows + row;
        return valid_index(st, index) ? index : -1;
    }
    int top = 0;
    for (int i = st.top; i < count_of(st); ++i) {
        int h = item_height_of(st, i);
        if (y < top + h) return i;
        top += h;
    }
    return -1;
}

void set_top(HWND hwnd, ListBoxState& st, int top) {
    // The top is clamped to 0..max_top and, with columns, moved back to a column's first item.
    // Scroll bars and repainting happen only when the top actually changes.
    top = std::clamp(top, 0, max_top(hwnd, st));
    if (multicolumn(hwnd)) top -= top % rows_per_column(hwnd, st);
    if (top == st.top) return;
    st.top = top;
    update_scroll_bars(hwnd, st);
    invalidate_list(hwnd, st);
}

void ensure_visible(HWND hwnd, ListBoxState& st, int index) {
    if (!valid_index(st, index)) return;
    if (multicolumn(hwnd)) {
        int rows = rows_per_column(hwnd, st);
        int cols = std::max(1, width_of(client_of(hwnd)) / column_width_of(hwnd, st));
        // An index before the top scrolls to that index's column. An index past the last whole
        // column makes its column the last one shown: rows 5, cols 2, top 0 and index 12 give (2 -
        // 2 + 1) * 5 = 5.
        if (index < st.top)
            set_top(hwnd, st, index - index % rows);
        else if (index >= st.top + cols * rows)
            set_top(hwnd, st, (index / rows - cols + 1) * rows);
        return;
    }
    if (index < st.top) {
        set_top(hwnd, st, index);
        return;
    }
    int h = height_of(client_of(hwnd));
    int top = st.top, used = 0;
    for (int i = top; i <= index; ++i)
        used += item_height_of(st, i);
    // Items are dropped from the top until the run down to index fits. The index itself stays at
    // the top even if it alone is taller than the client.
    while (used > h && top < index)
        used -= item_height_of(st, top++);
    set_top(hwnd, st, top);
}

// With redraw off the change is only recorded, and set_redraw shows it later.
void invalidate_list(HWND hwnd, const ListBoxState& st) {
    if (st.redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    else
        st.changed_unseen = true;
}

// An index with no rectangle, such as -1, invalidates nothing while redraw is on.
void invalidate_item(HWND hwnd, const ListBoxState& st, int index) {
    RECT r;
    if (!st.redraw)
        st.changed_unseen = true;
    else if (item_rect(hwnd, st, index, &r))
        InvalidateRect(hwnd, &r, TRUE);
}

void set_redraw(HWND hwnd, ListBoxState& st, bool on) {
    st.redraw = on;
    // Turning redraw on shows any recorded change with fresh scroll bars and a full repaint;
    // turning it off only stores the flag.
    if (!on || !st.changed_unseen) return;
    st.changed_unseen = false;
    update_scroll_bars(hwnd, st);
    invalidate_list(hwnd, st);
}

void fit_integral_height(HWND hwnd, const ListBoxState& st) {
    if (list_style(hwnd) & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) return;
    int h = height_of(client_of(hwnd)), item = std::max(1, st.item_height);
    // The leftover part of a row is cut from the window height: 100 px with 16 px items leaves 4,
    // so the window shrinks by 4.
    int part = h % item;
    if (part == 0 || h < item) return; // a list lower than one item keeps its size
    RECT wr;
    GetWindowRect(hwnd, &wr);
    SetWindowPos(hwnd, 0, 0, 0, width_of(wr), height_of(wr) - part,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void update_scroll_bars(HWND hwnd, const ListBoxState& st) {
    if (!st.redraw) {
        st.changed_unseen = true;
        return;
    }
    DWORD style = list_style(hwnd);
    bool disable_no_scroll = style & LBS_DISABLENOSCROLL;
    if (st.has_vscroll) {
        // Multicolumn lists scroll sideways, so their vertical range is 0. When there is nothing
        // to scroll, LBS_DISABLENOSCROLL gives a range of 0..1 instead of 0..0.
        int top_max = multicolumn(hwnd) ? 0 : max_top(hwnd, st);
        int hi = top_max > 0 ? top_max : (disable_no_scroll ? 1 : 0);
        SetScrollRange(hwnd, SB_VERT, 0, hi, FALSE);
        SetScrollPos(hwnd, SB_VERT, st.top, FALSE);
    }
    if (st.has_hscroll) {
        int hi = 0, pos = 0;
        if (multicolumn(hwnd)) {
            int rows = rows_per_column(hwnd, st);
            int cols = std::max(1, width_of(client_of(hwnd)) / column_width_of(hwnd, st));
            // The horizontal range of a multicolumn list counts columns: 12 items in rows of 5
            // make 3 columns, and with 2 shown the range is 0..1.
            int total = (count_of(st) + rows - 1) / rows;
            hi = std::max(0, total - cols);
            pos = st.top / rows;
        } else {
            hi = std::max(0, st.horizontal_extent - width_of(client_of(hwnd)));
            pos = st.horizontal_pos;
        }
        SetScrollRange(hwnd, SB_HORZ, 0, hi, FALSE);
        SetScrollPos(hwnd, SB_HORZ, pos, FALSE);
    }
    // The list repaints after every change: its bars come along with the frame then, which keeps
    // filling a long list cheap.
    if (st.has_vscroll || st.has_hscroll) user::redraw_scroll_bars_later(hwnd);
}

void measure_fixed_height(HWND hwnd, ListBoxState& st) {
    // The font height is the default. Only LBS_OWNERDRAWFIXED lists ask the owner, once, as item
    // 0, and an answer of 0 keeps the font height.
    st.item_height = font_height(st.font);
    if (!(list_style(hwnd) & LBS_OWNERDRAWFIXED)) return;
    MEASUREITEMSTRUCT mi;
    mi.CtlType = st.ctl_type;
    mi.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    mi.itemID = 0;
    mi.itemWidth = static_cast<UINT>(width_of(client_of(hwnd)));
    mi.itemHeight = static_cast<UINT>(st.item_height);
    SendMessage(st.notify, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    if (mi.itemHeight > 0) st.item_height = static_cast<int>(mi.itemHeight);
}

int measure_item(HWND hwnd, ListBoxState& st, int index) {
    // The index is not checked, so the caller must pass a valid one.
    auto& item = st.items[static_cast<std::size_t>(index)];
    MEASUREITEMSTRUCT mi;
    mi.CtlType = st.ctl_type;
    mi.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    mi.itemID = static_cast<UINT>(index);
    mi.itemWidth = static_cast<UINT>(width_of(client_of(hwnd)));
    mi.itemHeight = static_cast<UINT>(st.item_height);
    // Lists that keep strings pass a pointer to the item's text as itemData; others pass the
    // stored data.
    mi.itemData = has_strings(list_style(hwnd)) ? reinterpret_cast<ITEMDATA>(item.text.c_str()) : item.data;
    SendMessage(st.notify, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    item.height = std::max(1, static_cast<int>(mi.itemHeight));
    return item.height;
}

LRESULT on_scroll(HWND hwnd, ListBoxState& st, bool vertical, WPARAM code, int pos) {
    bool columns = multicolumn(hwnd);
    // In multicolumn lists both bars scroll by whole columns: a line is one column of rows and a
    // page is every column shown.
    if (vertical || columns) {
        int step = columns ? rows_per_column(hwnd, st) : 1;
        int page = columns ? step * std::max(1, width_of(client_of(hwnd)) / column_width_of(hwnd, st))
                           : std::max(1, visible_rows(hwnd, st) - 1);
        int top = st.top;
        switch (code) {
            case SB_LINEUP: top -= step; break;
            case SB_LINEDOWN: top += step; break;
            case SB_PAGEUP: top -= page; break;
            case SB_PAGEDOWN: top += page; break;
            case SB_THUMBPOSITION:
            // A column thumb position becomes an item index when it is multiplied by the rows per
            // column.
            case SB_THUMBTRACK: top = columns ? pos * step : pos; break;
            case SB_TOP: top = 0; break;
            case SB_BOTTOM: top = count_of(st); break;
            default: return 0;
        }
        set_top(hwnd, st, top);
        return 0;
    }
    // Horizontal lines move by the font's average character width, and the result is clamped to 0
    // through the extent minus the client width.
    int avg = std::max(1, font_width(st.font));
    int limit = std::max(0, st.horizontal_extent - width_of(client_of(hwnd)));
    int x = st.horizontal_pos;
    switch (code) {
        case SB_LINELEFT: x -= avg; break;
        case SB_LINERIGHT: x += avg; break;
        case SB_PAGELEFT: x -= width_of(client_of(hwnd)); break;
        case SB_PAGERIGHT: x += width_of(client_of(hwnd)); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: x = pos; break;
        case SB_LEFT: x = 0; break;
        case SB_RIGHT: x = limit; break;
        default: return 0;
    }
    x = std::clamp(x, 0, limit);
    if (x != st.horizontal_pos) {
        st.horizontal_pos = x;
        update_scroll_bars(hwnd, st);
        invalidate_list(hwnd, st);
    }
    return 0;
}

} // namespace orv::controls
