// Mouse and keyboard of list boxes. Single selection follows the mouse and the arrows;
// multiple selection toggles on click and Space; extended selection selects one item on a plain
// click, a range from the anchor with Shift and toggles with Ctrl. LBN_SELCHANGE is sent only
// for these user actions, never for the program's messages.
#include <algorithm>

#include "controls/common.h"
#include "controls/listbox.h"
#include "win16/kernel.h"

namespace orv::controls {

namespace {

bool extended(HWND hwnd) {
    return list_style(hwnd) & LBS_EXTENDEDSEL;
}
bool multiple_only(HWND hwnd) {
    return (list_style(hwnd) & LBS_MULTIPLESEL) && !extended(hwnd);
}
int count_of(const ListBoxState& st) {
    return static_cast<int>(st.items.size());
}

// The extended-selection rules for a click or a key landing on `index`.
bool extended_select(HWND hwnd, ListBoxState& st, int index, bool shift, bool ctrl) {
    bool changed = false;
    if (shift) {
        int from = st.anchor >= 0 ? st.anchor : index;
        changed = select_range_only(hwnd, st, from, index, ctrl);
    } else if (ctrl) {
        changed = toggle(hwnd, st, index);
        st.anchor = index;
    } else {
        changed = select_range_only(hwnd, st, index, index, false);
        st.anchor = index;
    }
    return changed;
}

// Moves to `index` as the keyboard does and reports whether the selection changed.
bool keyboard_move(HWND hwnd, ListBoxState& st, int index) {
    index = std::clamp(index, 0, count_of(st) - 1);
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    bool changed = false;
    if (!is_multiple(list_style(hwnd))) {
        changed = select_only(hwnd, st, index);
    } else if (extended(hwnd) && !ctrl) {
        changed = extended_select(hwnd, st, index, shift, false);
    }
    set_caret(hwnd, st, index);
    ensure_visible(hwnd, st, index);
    return changed;
}

int target_for_key(HWND hwnd, const ListBoxState& st, WPARAM vkey) {
    int caret = st.caret < 0 ? 0 : st.caret;
    int page = std::max(1, visible_rows(hwnd, st) - 1);
    bool columns = list_style(hwnd) & LBS_MULTICOLUMN;
    int rows = rows_per_column(hwnd, st);
    switch (vkey) {
        case VK_UP: return st.caret < 0 ? 0 : caret - 1;
        case VK_DOWN: return st.caret < 0 ? 0 : caret + 1;
        case VK_LEFT: return columns ? caret - rows : caret - 1;
        case VK_RIGHT: return columns ? caret + rows : caret + 1;
        case VK_PRIOR: return caret - page;
        case VK_NEXT: return caret + page;
        case VK_HOME: return 0;
        case VK_END: return count_of(st) - 1;
        default: return caret;
    }
}

bool is_navigation_key(WPARAM vkey) {
    return vkey == VK_UP || vkey == VK_DOWN || vkey == VK_LEFT || vkey == VK_RIGHT || vkey == VK_PRIOR ||
           vkey == VK_NEXT || vkey == VK_HOME || vkey == VK_END;
}

// Asks the owner about a key or character when the list wants keyboard input: -2 means
// handled, -1 do the default, another value is the item to go to.
int ask_owner(HWND hwnd, const ListBoxState& st, UINT msg, WPARAM key) {
    LRESULT r = SendMessage(st.notify, msg, key, MAKELPARAM(hwnd, static_cast<WORD>(st.caret)));
    return static_cast<int>(r);
}

} // namespace

void list_notify(HWND hwnd, const ListBoxState& st, WORD code) {
    bool always = code == LBN_SETFOCUS || code == LBN_KILLFOCUS;
    if (!always && !(list_style(hwnd) & LBS_NOTIFY)) return;
    if (!st.notify) return;
    SendMessage(st.notify, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd, code));
}

