/*
 * Keeps the view's scroll positions in ViewState, counted in rows vertically and in characters
 * horizontally. UpdateScrollRanges derives both maxima from the loaded rows, the content width and
 * the client size, so it must run after each load and resize. The scroll handlers clamp each move
 * into 0 to the maximum, shift the pixels already drawn and let Windows repaint the uncovered
 * strip. Keys are turned into the same scroll messages and sent to the view itself.
 */
#include "viewer/window/view_scroll.h"

#include <algorithm>

#include "resources/orvantex_ids.h"
#include "viewer/window/view_state.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr int kHorizontalPage = 8;

// A scroll while the notice is on the screen repaints everything: the notice goes.
void DropNotice(HWND view, ViewState& v) {
    if (!v.noticeShown) return;
    InvalidateRect(view, nullptr, TRUE);
    v.noticeShown = false;
}

int PageRows(const ViewState& v) {
    // The page is at least one row, so a window shorter than a line still pages.
    return std::max(1, v.clientHeight / v.lh);
}

// The client size as it is now: hiding or showing one scroll bar changes it for the other.
void ReadClientSize(HWND view, ViewState& v) {
    RECT client;
    GetClientRect(view, &client);
    v.clientWidth = client.right;
    v.clientHeight = client.bottom;
}

} // namespace

void UpdateScrollRanges(HWND view) {
    ViewState& v = viewState();
    ReadClientSize(view, v);
    const int visible = v.clientHeight / v.lh;
    // The extra row is the top line that painting leaves to the row above vpos. Example: 100 rows
    // with 30 visible give vmax 71.
    v.vmax = static_cast<INT16>(std::max(0, v.rows + 1 - visible));
    v.vpos = std::min(v.vpos, v.vmax);
    SetScrollRange(view, SB_VERT, 0, v.vmax, FALSE);
    SetScrollPos(view, SB_VERT, v.vpos, TRUE);

    // Setting the vertical range may show or hide the vertical bar, so the width is read again
    // before the horizontal range is computed.
    ReadClientSize(view, v);
    // Example: text content of 132 × 8 = 1,056 pixels in a 640-pixel client gives 52 + 2 = 54.
    v.hmax = static_cast<INT16>(std::max(0, (v.contentWidth - v.clientWidth) / v.cw + 2));
    v.hpos = std::min(v.hpos, v.hmax);
    SetScrollRange(view, SB_HORZ, 0, v.hmax, FALSE);
    SetScrollPos(view, SB_HORZ, v.hpos, TRUE);
}

void ScrollVertically(HWND view, WPARAM code, int thumb) {
    ViewState& v = viewState();
    int amount = 0;
    switch (code) {
        case SB_LINEUP: amount = -1; break;
        case SB_LINEDOWN: amount = 1; break;
        case SB_PAGEUP: amount = -PageRows(v); break;
        case SB_PAGEDOWN: amount = PageRows(v); break;
        case SB_THUMBTRACK: amount = thumb - v.vpos; break; // the view follows the dragged thumb
        case SB_TOP: amount = -v.vpos; break;
        case SB_BOTTOM: amount = v.vmax - v.vpos; break;
        default: break;
    }
    amount = std::clamp(amount, -v.vpos, v.vmax - v.vpos);
    if (amount == 0) return;
    v.vpos = static_cast<INT16>(v.vpos + amount);
    // Only the strip uncovered by the shift is invalidated; UpdateWindow then paints it at once,
    // so dragging the thumb redraws as it moves.
    ScrollWindow(view, 0, -amount * v.lh, nullptr, nullptr);
    SetScrollPos(view, SB_VERT, v.vpos, TRUE);
    DropNotice(view, v);
    UpdateWindow(view);
}

void ScrollHorizontally(HWND view, WPARAM code, int thumb) {
    ViewState& v = viewState();
    int amount = 0;
    switch (code) {
        case SB_LINELEFT: amount = -1; break;
        case SB_LINERIGHT: amount = 1; break;
        case SB_PAGELEFT: amount = -kHorizontalPage; break;
        case SB_PAGERIGHT: amount = kHorizontalPage; break;
        // The horizontal thumb acts only when it is released, since SB_THUMBTRACK is not handled
        // here.
        case SB_THUMBPOSITION: amount = thumb - v.hpos; break;
        default: break;
    }
    amount = std::clamp(amount, -v.hpos, v.hmax - v.hpos);
    if (amount == 0) return;
    v.hpos = static_cast<INT16>(v.hpos + amount);
    ScrollWindow(view, -amount * v.cw, 0, nullptr, nullptr);
    SetScrollPos(view, SB_HORZ, v.hpos, TRUE);
    DropNotice(view, v);
}

void OnViewKey(HWND view, WPARAM key) {
    struct KeyRow {
        int key;
        UINT message;
        WPARAM code;
    };
    constexpr KeyRow kKeys[] = {
        {VK_HOME, WM_VSCROLL, SB_TOP},      {VK_END, WM_VSCROLL, SB_BOTTOM},
        {VK_PRIOR, WM_VSCROLL, SB_PAGEUP},  {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
        {VK_UP, WM_VSCROLL, SB_LINEUP},     {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
        {VK_LEFT, WM_HSCROLL, SB_PAGELEFT}, {VK_RIGHT, WM_HSCROLL, SB_PAGERIGHT},
    };
    if (key == VK_ESCAPE) {
        SendMessage(view, WM_COMMAND, CMD_VIEW_CLOSE, 0);
        return;
    }
    // Sending the key's scroll message to the view runs it through the same clamping as the scroll
    // bars.
    for (const KeyRow& row : kKeys)
        if (static_cast<WPARAM>(row.key) == key) SendMessage(view, row.message, row.code, 0);
}

} // namespace orvantex
