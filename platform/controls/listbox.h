// The private state of a list box and the operations its messages, mouse and keyboard share.
// Items keep their string (for lists with strings), their pointer-wide data, their selection
// and, in variable owner-drawn lists, their height.
#pragma once

#include <string>
#include <vector>

#include "controls/listbox_items.h"
#include "controls/state.h"
#include "win16/controls.h"

namespace orv::controls {

struct ListBoxState : ControlState {
    ItemList items;
    int cur_sel = -1; // single selection
    int caret = -1;   // the focus item
    int anchor = -1;  // where an extended (Shift) selection starts
    int top = 0;
    int item_height = 0;
    int column_width = 0;
    int horizontal_extent = 0;
    int horizontal_pos = 0;
    std::vector<int> tab_stops; // pixels
    HFONT font = 0;
    bool focused = false;
    bool tracking = false;
    bool redraw = true;
    // Changes made while redraw was off, to be shown (bars updated, list invalidated) once when
    // it comes on again. Set by the view's invalidation, hence mutable.
    mutable bool changed_unseen = false;
    bool has_vscroll = false; // made with WS_VSCROLL / WS_HSCROLL: the bars come and go with the
    bool has_hscroll = false; // contents, which changes the style bits
    HWND notify = 0; // who receives notifications and owner-draw requests (the parent or a combo box)
    WORD ctl_type = ODT_LISTBOX;
    HWND combo = 0; // the drop-down combo box this list belongs to: a release closes it
};

// ---- Style ----
DWORD list_style(HWND hwnd);
bool is_multiple(DWORD style); // LBS_MULTIPLESEL or LBS_EXTENDEDSEL
bool is_owner_drawn(DWORD style);
bool has_strings(DWORD style); // plain lists always; owner-drawn ones with LBS_HASSTRINGS

// ---- Model (listbox_model.cpp) ----
// Adds in sort order (sorted lists) or at the end; returns the index or LB_ERR.
LRESULT list_add(HWND hwnd, ListBoxState& st, LPARAM value);
// Inserts at `index` (-1: the end), never sorting.
LRESULT list_insert(HWND hwnd, ListBoxState& st, int index, LPARAM value);
LRESULT list_delete(HWND hwnd, ListBoxState& st, int index);
void list_reset(HWND hwnd, ListBoxState& st);
// Case-insensitive search from the item after `start`, wrapping; prefix or whole text.
LRESULT list_find(HWND hwnd, const ListBoxState& st, int start, LPARAM value, bool exact);
LRESULT list_get_text(HWND hwnd, const ListBoxState& st, int index, LPSTR out);
LRESULT list_text_length(HWND hwnd, const ListBoxState& st, int index);
bool valid_index(const ListBoxState& st, int index);

// ---- Selection (listbox_select.cpp). None of these notify. ----
bool is_selected(HWND hwnd, const ListBoxState& st, int index);
LRESULT list_set_sel(HWND hwnd, ListBoxState& st, bool select, int index);
LRESULT list_set_cur_sel(HWND hwnd, ListBoxState& st, int index);
LRESULT list_sel_range(HWND hwnd, ListBoxState& st, bool select, int first, int last);
LRESULT list_sel_count(HWND hwnd, const ListBoxState& st);
LRESULT list_sel_items(HWND hwnd, const ListBoxState& st, int max, int* out);
void set_caret(HWND hwnd, ListBoxState& st, int index);
// Selection changes of the user: returns true when the selection changed.
bool select_only(HWND hwnd, ListBoxState& st, int index);
bool select_range_only(HWND hwnd, ListBoxState& st, int first, int last, bool keep_others);
bool toggle(HWND hwnd, ListBoxState& st, int index);

// ---- View (listbox_view.cpp) ----
int visible_rows(HWND hwnd, const ListBoxState& st);
int rows_per_column(HWND hwnd, const ListBoxState& st);
int item_height_of(const ListBoxState& st, int index);
bool item_rect(HWND hwnd, const ListBoxState& st, int index, RECT* out);
int item_from_point(HWND hwnd, const ListBoxState& st, int x, int y); // -1 outside the items
void set_top(HWND hwnd, ListBoxState& st, int top);
void ensure_visible(HWND hwnd, ListBoxState& st, int index);
void invalidate_list(HWND hwnd, const ListBoxState& st);
void invalidate_item(HWND hwnd, const ListBoxState& st, int index);
void update_scroll_bars(HWND hwnd, const ListBoxState& st);
// Turns redraw on or off. Turned on after changes, the list updates its bars and repaints once.
void set_redraw(HWND hwnd, ListBoxState& st, bool on);
// Without LBS_NOINTEGRALHEIGHT the list's window is shortened to show whole items only.
void fit_integral_height(HWND hwnd, const ListBoxState& st);
void paint_list(HWND hwnd, ListBoxState& st, HDC dc);
void measure_fixed_height(HWND hwnd, ListBoxState& st);
int measure_item(HWND hwnd, ListBoxState& st, int index);
void send_focus_draw(HWND hwnd, ListBoxState& st);
LRESULT on_scroll(HWND hwnd, ListBoxState& st, bool vertical, WPARAM code, int pos);

// ---- Input (listbox_input.cpp) ----
LRESULT list_mouse_down(HWND hwnd, ListBoxState& st, WPARAM keys, int x, int y, bool double_click);
LRESULT list_mouse_move(HWND hwnd, ListBoxState& st, WPARAM keys, int x, int y);
LRESULT list_mouse_up(HWND hwnd, ListBoxState& st);
LRESULT list_key_down(HWND hwnd, ListBoxState& st, WPARAM vkey);
LRESULT list_char(HWND hwnd, ListBoxState& st, WPARAM ch);

// Sends a notification to the owner when the style asks for it (LBN_SETFOCUS and
// LBN_KILLFOCUS always go).
void list_notify(HWND hwnd, const ListBoxState& st, WORD code);

// Gives a list box (a combo box's list) another window to notify and to ask for owner drawing.
void set_list_notify_target(HWND list, HWND target, WORD ctl_type);
// Makes a list the dropped list of a combo box: releasing the mouse in it closes the combo.
void set_list_combo(HWND list, HWND combo);

// Holds back repainting and scroll-bar updates while many items change at once (LB_DIR), then
// shows the result once, as WM_SETREDRAW FALSE ... TRUE does.
class ChangeBatch {
  public:
    ChangeBatch(HWND hwnd, ListBoxState& st) : hwnd_(hwnd), st_(st), was_on_(st.redraw) {
        st_.redraw = false;
    }
    ~ChangeBatch() {
        if (was_on_) set_redraw(hwnd_, st_, true);
    }
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

  private:
    HWND hwnd_;
    ListBoxState& st_;
    bool was_on_;
};

// LB_DIR: adds files, directories and drives matching a pattern (listbox_dir.cpp).
LRESULT list_dir(HWND hwnd, ListBoxState& st, UINT attributes, LPCSTR pattern);

} // namespace orv::controls
