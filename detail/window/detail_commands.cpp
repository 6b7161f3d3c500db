// The detail window's commands: from its menu and button bar, from the main window (the path to
// show) and from the option dialogs (refill, new background).
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "detail/options/option_dialogs.h"
#include "detail/window/detail_fill.h"
#include "detail/window/detail_internal.h"
#include "detail/window/detail_state.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "settings/settings_record.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// The command is dropped when the main window is gone. SendMessage waits until the main window has
// handled it.
void SendMain(int command) {
    if (HWND main = frameState().mainWindow; main && IsWindow(main))
        SendMessage(main, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// After a dialog or help call, the focus goes back to the button bar.
void FocusBar() {
    if (HWND bar = detailState().buttonBar) SetFocus(bar);
}

// LB_SETSEL with index -1 applies to every item. The flag flips on each call, so the first call
// selects all items and the second clears them. The main window gets its select-all command first.
void ToggleSelectAll() {
    DetailState& s = detailState();
    SendMain(CMD_SELECT_ALL);
    SendMessage(s.list, LB_SETSEL, s.selectAllState ? FALSE : TRUE, -1);
    s.selectAllState = !s.selectAllState;
    FocusBar();
}

// The Modify File Attributes dialog works on the selected entries of this window's list.
HWND OpenAttributes(HWND window) {
    DetailState& s = detailState();
    AttributeTarget target;
    target.list = s.list;
    // An item with no entry, or a bracketed directory, gives "", so it names no file.
    target.fileName = [](std::intptr_t data) -> std::string {
        const DetailEntry* e = EntryOf(data);
        // A bracketed name is a directory listed by its count; it names no file.
        return e && e->name[0] != '[' ? e->name : "";
    };
    // The entry takes the attributes the dialog set, so the list can show them.
    target.changed = [](std::intptr_t data, BYTE attributes) {
        if (DetailEntry* e = EntryOf(data)) SetEntryAttributes(*e, attributes);
    };
    // The kept handle is cleared only while it still names this dialog, so a dialog that closes
    // cannot clear the handle of a newer one.
    target.closed = [](HWND dialog) {
        if (detailState().attributesDialog == dialog) detailState().attributesDialog = 0;
    };
    // Returns 0 when the dialog could not be made.
    return OpenAttributesDialog(window, std::move(target));
}

// The brush uses the nearest colour the window's DC can show. The old brush is deleted only after
// the class has the new one, so the class never names a deleted brush. Invalidating with erase
// repaints the window on the new ground.
void NewBackground(HWND window) {
    DetailState& s = detailState();
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(GetNearestColor(dc, Highlights().backgroundColor));
    ReleaseDC(window, dc);
    SetClassWord(window, GCW_HBRBACKGROUND, brush);
    if (s.background) DeleteObject(s.background);
    s.background = brush;
    InvalidateRect(window, nullptr, TRUE);
}

void Help(UINT command, LPARAM data) {
    WinHelp(frameState().mainWindow, ResourceText(IDS_HELP_FILE), command, data);
    FocusBar();
}

} // namespace

// Does nothing before the list exists. Otherwise it empties the list and fills it from detailPath,
// and entriesAdded keeps the count that FillDetailList returns.
void RefillDetailList() {
    DetailState& s = detailState();
    if (!s.list) return;
    SendMessage(s.list, LB_RESETCONTENT, 0, 0);
    s.entriesAdded = FillDetailList(s.detailPath);
}

// The bar keeps its width, sits against the right edge and takes the full height. The list takes
// the rest of the width and leaves 3 * cy at the bottom. For example, a 400 x 300 client area with
// an 80-wide bar and cy 10 puts the bar at x 320 and makes the list 320 x 270.
void LayOutDetailWindow() {
    DetailState& s = detailState();
    int barWidth = 0;
    if (s.buttonBar) {
        RECT bar;
        GetWindowRect(s.buttonBar, &bar);
        barWidth = bar.right - bar.left;
        MoveWindow(s.buttonBar, s.clientWidth - barWidth, 0, barWidth, s.clientHeight, TRUE);
    }
    if (s.list) {
        MoveWindow(s.list, 0, 0, s.clientWidth - barWidth, s.clientHeight - 3 * s.cy, TRUE);
        SetFocus(s.list);
    }
}

void ShowDetailPath(HWND window, LPCSTR pathSpec) {
    DetailState& s = detailState();
    // A longer spec is cut to the 95 characters the window keeps.
    std::strncpy(s.detailPath, pathSpec, kDetailPathSize - 1);
    s.detailPath[kDetailPathSize - 1] = '\0';
    // The caption is the resource text followed by the path that was kept, cut short if the spec
    // was longer.
    const std::string caption = std::string(ResourceText(IDS_DETAIL_CAPTION)) + s.detailPath;
    SetWindowText(window, caption.c_str());
    RefillDetailList();
    InvalidateRect(window, nullptr, TRUE);
    LayOutDetailWindow();
}

void DetailCommand(HWND window, int id, WORD code, LPARAM lParam) {
    DetailState& s = detailState();
    switch (id) {
        case IDOK: TransferSelection(); break;
        case IDCANCEL: PostMessage(window, WM_CLOSE, 0, 0); break;
        case CMD_DETAIL_VIEW: SendMain(IDC_VIEW); break;
        case CMD_DETAIL_SELECT_ALL: ToggleSelectAll(); break;
        case CMD_DETAIL_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
        // The option dialogs are modal, so each refill or repaint after one comes only after the
        // user has closed it.
        case CMD_DETAIL_SORT_OPTIONS:
            RunSortOptions(window, mainState().settings);
            RefillDetailList();
            FocusBar();
            break;
        case CMD_DETAIL_HILIGHT_OPTIONS:
            RunHilightOptions(window, mainState().settings);
            RefillDetailList();
            InvalidateRect(window, nullptr, TRUE);
            FocusBar();
            break;
        case CMD_DETAIL_FILTER:
            OpenFilterDialog(window);
            FocusBar();
            break;
        case CMD_DETAIL_ATTRIBUTES:
            // The attributes dialog is modeless, so its handle is kept. When it could not be made,
            // attributesDialog is left as it was.
            if (HWND dialog = OpenAttributes(window)) {
                s.attributesDialog = dialog;
                ShowWindow(dialog, SW_SHOW);
            }
            FocusBar();
            break;
        case CMD_REFILL_DETAIL:
            RefillDetailList();
            InvalidateRect(window, nullptr, TRUE);
            break;
        case CMD_DETAIL_CLIPBOARD_OPTIONS:
            RunClipboardOptions(window, mainState().settings);
            FocusBar();
            break;
        case CMD_DETAIL_FILE_OPTIONS:
            RunFileOptions(window, mainState().settings);
            FocusBar();
            break;
        case CMD_DETAIL_MOUSE_OPTIONS:
            RunMouseOptions(window, mainState().settings);
            FocusBar();
            break;
        // Date and time settings change only how entries are drawn, so a repaint without a refill
        // is enough.
        case CMD_DETAIL_DATE_TIME_OPTIONS:
            RunDateTimeOption(window, mainState().settings);
            InvalidateRect(window, nullptr, TRUE);
            FocusBar();
            break;
        case CMD_DETAIL_HELP_INDEX: Help(HELP_INDEX, 0); break;
        case CMD_DETAIL_HELP: Help(HELP_CONTEXT, HELP_CONTEXT_DETAIL); break;
        case IDC_DETAIL_LIST:
            if (code == LBN_SELCHANGE) DetailSelectionChanged();
            if (code == LBN_DBLCLK) DetailDoubleClick();
            break;
        // lParam carries the path text. A spec equal to the shown path is ignored. A spec longer
        // than the kept copy never compares equal, so it is shown again each time.
        // CMD_RELOAD_DIRECTORY below always shows the path again.
        case CMD_SHOW_DIRECTORY: {
            LPCSTR spec = reinterpret_cast<LPCSTR>(lParam);
            if (spec && std::strcmp(spec, s.detailPath) != 0) ShowDetailPath(window, spec);
            break;
        }
        case CMD_RELOAD_DIRECTORY:
            if (LPCSTR spec = reinterpret_cast<LPCSTR>(lParam)) ShowDetailPath(window, spec);
            break;
        case CMD_NEW_BACKGROUND: NewBackground(window); break;
    }
}

} // namespace orvantex
