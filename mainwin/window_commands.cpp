// The detail window, the view window, the search dialog and the modal dialogs, as the main window
// opens and closes them, and the texts of its buttons and menu items that follow them.
#include "mainwin/window_commands.h"

#include <cstdint>
#include <string>

#include "clipboard/window/history_dialog.h"
#include "detail/options/option_dialogs.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/window_registry.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/other_windows.h"
#include "mainwin/resource_display.h"
#include "mainwin/window_items.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// A button and its menu item carry the same text while their window is open or closed.
void SetButtonAndMenuText(HWND dialog, int button, int menuItem, UINT stringId) {
    LPCSTR text = ResourceText(stringId);
    SetDlgItemText(dialog, button, text);
    if (HMENU menu = GetMenu(dialog))
        ModifyMenu(menu, static_cast<UINT>(menuItem), MF_BYCOMMAND | MF_STRING, static_cast<UINT>(menuItem),
                   text);
}

// PathControl + "\" + fileSpec: the path other windows are sent.
void CurrentPathSpec(HWND dialog, char (&text)[kPathSize]) {
    ReadItemText(dialog, IDC_PATH_CONTROL, text);
    AppendPathPart(text, mainState().fileSpec);
}

// The main window's height fits one and a half times on the screen: the satellite takes it.
bool MainHeightFits(int mainHeight) {
    return 3 * mainHeight <= 2 * mainState().screenHeight;
}

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

struct Placement {
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int width = 0;
    int height = 0;
};

Placement DetailPlacement(HWND dialog) {
    const MainState& s = mainState();
    RECT main;
    GetWindowRect(dialog, &main);
    RECT ok;
    GetWindowRect(GetDlgItem(dialog, IDC_OK), &ok);
    Placement p;
    p.width = 13 * s.wideCharUnit + 50 * s.averageCharWidth + 2 * Width(ok);
    p.height = MainHeightFits(Height(main)) ? Height(main) : 20 * s.lineHeight;
    if (Width(main) + p.width < s.screenWidth) {
        if (p.width >= main.right) {
            p.x = main.right + 1;
            p.y = main.top;
        } else if (p.width < main.left) {
            p.x = main.left - p.width;
            p.y = main.top;
        }
    }
    return p;
}

// A narrow main window moves to the screen's top-left corner and the view window takes the rest
// of the screen's width beside it.
Placement ViewPlacement(HWND dialog) {
    MainState& s = mainState();
    RECT main;
    GetWindowRect(dialog, &main);
    s.savedMainPosition = {main.left, main.top};
    Placement p;
    p.width = 90 * s.averageCharWidth;
    p.height = 24 * s.lineHeight;
    if (s.screenWidth / 2 > Width(main)) {
        SetWindowPos(dialog, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        p.width = s.screenWidth - Width(main);
        p.x = Width(main);
        p.y = 0;
    }
    if (MainHeightFits(Height(main))) p.height = Height(main);
    return p;
}

// With nothing selected, the view window shows the list's first item.
void PutFirstItemIntoFileBox(HWND dialog) {
    HWND list = GetDlgItem(dialog, mainState().currentFileList);
    if (SendMessage(list, LB_GETSELCOUNT, 0, 0) > 0) return;
    if (SendMessage(list, LB_GETCOUNT, 0, 0) <= 0) return;
    char first[kSelectSize] = {};
    if (SendMessage(list, LB_GETTEXTLEN, 0, 0) >= static_cast<LRESULT>(sizeof first)) return;
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    SetDlgItemText(dialog, IDC_FILE_SPEC_BOX, first);
}

// The search over the top-level windows: the last one of the instance wins.
struct InstanceSearch {
    HINSTANCE instance = 0;
    HWND found = 0;
};

BOOL RememberWindowOfInstance(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<InstanceSearch*>(lParam);
    if (static_cast<HINSTANCE>(GetWindowWord(window, GWW_HINSTANCE)) == search->instance)
        search->found = window;
    return TRUE;
}

} // namespace

void DetailCommand(HWND dialog) {
    if (HWND detail = ProgramWindow(kDetailWindowRole)) {
        SetButtonAndMenuText(dialog, IDC_DETAIL, CMD_FILE_DETAILS, IDS_DETAIL_BUTTON);
        SendMessage(detail, WM_CLOSE, 0, 0);
        return;
    }
    std::uint64_t freeBytes = 0;
    std::uint64_t totalBytes = 0;
    if (!GetDiskSpace(&freeBytes, &totalBytes)) return;
    const Placement p = DetailPlacement(dialog);
    // The detail window enters itself in the window registry as it is created.
    HWND detail = CreateWindow("Detail", " ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, p.x, p.y, p.width, p.height,
                               0, 0, frameState().appInstance, nullptr);
    if (!detail) return;
    char text[kPathSize];
    CurrentPathSpec(dialog, text);
    SendMessage(detail, WM_COMMAND, CMD_RELOAD_DIRECTORY, reinterpret_cast<LPARAM>(text));
    // The window may have closed itself while it filled (no memory, an unreadable drive).
    if (!IsWindow(detail)) return;
    ShowWindow(detail, SW_SHOWNORMAL);
    SetFocus(detail);
    SetButtonAndMenuText(dialog, IDC_DETAIL, CMD_FILE_DETAILS, IDS_DETAIL_OFF);
}

