// Selection of list boxes: one current item in single-selection lists, a flag per item in
// multiple- and extended-selection lists, and the caret (focus item) and anchor.
#include <algorithm>

#include "controls/listbox.h"

namespace orv::controls {

// Single-selection lists compare against cur_sel, and multiple lists read the item's own flag. An
// out-of-range index is never selected.
bool is_selected(HWND hwnd, const ListBoxState& st, int index) {
    if (!valid_index(st, index)) return false;
    if (!is_multiple(list_style(hwnd))) return st.cur_sel == index;
    return st.items[static_cast<std::size_t>(index)].selected;
}

// The old and new caret rows are both invalidated so the focus rectangle moves. An old caret of -1
// invalidates nothing while redraw is on.
void set_caret(HWND hwnd, ListBoxState& st, int index) {
    if (st.caret == index) return;
    int old = st.caret;
    st.caret = index;
    invalidate_item(hwnd, st, old);
    invalidate_item(hwnd, st, index);
}

// Programs select in multiple-selection lists; -1 means every item. The caret moves to the item.
LRESULT list_set_sel(HWND hwnd, ListBoxState& st, bool select, int index) {
    if (!is_multiple(list_style(hwnd))) return LB_ERR;
    if (index == -1) {
        // Selecting or clearing every item leaves the caret where it was.
        for (auto& it : st.items)
            it.selected = select;
        invalidate_list(hwnd, st);
        return 0;
    }
    if (!valid_index(st, index)) return LB_ERR;
    st.items[static_cast<std::size_t>(index)].selected = select;
    invalidate_item(hwnd, st, index);
    set_caret(hwnd, st, index);
    return 0;
}

// Single-selection lists only. -1 removes the selection and answers LB_ERR, as the target did.
LRESULT list_set_cur_sel(HWND hwnd, ListBoxState& st, int index) {
    if (is_multiple(list_style(hwnd))) return LB_ERR;
    // -1 passes this check; any other out-of-range index leaves the selection as it is.
    if (index != -1 && !valid_index(st, index)) return LB_ERR;
    int old = st.cur_sel;
    st.cur_sel = index;
    // The old row is invalidated before the -1 return, so clearing the selection still repaints
    // it.
    invalidate_item(hwnd, st, old);
    if (index == -1) return LB_ERR;
    set_caret(hwnd, st, index);
    // The list scrolls before the new row is invalidated, so that row's rectangle is taken at the
    // new top.
    ensure_visible(hwnd, st, index);
    invalidate_item(hwnd, st, index);
    return index;
}

LRESULT list_sel_range(HWND hwnd, ListBoxState& st, bool select, int first, int last) {
    if (!is_multiple(list_style(hwnd))) return LB_ERR;
    // The range is put in order and then clipped to the list: first -3 and last 2 with five items
    // select items 0 through 2.
    if (first > last) std::swap(first, last);
    int count = static_cast<int>(st.items.size());
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    for (int i = first; i <= last; ++i)
        st.items[static_cast<std::size_t>(i)].selected = select;
    invalidate_list(hwnd, st);
    return 0;
}

LRESULT list_sel_count(HWND hwnd, const ListBoxState& st) {
    if (!is_multiple(list_style(hwnd))) return LB_ERR;
    return std::count_if(st.items.begin(), st.items.end(), [](const ListItem& it) { return it.selected; });
}

// Writes at most max indices, in ascending order, and returns how many it wrote; a max of zero or
// less writes none.
LRESULT list_sel_items(HWND hwnd, const ListBoxState& st, int max, int* out) {
    if (!is_multiple(list_style(hwnd)) || !out) return LB_ERR;
    int n = 0;
    for (int i = 0; i < static_cast<int>(st.items.size()) && n < max; ++i)
        if (st.items[static_cast<std::size_t>(i)].selected) out[n++] = i;
    return n;
}

bool select_only(HWND hwnd, ListBoxState& st, int index) {
    if (!is_multiple(list_style(hwnd))) {
        if (st.cur_sel == index) return false;
        list_set_cur_sel(hwnd, st, index);
        return true;
    }
    // Multiple lists select a one-item range and clear every other item.
    return select_range_only(hwnd, st, index, index, false);
}

// Sets each item to in-range, or keeps it selected when keep_others is set and it was already
// selected. Only rows that change are invalidated, and the result says whether any changed. The
// caret does not move.
bool select_range_only(HWND hwnd, ListBoxState& st, int first, int last, bool keep_others) {
    if (first > last) std::swap(first, last);
    bool changed = false;
    for (int i = 0; i < static_cast<int>(st.items.size()); ++i) {
        bool in = i >= first && i <= last;
        auto& it = st.items[static_cast<std::size_t>(i)];
        bool want = in || (keep_others && it.selected);
        if (it.selected != want) {
            it.selected = want;
            changed = true;
            invalidate_item(hwnd, st, i);
        }
    }
    return changed;
}

// Flips one item's flag without checking the list style.
bool toggle(HWND hwnd, ListBoxState& st, int index) {
    if (!valid_index(st, index)) return false;
    auto& it = st.items[static_cast<std::size_t>(index)];
    it.selected = !it.selected;
    invalidate_item(hwnd, st, index);
    return true;
}

} // namespace orv::controls
