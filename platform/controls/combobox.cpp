// The "ComboBox" class: a selection field (an edit, or a drawn field for drop-down lists) and a
// list box, either always shown below (CBS_SIMPLE) or dropped as a popup. The CB_ messages
// mirror the list's LB_ messages; the list's and the edit's notifications come back here and go
// to the parent as CBN_ codes. The owner-draw requests of the list go to the parent with the
// combo box's id and ODT_COMBOBOX.
#include <algorithm>
#include <string>

#include "controls/common.h"
#include "controls/listbox.h"
#include "controls/procs.h"
#include "controls/state.h"

namespace orv::controls {

namespace {

// The list gets kListId only when it is a CBS_SIMPLE child; as a popup its menu argument is 0.
constexpr int kListId = 1000;
constexpr int kEditId = 1001;

// field_height is the height of the selection field, taken from the font height plus 6 or from the
// owner's answer plus 6. drop_height is the height given at creation, which is the full height
// when dropped.
struct ComboState : ControlState {
    HWND list = 0;
    HWND edit = 0;
    bool dropped = false;
    bool focused = false;
    bool extended_ui = false;
    int field_height = 0;
    int drop_height = 0;
    HFONT font = 0;
};

DWORD style_of(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}
// The low two style bits select CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST.
DWORD kind(HWND hwnd) {
    return style_of(hwnd) & 0x03;
}
bool owner_drawn(HWND hwnd) {
    return style_of(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
}

// List styles from the combo box's styles.
DWORD list_style_for(DWORD combo) {
    // The list always notifies and has a vertical scroll bar; the remaining bits copy the matching
    // combo styles.
    DWORD s = LBS_NOTIFY | WS_VSCROLL;
    if (combo & CBS_SORT) s |= LBS_SORT;
    if (combo & CBS_OWNERDRAWFIXED) s |= LBS_OWNERDRAWFIXED;
    if (combo & CBS_OWNERDRAWVARIABLE) s |= LBS_OWNERDRAWVARIABLE;
    if (combo & CBS_HASSTRINGS) s |= LBS_HASSTRINGS;
    if (combo & CBS_DISABLENOSCROLL) s |= LBS_DISABLENOSCROLL;
    if (combo & CBS_NOINTEGRALHEIGHT) s |= LBS_NOINTEGRALHEIGHT;
    return s;
}

// A bad index (LB_ERR) gives an empty string. The buffer holds n + 1 characters for the terminator
// and is then cut back to n.
std::string item_text(const ComboState& st, int index) {
    LRESULT n = SendMessage(st.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == LB_ERR) return {};
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    SendMessage(st.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n));
    return s;
}

// The selection field shows the selected item: the edit's text, or the combo box's own window
// text for a drop-down list (GetWindowText answers with the selected item's text).
void show_selection(HWND hwnd, ComboState& st) {
    // There is no text to show when nothing is selected or when an owner-drawn list keeps no
    // strings; the field then shows "".
    int sel = static_cast<int>(SendMessage(st.list, LB_GETCURSEL, 0, 0));
    std::string text =
        sel >= 0 && (!owner_drawn(hwnd) || (style_of(hwnd) & CBS_HASSTRINGS)) ? item_text(st, sel) : "";
    if (st.edit) {
        SetWindowText(st.edit, text.c_str());
        SendMessage(st.edit, EM_SETSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
    } else {
        // DefWindowProc stores the text directly, so no WM_SETTEXT passes through combobox_proc.
        DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // FALSE means no erase is requested; WM_ERASEBKGND is ignored here anyway.
    InvalidateRect(hwnd, nullptr, FALSE);
}

void place_list(HWND hwnd, ComboState& st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (kind(hwnd) == CBS_SIMPLE) {
        // A simple list fills the client area below the field; std::max keeps its height from
        // going negative when the box is shorter than the field.
        MoveWindow(st.list, 0, st.field_height, rc.right, std::max(0, rc.bottom - st.field_height), TRUE);
        return;
    }
    // The popup is placed in screen coordinates just under the field. Its height is drop_height -
    // field_height but never less than field_height: 150 and 20 give 130, while 30 and 20 give 20.
    POINT p{0, st.field_height};
    ClientToScreen(hwnd, &p);
    MoveWindow(st.list, p.x, p.y, rc.right, std::max(st.field_height, st.drop_height - st.field_height),
               FALSE);
}

void drop(HWND hwnd, ComboState& st, bool show) {
    // Nothing happens for CBS_SIMPLE or when the list is already in the requested state, so
    // CBN_DROPDOWN and CBN_CLOSEUP are sent once per change.
    if (kind(hwnd) == CBS_SIMPLE || st.dropped == show) return;
    if (show) {
        // The parent is told before the list is placed and shown, so changes it makes to the list
        // during this synchronous call are already in place.
        notify_parent(hwnd, CBN_DROPDOWN);
        place_list(hwnd, st);
        st.dropped = true;
        ShowWindow(st.list, SW_SHOWNA);
        // SW_SHOWNA and SWP_NOACTIVATE leave activation where it was, while HWND_TOP raises the
        // popup above other windows.
        SetWindowPos(st.list, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // With the capture held, mouse input anywhere on the screen goes to the list while it is
        // dropped.
        SetCapture(st.list);
    } else {
        // The flag is cleared first, so a drop(false) reached again while capture is released or
        // the list is hidden returns at once.
        st.dropped = false;
        if (GetCapture() == st.list) ReleaseCapture();
        ShowWindow(st.list, SW_HIDE);
        notify_parent(hwnd, CBN_CLOSEUP);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Forwards an owner-draw request of the list to the parent as the combo box's.
LRESULT forward_owner(HWND hwnd, UINT msg, LPARAM lParam) {
    // The parent sees the combo box, not the list: its id goes into the structure and into wParam.
    // For delete and compare requests, hwndItem is set to the combo box as well.
    UINT id = static_cast<UINT>(GetDlgCtrlID(hwnd));
    switch (msg) {
        case WM_DRAWITEM: {
            auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            di->CtlType = ODT_COMBOBOX;
            di->CtlID = id;
            break;
        }
        case WM_MEASUREITEM: {
            auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            mi->CtlType = ODT_COMBOBOX;
            mi->CtlID = id;
            break;
        }
        case WM_DELETEITEM: {
            auto* di = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
            di->CtlType = ODT_COMBOBOX;
            di->CtlID = id;
            di->hwndItem = hwnd;
            break;
        }
        case WM_COMPAREITEM: {
            auto* ci = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
            ci->CtlType = ODT_COMBOBOX;
            ci->CtlID = id;
            ci->hwndItem = hwnd;
            break;
        }
        default: break;
    }
    return SendMessage(GetParent(hwnd), msg, id, lParam);
}

// Notifications of the list and the edit, turned into the combo box's own.
LRESULT on_child_command(HWND hwnd, ComboState& st, LPARAM lParam) {
    // lParam carries the child's handle in its low word and the code in its high word, the layout
    // notify_parent builds.
    WORD code = HIWORD(lParam);
    HWND from = static_cast<HWND>(LOWORD(lParam));
    if (from == st.list) {
        if (code == LBN_SELCHANGE) {
            // The field is updated before CBN_SELCHANGE, so the parent already reads the new text.
            show_selection(hwnd, st);
            notify_parent(hwnd, CBN_SELCHANGE);
        } else if (code == LBN_DBLCLK) {
            notify_parent(hwnd, CBN_DBLCLK);
        }
    } else if (from == st.edit) {
        if (code == EN_CHANGE) notify_parent(hwnd, CBN_EDITCHANGE);
        if (code == EN_UPDATE) notify_parent(hwnd, CBN_EDITUPDATE);
        if (code == EN_SETFOCUS) notify_parent(hwnd, CBN_SETFOCUS);
        if (code == EN_KILLFOCUS) {
            // The edit losing focus also closes the drop-down before CBN_KILLFOCUS goes out.
            drop(hwnd, st, false);
            notify_parent(hwnd, CBN_KILLFOCUS);
        }
    }
    return 0;
}

LRESULT on_create(HWND hwnd, ComboState& st, const CREATESTRUCT* cs) {
    DWORD style = static_cast<DWORD>(cs->style);
    // The field is 6 pixels taller than the font. st.font is still 0 here unless already set,
    // which gives the default font's height.
    st.field_height = font_height(st.font) + 6;
    st.drop_height = cs->cy;
    DWORD lstyle = list_style_for(style) | WS_BORDER;
    bool simple = (style & 0x03) == CBS_SIMPLE;
    lstyle |= simple ? (WS_CHILD | WS_VISIBLE) : WS_POPUP;
    // The list's height is the creation height minus the field, at least 1. The combo box is the
    // list's parent as a child, or its owner as a popup.
    st.list = CreateWindow("ListBox", "", lstyle, 0, 0, cs->cx, std::max(1, cs->cy - st.field_height), hwnd,
                           simple ? static_cast<HMENU>(kListId) : 0, cs->hInstance, nullptr);
    if (!st.list) return -1;
    set_list_notify_target(st.list, hwnd, ODT_COMBOBOX);
    if (!simple) set_list_combo(st.list, hwnd);
    // With fixed owner-draw, the parent is asked for the field's height using item 0xFFFF,
    // starting from the font height. An answer of 16 makes the field 22 high.
    if (style & CBS_OWNERDRAWFIXED) {
        // The selection field has its own height: the owner is asked with item -1.
        MEASUREITEMSTRUCT mi;
        mi.CtlType = ODT_COMBOBOX;
        mi.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        mi.itemID = 0xFFFF;
        mi.itemWidth = static_cast<UINT>(cs->cx);
        mi.itemHeight = static_cast<UINT>(st.field_height - 6);
        SendMessage(GetParent(hwnd), WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
        st.field_height = static_cast<int>(mi.itemHeight) + 6;
    }
    // Every kind except the drop-down list gets an edit. For CBS_DROPDOWN the edit leaves a
    // scroll-bar width free on the right for the arrow button.
    if ((style & 0x03) != CBS_DROPDOWNLIST) {
        int button = simple ? 0 : GetSystemMetrics(SM_CXVSCROLL);
        DWORD es = WS_CHILD | WS_VISIBLE | WS_BORDER | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        st.edit = CreateWindow("Edit", "", es, 0, 0, cs->cx - button, st.field_height, hwnd,
                               static_cast<HMENU>(kEditId), cs->hInstance, nullptr);
    }
    // A non-simple box shrinks to the field alone, since its list is a separate popup; drop_height
    // keeps the original height.
    if (!simple)
        SetWindowPos(hwnd, 0, 0, 0, cs->cx, st.field_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    place_list(hwnd, st);
    return 0;
}

void paint_field(HWND hwnd, ComboState& st, HDC dc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    SelectObject(dc, font_or_default(st.font));
    // The field is clipped to the client height.
    RECT field{0, 0, rc.right, std::min(rc.bottom, st.field_height)};
    // The parent's WM_CTLCOLOR is sent even for CBS_SIMPLE, which then draws nothing more itself.
    HBRUSH bg = ctlcolor_brush(hwnd, dc, CTLCOLOR_EDIT);
    if (kind(hwnd) == CBS_SIMPLE) return;
    int bw = GetSystemMetrics(SM_CXVSCROLL);
    RECT button{field.right - bw, field.top, field.right, field.bottom};
    draw_button_face(dc, button, st.dropped, false);
    // The arrow: a small triangle pointing down.
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    // The arrow is four rows narrowing from 7 pixels wide (cx-3 to cx+4) to 1 pixel wide, centred
    // one pixel above the button's middle.
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
    for (int i = 0; i < 4; ++i)
        fill_rect(dc, RECT{cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1}, ink);
    // When there is an edit, the edit draws the text part of the field.
    if (st.edit) return;
    RECT text{field.left, field.top, button.left, field.bottom};
    FillRect(dc, &text, bg);
    draw_frame(dc, text, GetSysColor(COLOR_WINDOWFRAME));
    RECT inner{text.left + 2, text.top + 2, text.right - 2, text.bottom - 2};
    int sel = static_cast<int>(SendMessage(st.list, LB_GETCURSEL, 0, 0));
    if (owner_drawn(hwnd)) {
        DRAWITEMSTRUCT di;
        di.CtlType = ODT_COMBOBOX;
        di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        // With no selection, item 0xFFFF and item data 0 are passed to the owner.
        di.itemID = sel < 0 ? 0xFFFF : static_cast<UINT>(sel);
        di.itemAction = ODA_DRAWENTIRE;
        // A focused field is drawn as both selected and focused.
        di.itemState = st.focused ? (ODS_SELECTED | ODS_FOCUS) : 0;
        di.hwndItem = hwnd;
        di.hDC = dc;
        di.rcItem = inner;
        di.itemData = sel < 0 ? 0 : SendMessage(st.list, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0);
        SendMessage(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        return;
    }
    // The text colour is set only when focused; otherwise it stays as the WM_CTLCOLOR answer left
    // it.
    if (st.focused) {
        fill_rect(dc, inner, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    std::string s = sel >= 0 ? item_text(st, sel) : "";
    TextOut(dc, inner.left + 1, inner.top, s.c_str(), static_cast<int>(s.size()));
    if (st.focused) DrawFocusRect(dc, &inner);
}

LRESULT on_key(HWND hwnd, ComboState& st, WPARAM key) {
    // F4 toggles the drop-down whatever its state.
    if (key == VK_F4) {
        drop(hwnd, st, !st.dropped);
        return 0;
    }
    // Return and Escape close an open list; when the list is closed they go on to the list like
    // other keys.
    if (st.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
        drop(hwnd, st, false);
        return 0;
    }
    // Arrows in the closed field move the selection, as in the list.
    SendMessage(st.list, WM_KEYDOWN, key, 0);
    return 0;
}

LRESULT on_focus(HWND hwnd, ComboState& st, bool gained) {
    // A combo box with an edit hands focus on to the edit. Its focus notifications then come from
    // EN_SETFOCUS and EN_KILLFOCUS in on_child_command.
    if (gained && st.edit) {
        SetFocus(st.edit);
        return 0;
    }
    st.focused = gained;
    // Losing focus closes the drop-down.
    if (!gained) drop(hwnd, st, false);
    InvalidateRect(hwnd, nullptr, FALSE);
    notify_parent(hwnd, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
    return 0;
}

// When `shows` is set, the field re-reads the list's selection after the call, for messages that
// can change or clear it.
LRESULT to_list(HWND hwnd, ComboState& st, UINT lb_msg, WPARAM wParam, LPARAM lParam, bool shows) {
    LRESULT r = SendMessage(st.list, lb_msg, wParam, lParam);
    if (shows) show_selection(hwnd, st);
    return r;
}

LRESULT combo_message(HWND hwnd, ComboState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case CB_ADDSTRING: return to_list(hwnd, st, LB_ADDSTRING, wParam, lParam, false);
        case CB_INSERTSTRING: return to_list(hwnd, st, LB_INSERTSTRING, wParam, lParam, false);
        case CB_DELETESTRING: return to_list(hwnd, st, LB_DELETESTRING, wParam, lParam, false);
        case CB_DIR: return to_list(hwnd, st, LB_DIR, wParam, lParam, false);
        case CB_GETCOUNT: return to_list(hwnd, st, LB_GETCOUNT, wParam, lParam, false);
        case CB_GETCURSEL: return to_list(hwnd, st, LB_GETCURSEL, wParam, lParam, false);
        case CB_GETLBTEXT: return to_list(hwnd, st, LB_GETTEXT, wParam, lParam, false);
        case CB_GETLBTEXTLEN: return to_list(hwnd, st, LB_GETTEXTLEN, wParam, lParam, false);
        case CB_RESETCONTENT: return to_list(hwnd, st, LB_RESETCONTENT, wParam, lParam, true);
        case CB_FINDSTRING: return to_list(hwnd, st, LB_FINDSTRING, wParam, lParam, false);
        case CB_FINDSTRINGEXACT: return to_list(hwnd, st, LB_FINDSTRINGEXACT, wParam, lParam, false);
        case CB_SELECTSTRING: return to_list(hwnd, st, LB_SELECTSTRING, wParam, lParam, true);
        case CB_SETCURSEL: return to_list(hwnd, st, LB_SETCURSEL, wParam, lParam, true); // no notification
        case CB_GETITEMDATA: return to_list(hwnd, st, LB_GETITEMDATA, wParam, lParam, false);
        case CB_SETITEMDATA: return to_list(hwnd, st, LB_SETITEMDATA, wParam, lParam, false);
        case CB_SETITEMHEIGHT: return to_list(hwnd, st, LB_SETITEMHEIGHT, wParam, lParam, false);
        case CB_GETITEMHEIGHT:
            // A wParam of -1, read as 16 bits, asks for the selection field's item height, which
            // undoes the +6 added in on_create.
            if (static_cast<INT16>(wParam) == -1) return st.field_height - 6;
            return to_list(hwnd, st, LB_GETITEMHEIGHT, wParam, lParam, false);
        // TRUE is returned whether or not the state changed.
        case CB_SHOWDROPDOWN: drop(hwnd, st, wParam != 0); return TRUE;
        case CB_GETDROPPEDSTATE: return st.dropped ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT:
            if (lParam) {
                auto* r = reinterpret_cast<RECT*>(lParam);
                // The rectangle is the box's screen rectangle stretched down to drop_height from
                // its top.
                GetWindowRect(hwnd, r);
                r->bottom = r->top + st.drop_height;
            }
            return CB_OKAY;
        case CB_SETEXTENDEDUI: st.extended_ui = wParam != 0; return CB_OKAY;
        case CB_GETEXTENDEDUI: return st.extended_ui ? TRUE : FALSE;
        // These three need the edit; a drop-down list answers CB_ERR.
        case CB_LIMITTEXT: return st.edit ? SendMessage(st.edit, EM_LIMITTEXT, wParam, 0) : CB_ERR;
        case CB_GETEDITSEL: return st.edit ? SendMessage(st.edit, EM_GETSEL, 0, 0) : CB_ERR;
        case CB_SETEDITSEL: return st.edit ? SendMessage(st.edit, EM_SETSEL, 0, lParam) : CB_ERR;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

LRESULT combobox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // State is attached at WM_NCCREATE, so every later message finds it; earlier messages go
        // straight to DefWindowProc.
        attach_state<ComboState>(hwnd);
        // The scroll bar styles of a combo box are its list's: the box itself shows none.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style_of(hwnd) & ~(WS_VSCROLL | WS_HSCROLL)));
    }
    auto* st = state_of<ComboState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    // This range test relies on the CB_ message numbers running contiguously from CB_GETEDITSEL to
    // CB_FINDSTRINGEXACT.
    if (msg >= CB_GETEDITSEL && msg <= CB_FINDSTRINGEXACT)
        return combo_message(hwnd, *st, msg, wParam, lParam);
    switch (msg) {
        case WM_CREATE: return on_create(hwnd, *st, reinterpret_cast<const CREATESTRUCT*>(lParam));
        case WM_DESTROY:
            // Only a popup list is destroyed here; a child list goes with its parent.
            if (st->list && !(GetWindowLong(st->list, GWL_STYLE) & WS_CHILD)) DestroyWindow(st->list);
            return 0;
        case WM_NCDESTROY: {
            // State is detached only after default handling, as WM_NCDESTROY is the last message.
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            detach_state(hwnd);
            return r;
        }
        case WM_COMMAND: return on_child_command(hwnd, *st, lParam);
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_DELETEITEM:
        case WM_COMPAREITEM: return forward_owner(hwnd, msg, lParam);
        // WM_CTLCOLOR from the edit and the list is passed up, so the parent chooses their
        // colours.
        case WM_CTLCOLOR: return SendMessage(GetParent(hwnd), msg, wParam, lParam);
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            paint_field(hwnd, *st, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        // Returning 1 skips erasing; paint_field and the children cover the area.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A click focuses a drop-down list box itself, then toggles the drop-down; with an
            // edit, focus is left to the edit.
            if (GetFocus() != hwnd && !st->edit) SetFocus(hwnd);
            drop(hwnd, *st, !st->dropped);
            return 0;
        case WM_KEYDOWN: return on_key(hwnd, *st, wParam);
        case WM_CHAR:
            // In a drop-down list, typed characters go to the list for its own handling.
            if (!st->edit) SendMessage(st->list, WM_CHAR, wParam, lParam);
            return 0;
        case WM_SETFOCUS: return on_focus(hwnd, *st, true);
        case WM_KILLFOCUS: return on_focus(hwnd, *st, false);
        case WM_GETDLGCODE: return kDlgcWantArrows | kDlgcWantChars;
        case WM_SETTEXT:
            // With an edit, the text lives in the edit. Otherwise DefWindowProc keeps the box's
            // own text, which show_selection sets.
            if (st->edit) return SendMessage(st->edit, msg, wParam, lParam);
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            if (st->edit) return SendMessage(st->edit, msg, wParam, lParam);
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_SETFONT:
            st->font = static_cast<HFONT>(wParam);
            SendMessage(st->list, WM_SETFONT, wParam, lParam);
            if (st->edit) SendMessage(st->edit, WM_SETFONT, wParam, lParam);
            return 0;
        case WM_GETFONT: return st->font;
        case WM_ENABLE:
            // Enabling or disabling the box does the same to its children and repaints the field.
            EnableWindow(st->list, wParam != 0);
            if (st->edit) EnableWindow(st->edit, wParam != 0);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace orv::controls
