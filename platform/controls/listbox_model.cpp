// List box items: adding in sort order, inserting, deleting, finding and reading texts.
#include <cstring>

#include "controls/common.h"
#include "controls/listbox.h"
#include "core/collation.h"
#include "win16/kernel.h"

namespace orv::controls {

// The style is read from the window on every call, so a style changed later with SetWindowLong
// counts from the next call on.
DWORD list_style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}
bool is_multiple(DWORD style) {
    return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
bool is_owner_drawn(DWORD style) {
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}
bool has_strings(DWORD style) {
    return !is_owner_drawn(style) || (style & LBS_HASSTRINGS);
}
// Both -1 and the count fail. With 3 items, only 0, 1 and 2 pass.
bool valid_index(const ListBoxState& st, int index) {
    return index >= 0 && index < static_cast<int>(st.items.size());
}

namespace {

// In string lists the LPARAM is a pointer to the text, and a null pointer gives an empty text.
// Otherwise the LPARAM itself becomes the item data and the text stays empty.
ListItem make_item(HWND hwnd, LPARAM value) {
    ListItem item;
    if (has_strings(list_style(hwnd))) {
        const char* s = reinterpret_cast<const char*>(value);
        item.text = s ? s : "";
    } else {
        item.data = value;
    }
    return item;
}

// Owner-drawn lists without strings ask the owner. The new item is the first operand.
int compare_with_owner(HWND hwnd, const ListBoxState& st, const ListItem& item, int existing) {
    COMPAREITEMSTRUCT ci;
    ci.CtlType = st.ctl_type;
    ci.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    ci.hwndItem = hwnd;
    // The new item is not in the list yet, so it has no real index; only the second item carries a
    // position.
    ci.itemID1 = 0xFFFF;
    ci.itemData1 = item.data;
    ci.itemID2 = static_cast<UINT>(existing);
    ci.itemData2 = st.items[static_cast<std::size_t>(existing)].data;
    // The owner's answer is used only by its sign in sorted_position: zero or below puts the new
    // item before `existing`.
    return static_cast<int>(SendMessage(st.notify, WM_COMPAREITEM, ci.CtlID, reinterpret_cast<LPARAM>(&ci)));
}

// Binary search for the place of a new item in a sorted list: the first item that does not sort
// before it, so an equal item stays after the new one.
int sorted_position(HWND hwnd, const ListBoxState& st, const ListItem& item) {
    bool strings = has_strings(list_style(hwnd));
    int lo = 0, hi = static_cast<int>(st.items.size());
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        // lstrcmpi's order, without measuring both texts again at every step.
        int c = strings ? core::collate_nocase(item.text, st.items[static_cast<std::size_t>(mid)].text)
                        : compare_with_owner(hwnd, st, item, mid);
        // Trace with "apple", "pear", "pear" and a new "pear": mid 1 compares equal, so hi becomes
        // 1. Then mid 0 sorts after "apple", so lo becomes 1. The new item lands at 1, before both
        // existing pears.
        if (c <= 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Each index at or after the insertion point moves down one. -1 stays -1 because `index` is never
// negative. `top` is left as it is.
void adjust_after_insert(ListBoxState& st, int index) {
    if (st.cur_sel >= index) ++st.cur_sel;
    if (st.caret >= index) ++st.caret;
    if (st.anchor >= index) ++st.anchor;
}

// The item is stored and the indexes are shifted before measuring, so measure_item finds the new
// item at `index`. The returned index is the answer to the add and insert messages.
LRESULT insert_at(HWND hwnd, ListBoxState& st, int index, ListItem item) {
    st.items.insert(static_cast<std::size_t>(index), std::move(item));
    adjust_after_insert(st, index);
    if (list_style(hwnd) & LBS_OWNERDRAWVARIABLE) measure_item(hwnd, st, index);
    update_scroll_bars(hwnd, st);
    invalidate_list(hwnd, st);
    return index;
}

// This must run before the item is erased, because itemData is read from the item still in the
// list.
void send_delete_item(HWND hwnd, const ListBoxState& st, int index) {
    DELETEITEMSTRUCT di;
    di.CtlType = st.ctl_type;
    di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    di.itemID = static_cast<UINT>(index);
    di.hwndItem = hwnd;
    di.itemData = st.items[static_cast<std::size_t>(index)].data;
    SendMessage(st.notify, WM_DELETEITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

// A prefix match compares only the first strlen(wanted) characters, without regard to case: "Ap"
// matches "apple". An empty `wanted` matches every item in prefix mode.
bool text_matches(const std::string& item, const char* wanted, bool exact) {
    std::size_t n = std::strlen(wanted);
    if (exact) return lstrcmpi(item.c_str(), wanted) == 0;
    if (item.size() < n) return false;
    std::string head = item.substr(0, n);
    return lstrcmpi(head.c_str(), wanted) == 0;
}

} // namespace

// Only this path sorts. Items placed with list_insert can leave a sorted list out of order for
// later binary searches.
LRESULT list_add(HWND hwnd, ListBoxState& st, LPARAM value) {
    ListItem item = make_item(hwnd, value);
    int index = static_cast<int>(st.items.size());
    if (list_style(hwnd) & LBS_SORT) index = sorted_position(hwnd, st, item);
    return insert_at(hwnd, st, index, std::move(item));
}

LRESULT list_insert(HWND hwnd, ListBoxState& st, int index, LPARAM value) {
    int count = static_cast<int>(st.items.size());
    // -1 and the count both append. Any other negative value, or a value past the count, gives
    // LB_ERR.
    if (index == -1) index = count;
    if (index < 0 || index > count) return LB_ERR;
    return insert_at(hwnd, st, index, make_item(hwnd, value));
}

LRESULT list_delete(HWND hwnd, ListBoxState& st, int index) {
    if (!valid_index(st, index)) return LB_ERR;
    if (is_owner_drawn(list_style(hwnd))) send_delete_item(hwnd, st, index);
    st.items.erase(static_cast<std::size_t>(index));
    // A selection or anchor on the deleted item becomes -1. Any later one moves up by one.
    auto shift = [index](int& v) {
        if (v == index)
            v = -1;
        else if (v > index)
            --v;
    };
    shift(st.cur_sel);
    shift(st.anchor);
    int count = static_cast<int>(st.items.size());
    // The caret stays on a neighbour instead. Deleting the last of 5 items with the caret on it
    // leaves index 4 equal to count 4, so the caret moves to 3. Deleting a middle item under the
    // caret leaves the caret on the item that moved into its place.
    if (st.caret > index || (st.caret == index && index == count)) --st.caret;
    if (st.caret >= count) st.caret = count - 1;
    if (st.top > 0 && st.top >= count) st.top = count - 1;
    set_top(hwnd, st, st.top);
    update_scroll_bars(hwnd, st);
    invalidate_list(hwnd, st);
    // The remaining number of items is returned, not the index.
    return count;
}

void list_reset(HWND hwnd, ListBoxState& st) {
    // The owner gets WM_DELETEITEM for every item, in index order, before anything is cleared.
    if (is_owner_drawn(list_style(hwnd)))
        for (int i = 0; i < static_cast<int>(st.items.size()); ++i)
            send_delete_item(hwnd, st, i);
    st.items.clear();
    st.cur_sel = st.caret = st.anchor = -1;
    st.top = 0;
    st.horizontal_pos = 0;
    update_scroll_bars(hwnd, st);
    invalidate_list(hwnd, st);
}

LRESULT list_find(HWND hwnd, const ListBoxState& st, int start, LPARAM value, bool exact) {
    int count = static_cast<int>(st.items.size());
    if (count == 0) return LB_ERR;
    // Any start out of range becomes -1, so the search begins at item 0. With 5 items and start 3,
    // the order is 4, 0, 1, 2, 3, so the start item is checked last. Lists without strings need
    // exact equality of data.
    if (start < 0 || start >= count) start = -1;
    bool strings = has_strings(list_style(hwnd));
    const char* wanted = strings ? reinterpret_cast<const char*>(value) : nullptr;
    if (strings && !wanted) return LB_ERR;
    for (int step = 1; step <= count; ++step) {
        int i = (start + step) % count;
        const ListItem& item = st.items[static_cast<std::size_t>(i)];
        if (strings ? text_matches(item.text, wanted, exact) : item.data == value) return i;
    }
    return LB_ERR;
}

// The whole text, with no length limit: the caller's buffer must hold LB_GETTEXTLEN + 1 bytes.
// Lists without strings copy the item data.
LRESULT list_get_text(HWND hwnd, const ListBoxState& st, int index, LPSTR out) {
    if (!valid_index(st, index) || !out) return LB_ERR;
    const ListItem& item = st.items[static_cast<std::size_t>(index)];
    if (!has_strings(list_style(hwnd))) {
        // Lists without strings write the raw ITEMDATA bytes and return their size. This matches
        // list_text_length.
        std::memcpy(out, &item.data, sizeof item.data);
        return sizeof item.data;
    }
    std::memcpy(out, item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

LRESULT list_text_length(HWND hwnd, const ListBoxState& st, int index) {
    if (!valid_index(st, index)) return LB_ERR;
    if (!has_strings(list_style(hwnd))) return sizeof(ITEMDATA);
    return static_cast<LRESULT>(st.items[static_cast<std::size_t>(index)].text.size());
}

} // namespace orv::controls
