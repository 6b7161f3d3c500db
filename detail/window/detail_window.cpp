// The detail window's procedure: its creation and closing, its children's drawing and colours,
// the totals, and the routing of commands to detail_commands.cpp.
#include "detail/window/detail_window.h"

#include "detail/drag/drag_files.h"
#include "detail/window/detail_draw.h"
#include "detail/window/detail_fill.h"
#include "detail/window/detail_internal.h"
#include "detail/window/detail_rules.h"
#include "detail/window/detail_state.h"
#include "detail/window/detail_totals.h"
#include "frame/frame_state.h"
#include "frame/program_messages.h"
#include "frame/window_registry.h"
#include "mainwin/main_state.h"
#include "mainwin/other_windows.h"
#include "resources/orvantex_ids.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// Owner-drawn fixed-height items with LBS_SORT and no LBS_HASSTRINGS, so the list box orders its
// items by sending WM_COMPAREITEM to this window; LBS_NOINTEGRALHEIGHT lets the list take any
// height it is given.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                             LBS_NOTIFY | LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED |
                             LBS_NOINTEGRALHEIGHT;

// Takes the window DC's font metrics once. cx is the average character width, cxCaps is one and a
// half times that for a variable-pitch font (cx 8 gives 12), and cy is the line height used for
// each list item.
void TakeFontFigures(HWND window) {
    DetailState& s = detailState();
    HDC dc = GetDC(window);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    ReleaseDC(window, dc);
    s.cx = tm.tmAveCharWidth;
    // Variable pitch is flagged by the low bit, as the platform does it.
    s.cxCaps = (tm.tmPitchAndFamily & 1) ? 3 * s.cx / 2 : s.cx;
    s.cy = tm.tmHeight + tm.tmExternalLeading;
}

// The highlight background is mapped to the nearest colour the display can show. The brush is kept
// in detailState, used as the class background and the WM_CTLCOLOR answer, and deleted on
// WM_DESTROY.
HBRUSH MakeBackgroundBrush(HWND window) {
    HDC dc = GetDC(window);
    const COLORREF nearest = GetNearestColor(dc, Highlights().backgroundColor);
    ReleaseDC(window, dc);
    return CreateSolidBrush(nearest);
}

// The font figures are taken before the list is sized by them. On a failed entry buffer, both
// messages are posted rather than sent, so they run after WM_CREATE returns 0 and creation
// completes.
LRESULT Create(HWND window) {
    DetailState& s = detailState();
    s.window = window;
    SetProgramWindow(mw::kDetailWindowRole, window);
    // Its frame handles Alt+A itself.
    KeepAcceleratorsOff(window);
    TakeFontFigures(window);
    s.background = MakeBackgroundBrush(window);
    SetClassWord(window, GCW_HBRBACKGROUND, s.background);
    ShowArrow();

    if (!AllocateEntryBuffer()) {
        PostMessage(frameState().mainWindow, WM_COMMAND, CMD_DETAIL_GONE, 0);
        PostMessage(window, WM_CLOSE, 0, 0);
        return 0;
    }
    // The list starts at zero size and gets its place only when WM_SIZE runs LayOutDetailWindow.
    s.list = CreateWindow("ListBox_Zarad", "", kListStyle, 0, 0, 0, 0, window,
                          static_cast<HMENU>(IDC_DETAIL_LIST), frameState().appInstance, nullptr);
    if (!s.list)
        BWCCMessageBox(window, "Can't Create Listbox WIndow", "detail", MB_OK);
    else
        HookDetailListKeys(s.list);
    // The button bar is made even when the list could not be.
    s.buttonBar = CreateDetailButtonBar(window);
    if (s.list) {
        SetFocus(s.list);
        // The scroll width is 46 average widths plus 13 capital widths: with cx 8 and cxCaps 12
        // that is 368 + 156 = 524 pixels.
        SendMessage(s.list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(46 * s.cx + 13 * s.cxCaps), 0);
    }
    return 0;
}

// s.window is cleared before DestroyWindow, so Destroy's own test fails and the entry buffer is
// not released a second time.
void Close(HWND window) {
    DetailState& s = detailState();
    if (s.attributesDialog && IsWindow(s.attributesDialog)) DestroyWindow(s.attributesDialog);
    if (s.buttonBar && IsWindow(s.buttonBar)) DestroyWindow(s.buttonBar);
    s.attributesDialog = s.buttonBar = 0;
    ShowArrow();
    mainState().skipActivation = 1;
    ReleaseEntryBuffer();
    s.window = 0;
    DestroyWindow(window);
}

