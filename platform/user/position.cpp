// Showing, hiding, moving, sizing, stacking, minimizing and maximizing windows.
#include <algorithm>

#include "user/frame.h"
#include "user/queue.h"

namespace orv::user {

namespace {

// Each parent's children list runs from front to back: a window earlier in the list is drawn above
// the ones after it. HWND_TOPMOST is treated like HWND_TOP, and an `after` window that is not a
// sibling also puts the window in front. Otherwise the window goes straight after `after`, which
// places it just below that window.
void restack(Window& w, HWND after) {
    Window* p = window(w.parent);
    if (!p) return;
    auto& list = p->children;
    auto it = std::find(list.begin(), list.end(), w.hwnd);
    if (it == list.end()) return;
    list.erase(it);
    if (after == HWND_TOP || after == HWND_TOPMOST) {
        list.insert(list.begin(), w.hwnd);
    } else if (after == HWND_BOTTOM) {
        list.push_back(w.hwnd);
    } else {
        auto at = std::find(list.begin(), list.end(), after);
        if (at == list.end())
            list.insert(list.begin(), w.hwnd);
        else
            list.insert(at + 1, w.hwnd);
    }
}

// Hides or shows the popups a window owns, when it is minimized or restored.
void show_owned_popups(HWND owner, bool show) {
    // The loop walks a copy of the list because the messages it sends run program code that may
    // create, destroy or restack windows.
    for (HWND h : std::vector<HWND>(top_level_list())) {
        Window* w = window(h);
        if (!w || w->owner != owner || !(w->style & WS_POPUP)) continue;
        if (!show && (w->style & WS_VISIBLE)) {
            // The mark records that only this code hid the popup. A popup the program hid on its
            // own is therefore left hidden when the owner is restored.
            w->hidden_by_owner = true;
            send_message(h, WM_SHOWWINDOW, FALSE, 1 /* the owner is being minimized */);
            SetWindowPos(h, 0, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (show && w->hidden_by_owner) {
            w->hidden_by_owner = false;
            send_message(h, WM_SHOWWINDOW, TRUE, 3 /* the owner is being restored */);
            SetWindowPos(h, 0, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// The caller must pass a live window, because `w` is used without a null check. The rectangle is
// saved only when the window is not maximized, so maximize, then minimize, then restore returns to
// the size it had before it was maximized.
void minimize(HWND hwnd) {
    Window* w = window(hwnd);
    if (w->minimized) return;
    if (!w->maximized) w->normal_rect = w->rect;
    // A top-level window that has been an icon before keeps its old slot. A child window takes a
    // new slot each time.
    if (!w->has_icon_pos || !is_top_level(*w)) {
        POINT slot = next_icon_slot();
        w->icon_pos = slot;
        w->has_icon_pos = true;
    }
    RECT icon = icon_rect_screen(*w); // from the slot, before the window becomes its icon
    w->minimized = true;
    w->style |= WS_MINIMIZE;
    w->style &= ~WS_MAXIMIZE;
    SetWindowPos(hwnd, 0, icon.left, icon.top, kIcon, kIcon, SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos sends messages whose handlers may destroy the window, so the handle is checked
    // again first.
    if (window(hwnd)) show_owned_popups(hwnd, false);
}

// The caller must pass a live window. If the window is neither minimized nor maximized, nothing
// happens.
void restore(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w->minimized && !w->maximized) return;
    bool was_min = w->minimized;
    if (was_min) {
        // The icon keeps its place for the next time.
        w->icon_pos = POINT{w->rect.left - (kIconSpacingX - kIcon) / 2, w->rect.top};
    }
    w->minimized = false;
    w->maximized = false;
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    // Both a minimized and a maximized window return to normal_rect, which minimize or maximize
    // saved.
    RECT r = w->normal_rect;
    SetWindowPos(hwnd, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (was_min && window(hwnd)) show_owned_popups(hwnd, true);
}

void maximize(HWND hwnd) {
    Window* w = window(hwnd);
    if (w->maximized) return;
    bool was_min = w->minimized;
    // Coming from an icon, normal_rect already holds the size from before minimizing, so it is
    // left as it is.
    if (!w->minimized) w->normal_rect = w->rect;
    w->minimized = false;
    w->maximized = true;
    w->style &= ~WS_MINIMIZE;
    w->style |= WS_MAXIMIZE;
    // The program may change the defaults in WM_GETMINMAXINFO. The maximized place and size are
    // taken from whatever it leaves in ptMaxPosition and ptMaxSize.
    MINMAXINFO mmi = default_minmax(*w);
    send_message(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    SetWindowPos(hwnd, 0, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (was_min && window(hwnd)) show_owned_popups(hwnd, true);
}

} // namespace

} // namespace orv::user

using namespace orv::user;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto& s = state();
    Window* w = window(hwnd);
    if (!w || hwnd == s.desktop) return FALSE;
    // Only top-level windows are ever activated by a move.
    if (!is_top_level(*w)) flags |= SWP_NOACTIVATE;
    WINDOWPOS wp;
    wp.hwnd = hwnd;
    wp.hwndInsertAfter = insertAfter;
    wp.x = x;
    wp.y = y;
    wp.cx = cx;
    wp.cy = cy;
    wp.flags = flags;
    // The current position and size are filled in, so WM_WINDOWPOSCHANGING handlers see real
    // values rather than the caller's zeros.
    if (flags & SWP_NOMOVE) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = w->rect.right - w->rect.left;
        wp.cy = w->rect.bottom - w->rect.top;
    }
    send_message(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = window(hwnd))) return FALSE;
    // The handler may rewrite the flags, position and size; from here on everything is read back
    // from `wp`.
    flags = wp.flags;

    // These are captured before the style and rectangle change, so the old screen area can be
    // repainted later.
    bool was_shown = is_shown(*w);
    RECT old_screen = window_rect_screen(*w);
    // An icon's title hangs below its picture, outside the window's rectangle: it moves with it.
    const bool icon = w->minimized && is_top_level(*w);
    RECT old_title = icon ? icon_title_rect_screen(*w) : RECT{};
    RECT old_rect = w->rect;
    // A negative width or height gives an empty rectangle. For example, cx = -5 gives a width of
    // 0.
    RECT new_rect{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
    bool sized = (new_rect.right - new_rect.left) != (old_rect.right - old_rect.left) ||
                 (new_rect.bottom - new_rect.top) != (old_rect.bottom - old_rect.top);
    bool moved = new_rect.left != old_rect.left || new_rect.top != old_rect.top;
    // With these flags, a changed wp.x or wp.cx set by the handler is ignored.
    if (flags & SWP_NOMOVE) moved = false;
    if (flags & SWP_NOSIZE) sized = false;

    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    if (moved || sized) {
        int dx = new_rect.left - old_rect.left, dy = new_rect.top - old_rect.top;
        w->rect = new_rect;
        // A pure move shifts the client rectangle by the same amount. For example, a move of (10,
        // -4) adds 10 to its left and right and subtracts 4 from its top and bottom. A new size or
        // frame needs the client area worked out again.
        if (sized || (flags & SWP_FRAMECHANGED)) {
            recalc_client(hwnd);
        } else {
            w->client.left += dx;
            w->client.right += dx;
            w->client.top += dy;
            w->client.bottom += dy;
        }
    } else if (flags & SWP_FRAMECHANGED) {
        recalc_client(hwnd);
    }
    if (!(w = window(hwnd))) return FALSE;
    if (!(flags & SWP_NOZORDER)) restack(*w, insertAfter);

    bool now_shown = is_shown(*w);
    // Both the old and the new screen areas are invalidated, so what the window uncovers and its
    // new place are both repainted. A z-order change counts as a change even when nothing moved.
    if (!(flags & SWP_NOREDRAW) && (was_shown || now_shown)) {
        bool changed = moved || sized || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) ||
                       !(flags & SWP_NOZORDER);
        if (changed) {
            if (was_shown) invalidate_screen_area(old_screen);
            if (now_shown) invalidate_screen_area(window_rect_screen(*w));
            if (icon && was_shown) invalidate_screen_area(old_title);
            if (icon && now_shown) invalidate_screen_area(icon_title_rect_screen(*w));
        }
    }
    // A hidden window gives up activation, and focus held by it or its descendants is cleared.
    if ((flags & SWP_HIDEWINDOW) && was_shown) {
        if (s.active == hwnd) activate_next(hwnd);
        if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) SetFocus(0);
    }
    if (!(w = window(hwnd))) return FALSE;
    wp.flags = flags;
    // The flags in WM_WINDOWPOSCHANGED report what actually happened, not what was asked for.
    if (!moved) wp.flags |= SWP_NOMOVE;
    if (!sized) wp.flags |= SWP_NOSIZE;
    send_message(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = window(hwnd))) return FALSE;
    // Activation happens only for a window that is shown and enabled.
    if (!(flags & SWP_NOACTIVATE) && is_shown(*w) && !(w->style & WS_DISABLED)) set_active(hwnd, WA_ACTIVE);
    return TRUE;
}

// MoveWindow never changes the z-order or the activation. A false `repaint` skips invalidation
// altogether.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!repaint) flags |= SWP_NOREDRAW;
    return SetWindowPos(hwnd, 0, x, y, width, height, flags);
}

// Without SWP_NOACTIVATE, a top-level window brought to the top is also activated.
BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns whether the window was visible before the call.
BOOL ShowWindow(HWND hwnd, int cmd) {
    auto& s = state();
    Window* w = window(hwnd);
    if (!w || hwnd == s.desktop) return FALSE;
    bool was_visible = (w->style & WS_VISIBLE) != 0;
    bool top = is_top_level(*w);
    bool show = cmd != SW_HIDE;
    // Only these commands activate, and only top-level windows.
    bool activate = top && (cmd == SW_SHOWNORMAL || cmd == SW_SHOW || cmd == SW_SHOWMAXIMIZED ||
                            cmd == SW_SHOWMINIMIZED || cmd == SW_RESTORE);

    // WM_SHOWWINDOW is sent only when the visibility flag actually changes.
    if (show && !was_visible) send_message(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!show && was_visible) send_message(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = window(hwnd))) return was_visible;

    switch (cmd) {
        case SW_HIDE:
            if (was_visible)
                SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return was_visible;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            // The window is shown first with no other change, then turned into an icon.
            if (!was_visible)
                SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                             SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (window(hwnd)) minimize(hwnd);
            // SW_MINIMIZE passes activation to another window. SW_SHOWMINIMIZED keeps it on the
            // icon but takes the focus out of its children.
            if (cmd == SW_MINIMIZE && window(hwnd) && s.active == hwnd) activate_next(hwnd);
            if (cmd == SW_SHOWMINIMIZED && window(hwnd)) {
                set_active(hwnd, WA_ACTIVE);
                // A minimized window keeps no keyboard focus in its children.
                if (s.focus && IsChild(hwnd, s.focus)) SetFocus(0);
            }
            // The minimize commands return here, so they skip the general activation below.
            // SW_SHOWMINNOACTIVE therefore never activates.
            return was_visible;
        case SW_MAXIMIZE:
            if (!was_visible)
                SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                             SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (window(hwnd)) maximize(hwnd);
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
        case SW_SHOWNOACTIVATE:
            if (!was_visible)
                SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                             SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (window(hwnd)) restore(hwnd);
            break;
        // The window's current state, whether minimized, maximized or normal, is left as it is.
        default: // SW_SHOW, SW_SHOWNA and unknown values show the window as it is
            if (!was_visible)
                SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                             SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
    }
    if (activate && window(hwnd) && !(window(hwnd)->style & WS_DISABLED)) set_active(hwnd, WA_ACTIVE);
    return was_visible;
}

// OpenIcon returns FALSE without doing anything for a window that is not minimized.
BOOL OpenIcon(HWND hwnd) {
    if (!IsIconic(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return TRUE;
}

BOOL CloseWindow(HWND hwnd) {
    if (!window(hwnd)) return FALSE;
    ShowWindow(hwnd, SW_MINIMIZE);
    return TRUE;
}

void GetWindowRect(HWND hwnd, RECT* out) {
    Window* w = window(hwnd);
    if (!w || !out) return;
    *out = window_rect_screen(*w);
}

void GetClientRect(HWND hwnd, RECT* out) {
    Window* w = window(hwnd);
    if (!w || !out) return;
    *out = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

void ClientToScreen(HWND hwnd, POINT* pt) {
    Window* w = window(hwnd);
    if (!w || !pt) return;
    RECT c = client_rect_screen(*w);
    pt->x += c.left;
    pt->y += c.top;
}

void ScreenToClient(HWND hwnd, POINT* pt) {
    Window* w = window(hwnd);
    if (!w || !pt) return;
    RECT c = client_rect_screen(*w);
    pt->x -= c.left;
    pt->y -= c.top;
}

// A handle of 0 on either side stands for screen coordinates. Each point is converted through the
// screen.
void MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count) {
    for (UINT i = 0; i < count; ++i) {
        if (from) ClientToScreen(from, &pts[i]);
        if (to) ScreenToClient(to, &pts[i]);
    }
}

// A window with the given style is laid out at 1000 × 1000, and the frame widths are read from
// where its client area lands. For example, a client area of {4, 23, 996, 996} grows `rect` by 4
// on the left, 23 at the top, and 4 on the right and bottom.
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return;
    Window probe;
    probe.style = style;
    probe.exstyle = exStyle;
    probe.menu = menu ? 1 : 0;
    // With the desktop as its parent, the probe window is laid out as a top-level window.
    probe.parent = state().desktop;
    RECT big{0, 0, 1000, 1000};
    RECT c = default_client_rect(probe, big);
    rect->left -= c.left;
    rect->top -= c.top;
    rect->right += big.right - c.right;
    rect->bottom += big.bottom - c.bottom;
}

void AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) {
    AdjustWindowRectEx(rect, style, menu, 0);
}

BOOL IsIconic(HWND hwnd) {
    Window* w = window(hwnd);
    return w && w->minimized;
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = window(hwnd);
    return w && w->maximized;
}
