// The "Button" class: push buttons, check boxes, radio buttons, group boxes and owner-drawn
// buttons. A click is a press and a release inside the button; Space does the same from the
// keyboard. BN_CLICKED goes to the parent after an automatic button changed its check.
#include "controls/button.h"

#include "controls/common.h"
#include "controls/procs.h"

namespace orv::controls {

namespace {

DWORD style_of(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}
DWORD kind(HWND hwnd) {
    return button_kind(style_of(hwnd));
}

// These are the six kinds that hold a check state; for every other kind BM_GETCHECK answers 0 and
// BM_SETCHECK does nothing.
bool has_check(DWORD k) {
    return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_RADIOBUTTON || k == BS_3STATE ||
           k == BS_AUTO3STATE || k == BS_AUTORADIOBUTTON;
}

// Builds the owner-draw request from the button's state and paints through a DC of its own with
// the button's font selected, then sends WM_DRAWITEM to the parent. Without a parent nothing is
// drawn.
void send_draw_item(HWND hwnd, const ButtonState& st, UINT action) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    DRAWITEMSTRUCT di;
    di.CtlType = ODT_BUTTON;
    di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    di.itemAction = action;
    di.itemState = (st.pushed ? ODS_SELECTED : 0) | (st.focused ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    di.hwndItem = hwnd;
    di.hDC = GetDC(hwnd);
    GetClientRect(hwnd, &di.rcItem);
    SelectObject(di.hDC, font_or_default(st.font));
    SendMessage(parent, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    ReleaseDC(hwnd, di.hDC);
}

// Repaints the button now; an owner-drawn button is asked to draw the part that changed.
void redraw(HWND hwnd, const ButtonState& st, UINT owner_action) {
    // A hidden owner-drawn button gets no draw request; other kinds are only invalidated, without
    // erasing, and are painted at the next WM_PAINT.
    if (kind(hwnd) == BS_OWNERDRAW) {
        if (IsWindowVisible(hwnd)) send_draw_item(hwnd, st, owner_action);
        return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void set_pushed(HWND hwnd, ButtonState& st, bool pushed) {
    // An unchanged state causes no redraw, so repeated mouse moves inside the button cost nothing.
    if (st.pushed == pushed) return;
    st.pushed = pushed;
    redraw(hwnd, st, ODA_SELECT);
}

// Unchecks the other automatic radio buttons of the group: the siblings between the group's
// first control (WS_GROUP) and the next group.
void uncheck_group(HWND hwnd) {
    HWND first = hwnd;
    // Walks back to the sibling with WS_GROUP, or to the first sibling when none has it.
    while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev) break;
        first = prev;
    }
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        // The walk stops at the next control that starts a group.
        if (h != first && (GetWindowLong(h, GWL_STYLE) & WS_GROUP)) break;
        if (h == hwnd) continue;
        // Only controls whose dialog code marks them as radio buttons are unchecked, through
        // BM_SETCHECK so each repaints itself.
        if (SendMessage(h, WM_GETDLGCODE, 0, 0) & kDlgcRadioButton) SendMessage(h, BM_SETCHECK, 0, 0);
    }
}

void click(HWND hwnd, ButtonState& st) {
    switch (kind(hwnd)) {
        case BS_AUTOCHECKBOX: SendMessage(hwnd, BM_SETCHECK, st.check ? 0 : 1, 0); break;
        // The three-state cycle is 0, 1, 2, 0: a check of 2 gives (2 + 1) % 3 = 0.
        case BS_AUTO3STATE: SendMessage(hwnd, BM_SETCHECK, (st.check + 1) % 3, 0); break;
        case BS_AUTORADIOBUTTON:
            SendMessage(hwnd, BM_SETCHECK, 1, 0);
            uncheck_group(hwnd);
            break;
        default: break;
    }
    // BN_CLICKED goes out for every kind, push buttons included, after any change of check.
    notify_parent(hwnd, BN_CLICKED);
}

LRESULT on_button_down(HWND hwnd, ButtonState& st) {
    if (kind(hwnd) == BS_GROUPBOX) return 0;
    SetFocus(hwnd);
    // The capture keeps mouse messages coming while the pointer is outside, so the press can be
    // followed and the release seen.
    SetCapture(hwnd);
    st.tracking = true;
    set_pushed(hwnd, st, true);
    return 0;
}

LRESULT on_mouse_move(HWND hwnd, ButtonState& st, LPARAM lParam) {
    if (!st.tracking) return 0;
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The coordinates are sign-extended. With the capture, a pointer 10 pixels left of the button
    // gives 0xFFF6, read as -10, which is outside and shows the button raised.
    int x = static_cast<INT16>(LOWORD(lParam)), y = static_cast<INT16>(HIWORD(lParam));
    set_pushed(hwnd, st, x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom);
    return 0;
}

LRESULT on_button_up(HWND hwnd, ButtonState& st) {
    if (!st.tracking) return 0;
    st.tracking = false;
    bool was_pushed = st.pushed;
    set_pushed(hwnd, st, false);
    if (GetCapture() == hwnd) ReleaseCapture();
    // A release counts as a click only when the button was still pushed, that is, when the pointer
    // was inside.
    if (was_pushed) click(hwnd, st);
    return 0;
}

LRESULT on_key(HWND hwnd, ButtonState& st, UINT msg, WPARAM key) {
    if (key != VK_SPACE) return DefWindowProc(hwnd, msg, key, 0);
    if (msg == WM_KEYDOWN) {
        st.space_down = true;
        set_pushed(hwnd, st, true);
    } else if (st.space_down) {
        st.space_down = false;
        bool was_pushed = st.pushed;
        set_pushed(hwnd, st, false);
        if (was_pushed) click(hwnd, st);
    }
    return 0;
}

LRESULT on_focus(HWND hwnd, ButtonState& st, bool gained) {
    st.focused = gained;
    // Losing the focus drops any press in progress, by mouse or Space, without a click.
    if (!gained) {
        st.space_down = false;
        if (st.tracking && GetCapture() == hwnd) ReleaseCapture();
        st.tracking = false;
        st.pushed = false;
    }
    redraw(hwnd, st, ODA_FOCUS);
    return 0;
}

LRESULT on_set_check(HWND hwnd, ButtonState& st, WPARAM value) {
    DWORD k = kind(hwnd);
    if (!has_check(k)) return 0;
    // Values above 2 become 1, and 2 is kept only for three-state kinds: BM_SETCHECK 2 on a check
    // box stores 1.
    UINT v = value > 2 ? 1 : value;
    if (v == 2 && k != BS_3STATE && k != BS_AUTO3STATE) v = 1;
    if (st.check != v) {
        st.check = v;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT dialog_code(HWND hwnd) {
    switch (kind(hwnd)) {
        case BS_PUSHBUTTON: return kDlgcButton | kDlgcUndefPushButton;
        case BS_DEFPUSHBUTTON: return kDlgcButton | kDlgcDefPushButton;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return kDlgcButton | kDlgcRadioButton;
        case BS_GROUPBOX: return kDlgcStatic;
        default: return kDlgcButton;
    }
}

LRESULT on_set_style(HWND hwnd, WPARAM style, LPARAM redraw_now) {
    DWORD s = style_of(hwnd);
    // The low 16 bits are replaced by the new style and the high ones kept.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((s & ~0xFFFFu) | style));
    if (LOWORD(redraw_now)) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT on_paint(HWND hwnd, ButtonState& st) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (kind(hwnd) == BS_OWNERDRAW) {
        // The paint's own DC is ended first, which validates the area; the owner then draws
        // through a fresh DC.
        EndPaint(hwnd, &ps);
        send_draw_item(hwnd, st, ODA_DRAWENTIRE);
        return 0;
    }
    SelectObject(dc, font_or_default(st.font));
    if (st.look == ButtonLook::Toolkit)
        paint_toolkit_button(hwnd, dc, st);
    else
        paint_button(hwnd, dc, st);
    EndPaint(hwnd, &ps);
    return 0;
}

} // namespace

LRESULT button_proc_with_look(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, ButtonLook look) {
    // State is attached at WM_NCCREATE, with its look fixed there; a message before that finds no
    // state and goes to DefWindowProc.
    if (msg == WM_NCCREATE) attach_state<ButtonState>(hwnd).look = look;
    auto* st = state_of<ButtonState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_NCDESTROY: {
            // The default handling runs before the state is removed.
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            detach_state(hwnd);
            return r;
        }
        case WM_PAINT: return on_paint(hwnd, *st);
        // Answering 1 means no background erase happens for a button.
        case WM_ERASEBKGND: return 1;
        case WM_NCHITTEST:
            // A group box lets mouse messages pass to the windows beneath it.
            if (kind(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_GETDLGCODE: return dialog_code(hwnd);
        case WM_LBUTTONDOWN:
        // A double click starts a press like a single one, so a quick second click also counts.
        case WM_LBUTTONDBLCLK: return on_button_down(hwnd, *st);
        case WM_MOUSEMOVE: return on_mouse_move(hwnd, *st, lParam);
        case WM_LBUTTONUP: return on_button_up(hwnd, *st);
        case WM_KEYDOWN:
        case WM_KEYUP: return on_key(hwnd, *st, msg, wParam);
        case WM_SETFOCUS: return on_focus(hwnd, *st, true);
        case WM_KILLFOCUS: return on_focus(hwnd, *st, false);
        case WM_CANCELMODE:
            // Cancel mode drops the press without a click.
            st->tracking = false;
            if (GetCapture() == hwnd) ReleaseCapture();
            set_pushed(hwnd, *st, false);
            return 0;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case WM_SETFONT:
            st->font = static_cast<HFONT>(wParam);
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_GETFONT: return st->font;
        case BM_GETCHECK: return has_check(kind(hwnd)) ? st->check : 0;
        case BM_SETCHECK: return on_set_check(hwnd, *st, wParam);
        // The check value forms the low bits, combined with the pushed and focus flags.
        case BM_GETSTATE: return st->check | (st->pushed ? BST_PUSHED : 0) | (st->focused ? BST_FOCUS : 0);
        // Changes only the pushed look; no click follows.
        case BM_SETSTATE: set_pushed(hwnd, *st, wParam != 0); return 0;
        case BM_SETSTYLE: return on_set_style(hwnd, wParam, lParam);
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return button_proc_with_look(hwnd, msg, wParam, lParam, ButtonLook::Standard);
}

} // namespace orv::controls
