// The "Static" class: labels, icons, rectangles and frames. Statics never take input: they
// answer HTTRANSPARENT so that clicks reach the window below.
#include "controls/procs.h"

#include <string>

#include "controls/common.h"
#include "controls/state.h"
#include "core/debug.h"

namespace orv::controls {

namespace {

// Per-control data: the font from WM_SETFONT (0 lets font_or_default choose) and the icon from
// STM_SETICON or loaded at WM_CREATE.
struct StaticState : ControlState {
    HFONT font = 0;
    HICON icon = 0;
};

DWORD kind_of(HWND hwnd) {
    // Only the low four style bits pick the kind, so flags such as SS_NOPREFIX don't change it.
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
}

UINT text_format(DWORD style) {
    // Tab expansion is kept for every kind except SS_SIMPLE, whose case replaces the whole set
    // with a single line; SS_LEFTNOWORDWRAP keeps only tab expansion, and any other kind wraps
    // words.
    UINT f = DT_EXPANDTABS;
    switch (style & 0x0F) {
        case SS_CENTER: f |= DT_CENTER | DT_WORDBREAK; break;
        case SS_RIGHT: f |= DT_RIGHT | DT_WORDBREAK; break;
        case SS_SIMPLE: f = DT_SINGLELINE; break;
        case SS_LEFTNOWORDWRAP: break;
        default: f |= DT_WORDBREAK; break;
    }
    // Applied after the switch so it also reaches SS_SIMPLE, whose case discarded the earlier
    // flags.
    if (style & SS_NOPREFIX) f |= DT_NOPREFIX;
    return f;
}

void paint_text(HWND hwnd, HDC dc, const StaticState& st, DWORD style) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The background is filled here with the parent's brush because WM_ERASEBKGND does nothing for
    // statics.
    HBRUSH bg = ctlcolor_brush(hwnd, dc, CTLCOLOR_STATIC);
    FillRect(dc, &rc, bg);
    SelectObject(dc, font_or_default(st.font));
    SetBkMode(dc, TRANSPARENT);
    // Disabled text is grey; otherwise the DC's current text colour is used.
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = window_text(hwnd);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc, text_format(style));
}

void paint_shape(HWND hwnd, HDC dc, DWORD kind) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    COLORREF c = GetSysColor(COLOR_WINDOWFRAME);
    // Black-family kinds keep the window-frame colour; grey kinds use the button shadow and white
    // kinds the window colour.
    if (kind == SS_GRAYRECT || kind == SS_GRAYFRAME) c = GetSysColor(COLOR_BTNSHADOW);
    if (kind == SS_WHITERECT || kind == SS_WHITEFRAME) c = GetSysColor(COLOR_WINDOW);
    // Kinds up to SS_WHITERECT are solid fills; the higher kinds in the range on_paint passes are
    // one-pixel outlines.
    if (kind <= SS_WHITERECT)
        fill_rect(dc, rc, c);
    else
        draw_frame(dc, rc, c);
}

void on_paint(HWND hwnd, StaticState& st) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    DWORD kind = style & 0x0F;
    if (kind == SS_ICON) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc, &rc, ctlcolor_brush(hwnd, dc, CTLCOLOR_STATIC));
        // The icon is drawn at the client origin without scaling; with no icon only the background
        // shows.
        if (st.icon) DrawIcon(dc, 0, 0, st.icon);
    } else if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
        paint_shape(hwnd, dc, kind);
    } else {
        paint_text(hwnd, dc, st, style);
    }
    EndPaint(hwnd, &ps);
}

HICON set_icon(HWND hwnd, StaticState& st, HICON icon) {
    HICON old = st.icon;
    st.icon = icon;
    // A non-null icon resizes the control to the system icon size while keeping its position;
    // clearing the icon leaves the size alone.
    if (icon)
        SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

} // namespace

LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // State is attached at WM_NCCREATE, so any message before it, or after WM_NCDESTROY detached
    // it, finds no state and goes straight to DefWindowProc.
    if (msg == WM_NCCREATE) attach_state<StaticState>(hwnd);
    auto* st = state_of<StaticState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_NCDESTROY: {
            // Default handling runs first while the state still exists; the state is dropped only
            // afterwards.
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            detach_state(hwnd);
            return r;
        }
        case WM_CREATE: {
            // An icon static names its icon in the window text ("#30" for a number), loaded from the
            // instance that made it (a dialog's). A missing icon leaves the static empty; the program
            // can still give one by STM_SETICON.
            auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            if (kind_of(hwnd) == SS_ICON && GetWindowTextLength(hwnd) > 0) {
                std::string name = window_text(hwnd);
                HINSTANCE instance =
                    cs ? cs->hInstance : static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
                HICON icon = LoadIcon(instance, name.c_str());
                if (icon)
                    set_icon(hwnd, *st, icon);
                else
                    core::debug_log("ctl", "icon static: no icon \"" + name + "\"");
            }
            return 0;
        }
        case WM_PAINT: on_paint(hwnd, *st); return 0;
        // Reports the erase as done; WM_PAINT fills the background itself, so it is painted only
        // once.
        case WM_ERASEBKGND: return 1;
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_GETDLGCODE: return kDlgcStatic;
        case WM_SETTEXT: {
            // The default procedure stores the text; the repaint then shows it.
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
        case WM_SETFONT:
            st->font = static_cast<HFONT>(wParam);
            // The low word of lParam is the redraw flag; without it the new font shows at the next
            // paint.
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return st->font;
        // Answers the previous icon, as set_icon returns it.
        case STM_SETICON: return set_icon(hwnd, *st, static_cast<HICON>(wParam));
        case STM_GETICON: return st->icon;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace orv::controls
