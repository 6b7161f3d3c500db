// BorShade: the toolkit's frames and lines. A group is a recessed (or raised) box with an
// optional caption inside its top band; a dip is a recessed line and a bump a raised one, horizontal or
// vertical, as thick as the control. Shades take no input: clicks pass through.
#include <algorithm>
#include <string>

#include "controls/common.h"
#include "controls/procs.h"
#include "controls/state.h"

namespace orv::controls {

namespace {

struct ShadeState : ControlState {
    HFONT font = 0;
};

void line(HDC dc, const RECT& r, bool horizontal, bool recessed) {
    COLORREF first = recessed ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF second = recessed ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_BTNSHADOW);
    if (horizontal) {
        int mid = r.top + std::max(1, height_of(r) / 2);
        fill_rect(dc, RECT{r.left, r.top, r.right, mid}, first);
        fill_rect(dc, RECT{r.left, mid, r.right, std::max(mid + 1, r.bottom)}, second);
    } else {
        int mid = r.left + std::max(1, width_of(r) / 2);
        fill_rect(dc, RECT{r.left, r.top, mid, r.bottom}, first);
        fill_rect(dc, RECT{mid, r.top, std::max(mid + 1, r.right), r.bottom}, second);
    }
}

void group(HWND hwnd, HDC dc, const ShadeState& st, const RECT& r, bool recessed, DWORD style) {
    // The frame goes round the whole control; the caption sits inside its top band, so a header
    // frame only a line high shows its caption in the middle of it.
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    draw_edges(dc, r, recessed ? dark : light, recessed ? light : dark);
    std::string caption = (style & BSS_CAPTION) ? window_text(hwnd) : std::string();
    if (caption.empty()) return;
    SelectObject(dc, font_or_default(st.font));
    int h = font_height(st.font);
    int band = height_of(r) < 2 * h ? height_of(r) : h + 6;
    int top = r.top + std::max(1, (band - h) / 2);
    RECT text{r.left + 4, top, r.right - 4, std::min(r.bottom - 1, top + h)};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    UINT align = (style & BSS_CTEXT) ? DT_CENTER : (style & BSS_RTEXT) ? DT_RIGHT : DT_LEFT;
    if (style & BSS_NOPREFIX) align |= DT_NOPREFIX;
    DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text, align | DT_SINGLELINE);
}

void paint(HWND hwnd, ShadeState& st, HDC dc) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    switch (style & 0x0F) {
        case BSS_HDIP: line(dc, rc, true, true); break;
        case BSS_VDIP: line(dc, rc, false, true); break;
        case BSS_HBUMP: line(dc, rc, true, false); break;
        case BSS_VBUMP: line(dc, rc, false, false); break;
        case BSS_RGROUP: group(hwnd, dc, st, rc, false, style); break;
        default: group(hwnd, dc, st, rc, true, style); break;
    }
}

} // namespace

LRESULT bor_shade_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) attach_state<ShadeState>(hwnd);
    auto* st = state_of<ShadeState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_NCDESTROY: {
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            detach_state(hwnd);
            return r;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            paint(hwnd, *st, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_GETDLGCODE: return kDlgcStatic;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_SETFONT:
            st->font = static_cast<HFONT>(wParam);
            if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return st->font;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace orv::controls