void DetailWindowGone(HWND dialog) {
    SetButtonAndMenuText(dialog, IDC_DETAIL, CMD_FILE_DETAILS, IDS_DETAIL_BUTTON);
    SetProgramWindow(kDetailWindowRole, 0);
}

void SendPathToDetail(HWND dialog) {
    HWND detail = ProgramWindow(kDetailWindowRole);
    if (!detail) return;
    char text[kPathSize];
    CurrentPathSpec(dialog, text);
    SendMessage(detail, WM_COMMAND, CMD_SHOW_DIRECTORY, reinterpret_cast<LPARAM>(text));
}

void ViewCommand(HWND dialog) {
    MainState& s = mainState();
    PutFirstItemIntoFileBox(dialog);
    if (s.viewWindow && IsWindow(s.viewWindow)) {
        SetButtonAndMenuText(dialog, IDC_VIEW, CMD_VIEW, IDS_VIEW_BUTTON);
        SendMessage(s.viewWindow, WM_COMMAND, CMD_VIEW_CLOSE, 0);
        return;
    }
    const Placement p = ViewPlacement(dialog);
    // The view window reads the file to show from the File box and PathControl.
    std::string title = ResourceText(IDS_VIEW_TITLE);
    s.viewWindow =
        CreateWindow("View", title.c_str(), WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, p.x,
                     p.y, p.width, p.height, 0, 0, frameState().appInstance, nullptr);
    if (!s.viewWindow) {
        SetWindowPos(dialog, 0, s.savedMainPosition.x, s.savedMainPosition.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    SetButtonAndMenuText(dialog, IDC_VIEW, CMD_VIEW, IDS_VIEW_OFF);
    ShowWindow(s.viewWindow, SW_SHOWNORMAL);
    SetFocus(s.viewWindow);
}

void ViewWindowGone(HWND dialog) {
    MainState& s = mainState();
    s.viewWindow = 0;
    SetButtonAndMenuText(dialog, IDC_VIEW, CMD_VIEW, IDS_VIEW_BUTTON);
    SetWindowPos(dialog, 0, s.savedMainPosition.x, s.savedMainPosition.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!s.viewStarted) return;
    // The program the view window started stays in reach: directly behind the main window.
    InstanceSearch search{s.viewStarted, 0};
    EnumWindows(RememberWindowOfInstance, reinterpret_cast<LPARAM>(&search));
    if (search.found)
        SetWindowPos(search.found, dialog, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SearchCommand(HWND dialog) {
    HWND search = ProgramWindow(kSearchDialogRole);
    if (!search) {
        // The template's class (bordlg_search) brings the dialog's procedure; the dialog enters
        // itself in the window registry as it is made.
        search = BWCCCreateDialog(frameState().appInstance, MAKEINTRESOURCE(DLG_SEARCH), dialog, nullptr);
        if (!search) {
            ReportDialogFailure();
            return;
        }
    }
    ShowWindow(search, SW_SHOWNORMAL);
}

void OpenModalCommand(HWND dialog, int id) {
    // Each of these opens its dialog modally, owned by the main window (a dialog that cannot be made
    // says so itself); 5088 then recolours.
    switch (id) {
        case IDC_CLIPBOARD:
        case CMD_CLIPBOARD_HISTORY:
            if (ClipboardHistoryDialog(dialog, ClipStackOf(mainState().settings)) == -1)
                ReportDialogFailure();
            return;
        case CMD_FILE_OPTIONS: RunFileOptions(dialog, mainState().settings); return;
        case CMD_MOUSE_OPTIONS: RunMouseOptions(dialog, mainState().settings); return;
        case CMD_CLIPBOARD_OPTIONS: RunClipboardOptions(dialog, mainState().settings); return;
        case CMD_HIGHLIGHT_COLORS:
            RunHilightOptions(dialog, mainState().settings);
            RecolourLists(dialog);
            return;
        default: DebugFixme("modal dialog command " + std::to_string(id) + " is not built yet"); break;
    }
    MessageBeep(0);
}

void RecolourLists(HWND dialog) {
    MainState& s = mainState();
    if (s.listBrush) DeleteObject(s.listBrush);
    HDC dc = GetDC(dialog);
    s.listBrush = CreateSolidBrush(GetNearestColor(dc, Highlights().backgroundColor));
    ReleaseDC(dialog, dc);
    InvalidateRect(GetDlgItem(dialog, s.currentFileList), nullptr, TRUE);
    InvalidateRect(GetDlgItem(dialog, IDC_DIRECTORY_TREE), nullptr, TRUE);
    if (s.operationMode) InvalidateRect(GetDlgItem(dialog, IDC_TARGET_LIST), nullptr, TRUE);
    for (HWND window : {ProgramWindow(kDetailWindowRole), s.viewWindow}) {
        if (window && IsWindow(window)) InvalidateRect(window, nullptr, TRUE);
    }
}

} // namespace mw

} // namespace orvantex
