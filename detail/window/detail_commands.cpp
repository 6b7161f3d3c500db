// The detail window's commands: from its menu and button bar, from the main window (the path to
// show) and from the option dialogs (refill, new background).
#include <cstring>
#include <string>

#include "detail/window/detail_fill.h"
#include "detail/window/detail_internal.h"
#include "detail/window/detail_state.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "settings/settings_record.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

void SendMain(int command) {
    if (HWND main = frameState().mainWindow; main && IsWindow(main))
        SendMessage(main, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void FocusBar() {
    if (HWND bar = detailState().buttonBar) SetFocus(bar);
}

void ToggleSelectAll() {
    DetailState& s = detailState();
    SendMain(CMD_SELECT_ALL);
    SendMessage(s.list, LB_SETSEL, s.selectAllState ? FALSE : TRUE, -1);
    s.selectAllState = !s.selectAllState;
    FocusBar();
}

// The option dialogs come with their own work; until then the command says so and the list is
// made again from the settings as they are.
void OptionDialogNotBuilt(const char* what) {
    DebugFixme(std::string("the ") + what + " dialog of the detail window is not built yet");
}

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

void RefillDetailList() {
    DetailState& s = detailState();
    if (!s.list) return;
    SendMessage(s.list, LB_RESETCONTENT, 0, 0);
    s.entriesAdded = FillDetailList(s.detailPath);
}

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
        case CMD_DETAIL_SORT_OPTIONS:
            OptionDialogNotBuilt("Sort Options");
            RefillDetailList();
            FocusBar();
            break;
        case CMD_DETAIL_HILIGHT_OPTIONS:
            OptionDialogNotBuilt("HiLight Options");
            RefillDetailList();
            InvalidateRect(window, nullptr, TRUE);
            FocusBar();
            break;
        case CMD_DETAIL_FILTER:
            OpenFilterDialog(window);
            FocusBar();
            break;
        case CMD_DETAIL_ATTRIBUTES:
            OptionDialogNotBuilt("Modify File Attributes");
            FocusBar();
            break;
        case CMD_REFILL_DETAIL:
            RefillDetailList();
            InvalidateRect(window, nullptr, TRUE);
            break;
        case CMD_DETAIL_CLIPBOARD_OPTIONS:
            OptionDialogNotBuilt("Clipboard Options");
            FocusBar();
            break;
        case CMD_DETAIL_FILE_OPTIONS:
            OptionDialogNotBuilt("File Manipulation Options");
            FocusBar();
            break;
        case CMD_DETAIL_MOUSE_OPTIONS:
            OptionDialogNotBuilt("Mouse Options");
            FocusBar();
            break;
        case CMD_DETAIL_DATE_TIME_OPTIONS:
            OptionDialogNotBuilt("Date/Time Display Option");
            InvalidateRect(window, nullptr, TRUE);
            FocusBar();
            break;
        case CMD_DETAIL_HELP_INDEX: Help(HELP_INDEX, 0); break;
        case CMD_DETAIL_HELP: Help(HELP_CONTEXT, HELP_CONTEXT_DETAIL); break;
        case IDC_DETAIL_LIST:
            if (code == LBN_SELCHANGE) DetailSelectionChanged();
            if (code == LBN_DBLCLK) DetailDoubleClick();
            break;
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