// Runs for every destruction, whether or not it came through Close; the buffer is released here
// only when Close did not already do it.
void Destroy(HWND window) {
    DetailState& s = detailState();
    ForgetWindowsOf(window);
    if (s.background) DeleteObject(s.background);
    s.background = 0;
    s.list = 0;
    if (s.window == window) {
        ReleaseEntryBuffer();
        s.window = 0;
    }
    // The main window relabels its Detail button (docs/messages.md).
    if (HWND main = frameState().mainWindow; main && IsWindow(main))
        SendMessage(main, WM_COMMAND, CMD_DETAIL_GONE, 0);
}

// itemID 0xFFFF means the list has no items, so only the focus rectangle is drawn. DrawFocusRect
// inverts, so the ODA_FOCUS branch draws the rectangle on one call and removes it on the next.
void DrawItem(const DRAWITEMSTRUCT& item) {
    const DetailState& s = detailState();
    if (item.itemID == 0xFFFF) {
        DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    if (item.itemAction & ODA_DRAWENTIRE) {
        DrawDetailEntry(item, s.background);
        if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
    } else if (item.itemAction & ODA_SELECT) {
        DrawDetailEntry(item, s.background);
    } else if (item.itemAction & ODA_FOCUS) {
        DrawFocusRect(item.hDC, &item.rcItem);
    }
}

// An item without an entry compares equal. The order comes from the sort type and direction in the
// settings.
LRESULT Compare(const COMPAREITEMSTRUCT& c) {
    const DetailEntry* a = EntryOf(c.itemData1);
    const DetailEntry* b = EntryOf(c.itemData2);
    if (!a || !b) return 0;
    const SettingsRecord& settings = mainState().settings;
    return CompareDetailEntries(*a, *b, settings.sortType, settings.sortDescending != 0);
}

// Both the cursor position and the window rectangle are in screen coordinates; the right and
// bottom edges count as outside.
bool OverList() {
    const DetailState& s = detailState();
    if (!s.list) return false;
    POINT p;
    GetCursorPos(&p);
    RECT r;
    GetWindowRect(s.list, &r);
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

LRESULT DetailWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DetailState& s = detailState();
    switch (msg) {
        case WM_CREATE: return Create(hwnd);
        case WM_SIZE:
            s.clientWidth = LOWORD(lParam);
            s.clientHeight = HIWORD(lParam);
            LayOutDetailWindow();
            return 0;
        case WM_PAINT: PaintTotals(hwnd); return 0;
        case WM_ACTIVATE:
            // Only an activation of a window that is not minimized refreshes, and only after a
            // drop has left a refresh pending. The break still lets DefWindowProc handle the
            // activation.
            if (wParam != WA_INACTIVE && !HIWORD(lParam) && mainState().pendingDropRefresh) {
                RefillDetailList();
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            break;
        case WM_MEASUREITEM: {
            auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // 19 stands in while the font height is still zero.
            m->itemHeight = s.cy ? static_cast<UINT>(s.cy) : 19;
            return TRUE;
        }
        case WM_DRAWITEM: DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_COMPAREITEM: return Compare(*reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam));
        case WM_CTLCOLOR:
            SetBkColor(reinterpret_cast<HDC>(wParam), Highlights().backgroundColor);
            return static_cast<LRESULT>(s.background);
        case WM_WININICHANGE: InvalidateRect(hwnd, nullptr, TRUE); break;
        case WM_SETCURSOR:
            // The view cursor shows over the list only while a view window exists; otherwise the
            // default cursor is set.
            if (mainState().viewWindow && IsWindow(mainState().viewWindow) && OverList()) {
                SetCursor(LoadCursor(frameState().appInstance, MAKEINTRESOURCE(CURSOR_VIEW)));
                return TRUE;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_TAB && s.list) SetFocus(s.list);
            break;
        // A press on the window's own area (below the list) drags the list's selected entries.
        case WM_LBUTTONDOWN: DragFiles(hwnd, IDC_DETAIL_LIST); return 0;
        case WM_RBUTTONDOWN: PostMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case WM_COMMAND: DetailCommand(hwnd, static_cast<int>(wParam), HIWORD(lParam), lParam); return 0;
        case WM_CLOSE: Close(hwnd); return 0;
        case WM_DESTROY: Destroy(hwnd); break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace orvantex