LRESULT list_mouse_down(HWND hwnd, ListBoxState& st, WPARAM keys, int x, int y, bool double_click) {
    // A combo box's dropped list leaves the focus with the combo box.
    if (GetFocus() != hwnd && !st.combo) SetFocus(hwnd);
    int index = item_from_point(hwnd, st, x, y);
    if (index < 0) return 0;
    if (double_click) {
        list_notify(hwnd, st, LBN_DBLCLK);
        return 0;
    }
    bool changed = false;
    if (multiple_only(hwnd)) {
        changed = toggle(hwnd, st, index);
    } else if (extended(hwnd)) {
        changed = extended_select(hwnd, st, index, keys & MK_SHIFT, keys & MK_CONTROL);
    } else {
        changed = select_only(hwnd, st, index);
    }
    set_caret(hwnd, st, index);
    st.tracking = true;
    SetCapture(hwnd);
    if (changed) list_notify(hwnd, st, LBN_SELCHANGE);
    return 0;
}

// Dragging with the button down moves a single selection or extends an extended one.
LRESULT list_mouse_move(HWND hwnd, ListBoxState& st, WPARAM keys, int x, int y) {
    if (!st.tracking || multiple_only(hwnd)) return 0;
    RECT rc;
    GetClientRect(hwnd, &rc);
    int count = count_of(st);
    if (count == 0) return 0;
    int index = item_from_point(hwnd, st, x, y);
    if (index < 0) {
        if (y < 0)
            index = std::max(0, st.top - 1);
        else if (y >= rc.bottom)
            index = std::min(count - 1, st.top + visible_rows(hwnd, st));
        else
            return 0;
    }
    if (index == st.caret) return 0;
    bool changed = extended(hwnd) ? select_range_only(hwnd, st, st.anchor >= 0 ? st.anchor : index, index,
                                                      keys & MK_CONTROL)
                                  : select_only(hwnd, st, index);
    set_caret(hwnd, st, index);
    ensure_visible(hwnd, st, index);
    if (changed) list_notify(hwnd, st, LBN_SELCHANGE);
    return 0;
}

LRESULT list_mouse_up(HWND hwnd, ListBoxState& st) {
    if (!st.tracking) return 0;
    st.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (st.combo) SendMessage(st.combo, CB_SHOWDROPDOWN, FALSE, 0);
    return 0;
}

LRESULT list_key_down(HWND hwnd, ListBoxState& st, WPARAM vkey) {
    int target = -1;
    if (list_style(hwnd) & LBS_WANTKEYBOARDINPUT) {
        int r = ask_owner(hwnd, st, WM_VKEYTOITEM, vkey);
        if (r == -2) return 0;
        if (r >= 0) target = r;
    }
    if (count_of(st) == 0) return 0;
    if (target < 0 && vkey == VK_SPACE && is_multiple(list_style(hwnd))) {
        int caret = std::max(0, st.caret);
        bool changed = extended(hwnd) ? extended_select(hwnd, st, caret, GetKeyState(VK_SHIFT) < 0,
                                                        GetKeyState(VK_CONTROL) < 0)
                                      : toggle(hwnd, st, caret);
        set_caret(hwnd, st, caret);
        if (changed) list_notify(hwnd, st, LBN_SELCHANGE);
        return 0;
    }
    if (target < 0) {
        if (!is_navigation_key(vkey)) return 0;
        target = target_for_key(hwnd, st, vkey);
    }
    if (keyboard_move(hwnd, st, target)) list_notify(hwnd, st, LBN_SELCHANGE);
    return 0;
}

// Type-to-find: the next item after the caret whose text begins with the character.
LRESULT list_char(HWND hwnd, ListBoxState& st, WPARAM ch) {
    DWORD style = list_style(hwnd);
    int target = -1;
    if ((style & LBS_WANTKEYBOARDINPUT) && !has_strings(style)) {
        int r = ask_owner(hwnd, st, WM_CHARTOITEM, ch);
        if (r < 0) return 0;
        target = r;
    } else if (has_strings(style)) {
        char prefix[2] = {static_cast<char>(ch), '\0'};
        LRESULT found = list_find(hwnd, st, st.caret, reinterpret_cast<LPARAM>(prefix), false);
        if (found == LB_ERR) return 0;
        target = static_cast<int>(found);
    }
    if (target < 0 || count_of(st) == 0) return 0;
    if (keyboard_move(hwnd, st, target)) list_notify(hwnd, st, LBN_SELCHANGE);
    return 0;
}

} // namespace orv::controls
