// The "ListBox" class: its window procedure unpacks the messages and calls the handlers of the
// model, selection, view and input files.
#include "controls/listbox.h"
#include "controls/common.h"
#include "controls/procs.h"

namespace orv::controls {

namespace {

// Read as signed 16 bits, so -1 in wParam stays -1.
int index_arg(WPARAM wParam) {
    return static_cast<INT16>(wParam);
}

LRESULT on_create(HWND hwnd, ListBoxState& st, const CREATESTRUCT* cs) {
    DWORD style = static_cast<DWORD>(cs->style);
    // Notifications go to the parent until set_list_notify_target points them elsewhere. The bar
    // styles are read once here.
    st.notify = cs->hwndParent;
    st.has_vscroll = style & WS_VSCROLL;
    st.has_hscroll = style & WS_HSCROLL;
    st.redraw = !(style & LBS_NOREDRAW);
    // Owner-drawn lists without strings must sort through the owner; plain lists always have
    // strings, so the bit is made explicit.
    if (!(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style | LBS_HASSTRINGS));
    // The item height is measured before the bars are set, and the window is fitted to whole items
    // last.
    measure_fixed_height(hwnd, st);
    update_scroll_bars(hwnd, st);
    fit_integral_height(hwnd, st);
    return 0;
}

LRESULT on_paint(HWND hwnd, ListBoxState& st) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // With redraw off, BeginPaint and EndPaint still validate the area, but nothing is drawn.
    if (st.redraw) paint_list(hwnd, st, dc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT on_focus(HWND hwnd, ListBoxState& st, bool gained) {
    st.focused = gained;
    // On the first focus of a non-empty list the caret starts on the current selection, or on item
    // 0.
    if (st.caret < 0 && gained && !st.items.empty()) st.caret = st.cur_sel >= 0 ? st.cur_sel : 0;
    // An owner-drawn list tells its owner of the focus change; any other list repaints the caret's
    // item.
    if (is_owner_drawn(list_style(hwnd)))
        send_focus_draw(hwnd, st);
    else
        invalidate_item(hwnd, st, st.caret);
    // Losing the focus mid-drag ends the drag as a button release would.
    if (!gained && st.tracking) list_mouse_up(hwnd, st);
    list_notify(hwnd, st, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
}

// Turned on again after changes, the list updates its bars and invalidates itself once: a fill
// between WM_SETREDRAW FALSE and TRUE repaints once.
LRESULT on_set_redraw(HWND hwnd, ListBoxState& st, WPARAM on) {
    // The window's own redraw flag is set first, then the list's.
    DefWindowProc(hwnd, WM_SETREDRAW, on, 0);
    set_redraw(hwnd, st, on != 0);
    return 0;
}

LRESULT set_item_height(HWND hwnd, ListBoxState& st, int index, int height) {
    // Heights run from 1 to 255. A variable owner-drawn list needs a valid index and sets that
    // item's height; any other list ignores the index and sets one height for all.
    if (height <= 0 || height > 255) return LB_ERR;
    if (list_style(hwnd) & LBS_OWNERDRAWVARIABLE) {
        if (!valid_index(st, index)) return LB_ERR;
        st.items[static_cast<std::size_t>(index)].height = height;
    } else {
        st.item_height = height;
    }
    // The current top is passed to set_top again after the height change, before the bars and the
    // repaint.
    set_top(hwnd, st, st.top);
    update_scroll_bars(hwnd, st);
    invalidate_list(hwnd, st);
    return 0;
}

// Tab stops come in dialog units (a quarter of the average character width); none means a stop
// every 32 units, one means a stop at each multiple of it.
LRESULT set_tab_stops(HWND hwnd, ListBoxState& st, int count, const int* stops) {
    // Lists without LBS_USETABSTOPS take no tab stops and answer FALSE.
    if (!(list_style(hwnd) & LBS_USETABSTOPS)) return FALSE;
    int avg = font_width(st.font);
    st.tab_stops.clear();
    if (count <= 0 || !stops) {
        // Dialog units become pixels with the font in use now: with an average width of 8 the
        // default stop is 32*8/4 = 64 pixels, and stops given as 10 and 20 become 20 and 40. A
        // later WM_SETFONT does not recompute them.
        st.tab_stops.push_back(32 * avg / 4);
    } else {
        for (int i = 0; i < count; ++i)
            st.tab_stops.push_back(stops[i] * avg / 4);
    }
    invalidate_list(hwnd, st);
    return TRUE;
}

LRESULT select_string(HWND hwnd, ListBoxState& st, int start, LPARAM text) {
    // Searches by prefix from start. A multiple-selection list adds the match to its selection and
    // scrolls it into view; a single-selection list makes it the current selection.
    LRESULT i = list_find(hwnd, st, start, text, false);
    if (i == LB_ERR) return LB_ERR;
    if (is_multiple(list_style(hwnd))) {
        list_set_sel(hwnd, st, true, static_cast<int>(i));
        ensure_visible(hwnd, st, static_cast<int>(i));
    } else {
        list_set_cur_sel(hwnd, st, static_cast<int>(i));
    }
    return i;
}

LRESULT set_caret_index(HWND hwnd, ListBoxState& st, int index, bool partial_ok) {
    if (!valid_index(st, index)) return LB_ERR;
    set_caret(hwnd, st, index);
    // A nonzero lParam accepts a partly visible caret item, so the list does not scroll.
    if (!partial_ok) ensure_visible(hwnd, st, index);
    return 0;
}

LRESULT set_horizontal_extent(HWND hwnd, ListBoxState& st, int extent) {
    // A negative extent counts as 0.
    st.horizontal_extent = extent < 0 ? 0 : extent;
    update_scroll_bars(hwnd, st);
    invalidate_list(hwnd, st);
    return 0;
}

LRESULT get_item_rect(HWND hwnd, const ListBoxState& st, int index, RECT* out) {
    // 1 when the item has a rectangle, else LB_ERR.
    return item_rect(hwnd, st, index, out) ? 1 : LB_ERR;
}

// The messages that read or change the items and the selection.
LRESULT list_message(HWND hwnd, ListBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    int index = index_arg(wParam);
    switch (msg) {
        case LB_ADDSTRING: return list_add(hwnd, st, lParam);
        case LB_INSERTSTRING: return list_insert(hwnd, st, index, lParam);
        case LB_DELETESTRING: return list_delete(hwnd, st, index);
        case LB_RESETCONTENT: list_reset(hwnd, st); return 0;
        case LB_GETCOUNT: return static_cast<LRESULT>(st.items.size());
        case LB_GETTEXT: return list_get_text(hwnd, st, index, reinterpret_cast<LPSTR>(lParam));
        case LB_GETTEXTLEN: return list_text_length(hwnd, st, index);
        // The item index of LB_SETSEL comes in lParam's low word; wParam says select or deselect.
        case LB_SETSEL: return list_set_sel(hwnd, st, wParam != 0, static_cast<INT16>(LOWORD(lParam)));
        case LB_GETSEL:
            if (!valid_index(st, index)) return LB_ERR;
            return is_selected(hwnd, st, index) ? 1 : 0;
        case LB_GETSELCOUNT: return list_sel_count(hwnd, st);
        case LB_GETSELITEMS: return list_sel_items(hwnd, st, index, reinterpret_cast<int*>(lParam));
        case LB_SETCURSEL: return list_set_cur_sel(hwnd, st, index);
        // A multiple-selection list answers with its caret item.
        case LB_GETCURSEL: return is_multiple(list_style(hwnd)) ? st.caret : st.cur_sel;
        case LB_SELECTSTRING: return select_string(hwnd, st, index, lParam);
        case LB_FINDSTRING: return list_find(hwnd, st, index, lParam, false);
        case LB_FINDSTRINGEXACT: return list_find(hwnd, st, index, lParam, true);
        case LB_SETTOPINDEX:
            // Only an existing index becomes the top; any other gives LB_ERR.
            if (!valid_index(st, index)) return LB_ERR;
            set_top(hwnd, st, index);
            return 0;
        case LB_GETTOPINDEX: return st.top;
        case LB_GETITEMDATA:
            if (!valid_index(st, index)) return LB_ERR;
            return st.items[static_cast<std::size_t>(index)].data;
        case LB_SETITEMDATA:
            if (!valid_index(st, index)) return LB_ERR;
            st.items[static_cast<std::size_t>(index)].data = lParam;
            return 0;
        case LB_GETITEMRECT: return get_item_rect(hwnd, st, index, reinterpret_cast<RECT*>(lParam));
        case LB_SETITEMHEIGHT: return set_item_height(hwnd, st, index, static_cast<INT16>(LOWORD(lParam)));
        case LB_GETITEMHEIGHT:
            // Only a variable owner-drawn list keeps heights per item; -1 asks for the common
            // height.
            return item_height_of(st, (list_style(hwnd) & LBS_OWNERDRAWVARIABLE) ? index : -1);
        case LB_SELITEMRANGE:
            return list_sel_range(hwnd, st, wParam != 0, static_cast<INT16>(LOWORD(lParam)),
                                  static_cast<INT16>(HIWORD(lParam)));
        case LB_SETCARETINDEX: return set_caret_index(hwnd, st, index, lParam != 0);
        case LB_GETCARETINDEX: return st.caret;
        case LB_SETANCHORINDEX:
            if (!valid_index(st, index)) return LB_ERR;
            st.anchor = index;
            return 0;
        case LB_GETANCHORINDEX: return st.anchor;
        // The count of tab stops comes in wParam and the array in lParam.
        case LB_SETTABSTOPS: return set_tab_stops(hwnd, st, index, reinterpret_cast<const int*>(lParam));
        case LB_SETHORIZONTALEXTENT: return set_horizontal_extent(hwnd, st, index);
        case LB_GETHORIZONTALEXTENT: return st.horizontal_extent;
        case LB_SETCOLUMNWIDTH:
            // The column width is taken as given in wParam, with no check.
            st.column_width = index;
            invalidate_list(hwnd, st);
            return 0;
        case LB_DIR: return list_dir(hwnd, st, wParam, reinterpret_cast<LPCSTR>(lParam));
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int x_of(LPARAM lParam) {
    return static_cast<INT16>(LOWORD(lParam));
}
int y_of(LPARAM lParam) {
    return static_cast<INT16>(HIWORD(lParam));
}

} // namespace

// Gives a list box (a combo box's list) another window to notify and to ask for owner drawing.
void set_list_notify_target(HWND list, HWND target, WORD ctl_type) {
    // A window without list state is left alone.
    if (auto* st = state_of<ListBoxState>(list)) {
        st->notify = target;
        st->ctl_type = ctl_type;
    }
}

void set_list_combo(HWND list, HWND combo) {
    if (auto* st = state_of<ListBoxState>(list)) st->combo = combo;
}

LRESULT listbox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // State is attached on WM_NCCREATE; messages before it, or after WM_NCDESTROY detached it, go
    // straight to DefWindowProc.
    if (msg == WM_NCCREATE) attach_state<ListBoxState>(hwnd);
    auto* st = state_of<ListBoxState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    // Item and selection messages in this range go to list_message; the anchor messages are routed
    // there too, below.
    if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) return list_message(hwnd, *st, msg, wParam, lParam);
    switch (msg) {
        case WM_CREATE: return on_create(hwnd, *st, reinterpret_cast<const CREATESTRUCT*>(lParam));
        case WM_NCDESTROY: {
            // The state is detached only after DefWindowProc has handled WM_NCDESTROY.
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            detach_state(hwnd);
            return r;
        }
        // WM_DESTROY empties the list while the window still exists.
        case WM_DESTROY: list_reset(hwnd, *st); return 0;
        case LB_SETANCHORINDEX:
        case LB_GETANCHORINDEX: return list_message(hwnd, *st, msg, wParam, lParam);
        case WM_PAINT: return on_paint(hwnd, *st);
        case WM_ERASEBKGND: return 1;
        case WM_GETDLGCODE: return kDlgcWantArrows | kDlgcWantChars;
        case WM_SETFOCUS: return on_focus(hwnd, *st, true);
        case WM_KILLFOCUS: return on_focus(hwnd, *st, false);
        case WM_LBUTTONDOWN: return list_mouse_down(hwnd, *st, wParam, x_of(lParam), y_of(lParam), false);
        case WM_LBUTTONDBLCLK: return list_mouse_down(hwnd, *st, wParam, x_of(lParam), y_of(lParam), true);
        case WM_MOUSEMOVE: return list_mouse_move(hwnd, *st, wParam, x_of(lParam), y_of(lParam));
        case WM_LBUTTONUP: return list_mouse_up(hwnd, *st);
        // WM_CANCELMODE ends a drag as a button release does.
        case WM_CANCELMODE: return list_mouse_up(hwnd, *st);
        case WM_KEYDOWN: return list_key_down(hwnd, *st, wParam);
        case WM_CHAR: return list_char(hwnd, *st, wParam);
        case WM_VSCROLL: return on_scroll(hwnd, *st, true, wParam, static_cast<INT16>(LOWORD(lParam)));
        case WM_HSCROLL: return on_scroll(hwnd, *st, false, wParam, static_cast<INT16>(LOWORD(lParam)));
        case WM_SETREDRAW: return on_set_redraw(hwnd, *st, wParam);
        // A resize first fits the height to whole items, then passes the current top to set_top
        // again, then sets the bars.
        case WM_SIZE:
            fit_integral_height(hwnd, *st);
            set_top(hwnd, *st, st->top);
            update_scroll_bars(hwnd, *st);
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_ENABLE: invalidate_list(hwnd, *st); return 0;
        case WM_SETFONT:
            st->font = static_cast<HFONT>(wParam);
            // Only a fixed owner-drawn list keeps its measured item height; other lists take the
            // font's text height. The low word of lParam asks for a repaint, while the height is
            // fitted either way.
            if (!(list_style(hwnd) & LBS_OWNERDRAWFIXED)) st->item_height = font_height(st->font);
            fit_integral_height(hwnd, *st);
            if (LOWORD(lParam)) invalidate_list(hwnd, *st);
            return 0;
        case WM_GETFONT: return st->font;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace orv::controls
