// The view window's procedure, creation and destruction.
#include "viewer/window/view_window.h"

#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "viewer/window/view_commands.h"
#include "viewer/window/view_load.h"
#include "viewer/window/view_paint.h"
#include "viewer/window/view_scroll.h"
#include "viewer/window/view_state.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// The 16-bit size of the colour dialog's record.
constexpr DWORD kChooseColorSize = 32;

// The character cell is measured with the font the view draws with, so that the hexadecimal
// columns and the text's tab stops land on whole characters whichever font the system has.
void MeasureFont(HWND view, ViewState& v) {
    HDC dc = GetDC(view);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(view, dc);
    // When the metrics come back zero, the defaults of 8 and 16 pixels are used.
    v.cw = static_cast<INT16>(tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8);
    v.lh =
        static_cast<INT16>(tm.tmHeight + tm.tmExternalLeading > 0 ? tm.tmHeight + tm.tmExternalLeading : 16);
}

void PrepareColourDialog(HWND view, ViewState& v) {
    const HighlightColors& h = Highlights();
    // The dialog's sixteen custom colours start as the program's highlight colours, followed by
    // three white slots and one black slot.
    v.customColours = {h.backgroundColor,
                       h.plainColor,
                       h.largeColor,
                       h.mediumColor,
                       h.newColor,
                       h.oldColor,
                       h.archiveColor,
                       h.hiddenColor,
                       h.systemColor,
                       h.readOnlyColor,
                       h.viewTextColor,
                       h.viewBackColor,
                       kWhite,
                       kWhite,
                       kWhite,
                       kBlack};
    v.colourDialog = CHOOSECOLOR{};
    v.colourDialog.lStructSize = kChooseColorSize;
    v.colourDialog.hwndOwner = view;
    // The dialog points into the program-wide state, which lasts as long as the program.
    v.colourDialog.lpCustColors = v.customColours.data();
    v.colourDialog.Flags = CC_RGBINIT | CC_FULLOPEN;
}

void OnCreate(HWND view) {
    // Resetting first keeps a previous view's positions, flags and handles from carrying over.
    ResetViewState();
    ViewState& v = viewState();
    v.window = view;
    mainState().viewWindow = view;
    mainState().viewStarted = 0;
    v.menu = GetMenu(view);
    MeasureFont(view, v);
    InstallViewBackground(view);
    PrepareColourDialog(view, v);
    v.bufferBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kViewBufferSize);
    // When CheckAllocation answers true, the view stays open with a null buffer; LoadViewFile and
    // PaintView both check for that and do nothing.
    if (CheckAllocation(v.bufferBlock)) return;
    v.buffer = static_cast<char*>(GlobalLock(v.bufferBlock));
    // The message is sent, not posted, so the file is loaded before CreateWindow returns.
    SendMessage(view, MSG_VIEW_LOAD_FILE, 0, 0);
}

void OnDestroy(HWND view) {
    ViewState& v = viewState();
    if (v.bufferBlock) FreeBlock(v.bufferBlock);
    v.bufferBlock = 0;
    v.buffer = nullptr;
    // The handle is cleared only if it still names this window.
    if (mainState().viewWindow == view) mainState().viewWindow = 0;
    // The class gets a stock brush before the view's own brush is deleted, so the class never
    // holds a deleted brush.
    SetClassWord(view, GCW_HBRBACKGROUND, static_cast<WORD>(GetStockObject(WHITE_BRUSH)));
    if (v.backgroundBrush) DeleteObject(v.backgroundBrush);
    v.backgroundBrush = 0;
    v.window = 0;
    // The main window relabels its View button and moves back (docs/messages.md).
    if (HWND main = frameState().mainWindow; main && IsWindow(main))
        SendMessage(main, WM_COMMAND, CMD_VIEW_GONE, 0);
}

void OnSize(HWND view, LPARAM lParam) {
    ViewState& v = viewState();
    v.clientWidth = LOWORD(lParam);
    // WM_SIZE carries the new client width in the low word and the height in the high word.
    v.clientHeight = HIWORD(lParam);
    UpdateScrollRanges(view);
}

void OnLeftButton(HWND view) {
    ViewState& v = viewState();
    if (!v.noticeShown) return;
    InvalidateRect(view, nullptr, TRUE);
    v.noticeShown = false;
}

} // namespace

void InstallViewBackground(HWND view) {
    ViewState& v = viewState();
    HDC dc = GetDC(view);
    // The nearest colour the device can show gives a solid brush.
    HBRUSH brush = CreateSolidBrush(GetNearestColor(dc, Highlights().viewBackColor));
    ReleaseDC(view, dc);
    // The new brush is installed before the old one is deleted, for the same reason as in
    // OnDestroy.
    SetClassWord(view, GCW_HBRBACKGROUND, static_cast<WORD>(brush));
    if (v.backgroundBrush) DeleteObject(v.backgroundBrush);
    v.backgroundBrush = brush;
}

void CloseViewWindow(HWND view) {
    // DestroyWindow runs OnDestroy before it returns, which frees the buffer and tells the main
    // window that the view is gone.
    DestroyWindow(view);
    if (HWND main = frameState().mainWindow; main && IsWindow(main)) {
        // A class word changes the cursor for every window of the list's class.
        if (HWND list = GetDlgItem(main, mainState().currentFileList))
            SetClassWord(list, GCW_HCURSOR, static_cast<WORD>(LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW))));
    }
    mainState().viewWindow = 0;
}

HWND CreateViewWindow(HINSTANCE instance, int x, int y, int width, int height) {
    // The View class must already be registered; creation runs OnCreate, which loads the
    // selection.
    return CreateWindow("View", ResourceText(IDS_VIEW_TITLE),
                        WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, x, y, width, height, 0, 0,
                        instance, nullptr);
}

LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: OnCreate(hwnd); return 0;
        case MSG_VIEW_LOAD_FILE: LoadViewFile(hwnd, LoadKind::NewSelection); return 0;
        case MSG_VIEW_RELOAD_FILE: LoadViewFile(hwnd, LoadKind::Reload); return 0;
        case WM_COMMAND: OnViewCommand(hwnd, static_cast<int>(wParam)); return 0;
        case WM_KEYDOWN: OnViewKey(hwnd, wParam); return 0;
        case WM_VSCROLL: ScrollVertically(hwnd, wParam, LOWORD(lParam)); return 0;
        case WM_HSCROLL: ScrollHorizontally(hwnd, wParam, LOWORD(lParam)); return 0;
        case WM_SIZE: OnSize(hwnd, lParam); return 0;
        case WM_LBUTTONDOWN: OnLeftButton(hwnd); return 0;
        // A right click closes the view, through the same command as Esc.
        case WM_RBUTTONDOWN: SendMessage(hwnd, WM_COMMAND, CMD_VIEW_CLOSE, 0); return 0;
        case WM_PAINT: PaintView(hwnd); return 0;
        case WM_DESTROY: OnDestroy(hwnd); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace orvantex
