// Painting list boxes: plain items with the highlight colours and tab stops, or WM_DRAWITEM to
// the owner for owner-drawn lists. The owner's DC attributes may carry over between the items
// of one paint, as they did on the target.
#include <algorithm>

#include "controls/common.h"
#include "controls/listbox.h"

namespace orv::controls {

namespace {

// Draws one item that is not owner-drawn: a selected item gets a highlight fill and highlight text
// colour, and the text starts 2 px in from the left at the row's top. The text and background
// colours are put back at the end, so each item starts from the colours the DC had.
void draw_plain_item(HWND hwnd, const ListBoxState& st, HDC dc, int index, const RECT& r, bool enabled) {
    const ListItem& item = st.items[static_cast<std::size_t>(index)];
    bool selected = is_selected(hwnd, st, index);
    COLORREF old_text = GetTextColor(dc), old_bk = GetBkColor(dc);
    if (selected) {
        fill_rect(dc, r, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    }
    // This is checked after the selection, so a disabled list shows gray text even on the
    // highlight fill.
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    const char* text = item.text.c_str();
    int len = static_cast<int>(item.text.size());
    // With no stored tab stops a null array is passed, so TabbedTextOut uses its default stops,
    // and tabs are measured from the same origin as the text.
    if (list_style(hwnd) & LBS_USETABSTOPS)
        TabbedTextOut(dc, r.left + 2, r.top, text, len, static_cast<int>(st.tab_stops.size()),
                      st.tab_stops.empty() ? nullptr : st.tab_stops.data(), r.left + 2);
    else
        TextOut(dc, r.left + 2, r.top, text, len);
    SetTextColor(dc, old_text);
    SetBkColor(dc, old_bk);
}

// Fills the fields that full draws and focus draws share, and callers set itemAction. Item data,
// ODS_SELECTED and ODS_FOCUS are added only for a valid index, while ODS_DISABLED follows the
// window for any index.
DRAWITEMSTRUCT draw_item_for(HWND hwnd, const ListBoxState& st, HDC dc, int index, const RECT& r) {
    DRAWITEMSTRUCT di;
    di.CtlType = st.ctl_type;
    di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    di.itemID = static_cast<UINT>(index);
    di.hwndItem = hwnd;
    di.hDC = dc;
    di.rcItem = r;
    if (valid_index(st, index)) {
        const ListItem& item = st.items[static_cast<std::size_t>(index)];
        di.itemData = item.data;
        if (is_selected(hwnd, st, index)) di.itemState |= ODS_SELECTED;
        if (st.focused && st.caret == index) di.itemState |= ODS_FOCUS;
    }
    if (!IsWindowEnabled(hwnd)) di.itemState |= ODS_DISABLED;
    return di;
}

} // namespace

// An owner-drawn list that is empty shows its focus through item -1.
void send_focus_draw(HWND hwnd, ListBoxState& st) {
    if (!is_owner_drawn(list_style(hwnd)) || !st.redraw || !IsWindowVisible(hwnd)) return;
    // An empty list reports focus on item -1, whatever the caret holds.
    int index = st.items.empty() ? -1 : st.caret;
    RECT r;
    if (index == -1) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        // With no item, the focus row is the top strip of the client area: full client width and
        // one fixed item height.
        r = RECT{0, 0, rc.right, st.item_height};
    } else if (!item_rect(hwnd, st, index, &r)) {
        return;
    }
    HDC dc = GetDC(hwnd);
    SelectObject(dc, font_or_default(st.font));
    DRAWITEMSTRUCT di = draw_item_for(hwnd, st, dc, index, r);
    // Index -1 is sent as 0xFFFF in itemID.
    di.itemID = index == -1 ? 0xFFFF : static_cast<UINT>(index);
    di.itemAction = ODA_FOCUS;
    // The focus bit is set from st.focused at this moment, so this one call can tell the owner
    // either to draw focus or to remove it.
    di.itemState = (di.itemState & ~ODS_FOCUS) | (st.focused ? ODS_FOCUS : 0);
    SendMessage(st.notify, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    ReleaseDC(hwnd, dc);
}

void paint_list(HWND hwnd, ListBoxState& st, HDC dc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    SelectObject(dc, font_or_default(st.font));
    HBRUSH bg = ctlcolor_brush(hwnd, dc, CTLCOLOR_LISTBOX);
    FillRect(dc, &rc, bg);
    bool owner = is_owner_drawn(list_style(hwnd));
    bool enabled = IsWindowEnabled(hwnd);
    int count = static_cast<int>(st.items.size());
    for (int i = std::max(0, st.top); i < count; ++i) {
        RECT r;
        item_rect(hwnd, st, i, &r);
        // In one column the loop ends at the first item below the client. With columns, items
        // below carry on into the next column, and the loop ends once a column starts past the
        // right edge.
        if (r.top >= rc.bottom && !(list_style(hwnd) & LBS_MULTICOLUMN)) break;
        if (r.left >= rc.right) break;
        if (owner) {
            DRAWITEMSTRUCT di = draw_item_for(hwnd, st, dc, i, r);
            di.itemAction = ODA_DRAWENTIRE;
            SendMessage(st.notify, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
            // Owner-drawn items get no focus rectangle here; the owner sees ODS_FOCUS in itemState
            // instead.
            continue;
        }
        draw_plain_item(hwnd, st, dc, i, r, enabled);
        if (st.focused && i == st.caret) DrawFocusRect(dc, &r);
    }
    // An empty, focused owner-drawn list still gets a focus draw for item -1 in the top strip, as
    // send_focus_draw does.
    if (owner && count == 0 && st.focused) {
        RECT r{0, 0, rc.right, st.item_height};
        DRAWITEMSTRUCT di = draw_item_for(hwnd, st, dc, -1, r);
        di.itemID = 0xFFFF;
        di.itemAction = ODA_FOCUS;
        di.itemState |= ODS_FOCUS;
        SendMessage(st.notify, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    }
}

} // namespace orv::controls
