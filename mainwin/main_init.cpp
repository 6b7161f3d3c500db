// The main window's initialisation, in the order the rest of the program relies on: the icon
// cache before the settings, the settings before the lists, the lists before command 1.
#include <algorithm>

#include "detail/icon_cache.h"
#include "detail/tiles.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "mainwin/commands.h"
#include "mainwin/file_list.h"
#include "mainwin/layout.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_lifetime.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/other_windows.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "settings/settings.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// The full window size is recorded here, before the compact layout shrinks the window.
// SetCompactLayout restores this size when it leaves compact mode.
void ReadFigures(HWND dialog) {
    MainState& s = mainState();
    RECT window;
    GetWindowRect(dialog, &window);
    s.fullWidth = static_cast<INT16>(window.right - window.left);
    s.fullHeight = static_cast<INT16>(window.bottom - window.top);
    s.viewCursor = LoadCursor(frameState().appInstance, MAKEINTRESOURCE(CURSOR_VIEW));
    s.screenWidth = static_cast<INT16>(GetSystemMetrics(SM_CXSCREEN));
    s.screenHeight = static_cast<INT16>(GetSystemMetrics(SM_CYSCREEN));
    s.iconWidth = static_cast<INT16>(GetSystemMetrics(SM_CXICON));
    s.iconSpacingX = static_cast<INT16>(GetSystemMetrics(SM_CXICONSPACING));
    s.iconSpacingY = static_cast<INT16>(GetSystemMetrics(SM_CYICONSPACING));
}

void ReadTextFigures(HWND dialog) {
    MainState& s = mainState();
    HDC dc = GetDC(dialog);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    ReleaseDC(dialog, dc);
    s.averageCharWidth = static_cast<INT16>(metrics.tmAveCharWidth);
    // The pitch bit set means a variable-pitch font.
    const bool variablePitch = metrics.tmPitchAndFamily & 1;
    // For example, an average width of 6 in a variable-pitch font gives a wide unit of 9, while a
    // fixed-pitch font keeps 6.
    s.wideCharUnit =
        static_cast<INT16>(variablePitch ? metrics.tmAveCharWidth * 3 / 2 : metrics.tmAveCharWidth);
    s.lineHeight = static_cast<INT16>(metrics.tmHeight + metrics.tmExternalLeading);
    // The tree indentation starts at one character width.
    s.drawing.treeIndent = s.averageCharWidth;
}

void SetMenuMarks(HWND dialog) {
    const SettingsRecord& r = mainState().settings;
    CheckMenuMark(dialog, CMD_INCLUDE_DIRS, r.listAttributes & kListDirectories);
    // The hidden mark is set when either the hidden bit or the system bit is set in the list
    // attributes.
    CheckMenuMark(dialog, CMD_INCLUDE_HIDDEN, r.listAttributes & kListHiddenSystem);
    CheckMenuMark(dialog, CMD_MINI_ICONS, r.miniIcons != 0);
    CheckMenuMark(dialog, CMD_FORCE_ICONS_DEFAULT, r.lockIcons != 0);
    CheckMenuMark(dialog, CMD_SHOW_ICONS, r.showIcons != 0);
}

void GrayWindowSizing(HWND dialog) {
    // Maximize and Size are grayed because only SetCompactLayout sets the window's size.
    HMENU system = GetSystemMenu(dialog, FALSE);
    if (!system) return;
    EnableMenuItem(system, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(system, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
}

// The directory in which the last run ended: the history's first item.
void EnterStartDirectory(HWND dialog) {
    MainState& s = mainState();
    s.workPath[0] = '\0';
    // workPath stays empty when the history is empty or its first item would not fit in kPathSize.
    // The pattern is then appended to whatever is there.
    if (SendDlgItemMessage(dialog, IDC_PATH_HISTORY_BOX, CB_GETCOUNT, 0, 0) > 0 &&
        SendDlgItemMessage(dialog, IDC_PATH_HISTORY_BOX, CB_GETLBTEXTLEN, 0, 0) < kPathSize)
        SendDlgItemMessage(dialog, IDC_PATH_HISTORY_BOX, CB_GETLBTEXT, 0,
                           reinterpret_cast<LPARAM>(s.workPath));
    AppendPathPart(s.workPath, s.fileSpec);
    ListDirectoryTree(dialog, s.workPath);
    TakeCurrentPath(dialog);
}

void FillLists(HWND dialog) {
    MainState& s = mainState();
    FillDriveBox(dialog);
    char spec[kSelectSize];
    CopyText(spec, s.fileSpec);
    ListFiles(dialog, spec, IDC_FILE_LIST, true);
    SendDlgItemMessage(dialog, IDC_PATTERN_BOX, CB_SETCURSEL, 0, 0);
}

} // namespace

BOOL InitMainWindow(HWND dialog) {
    MainState& s = mainState();
    InitIconCache();
    ReadFigures(dialog);
    LoadExtensionList();
    s.itemPictures = LoadTileBitmap();
    SetCursor(LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW)));
    s.selectAllNext = 1;
    CopyText(s.fileSpec, ResourceText(IDS_PATTERN_ALL));
    s.historyPending = 0;
    ReadTextFigures(dialog);
    // CloseMainWindow clears settingsLoaded, so a main window that is opened again reads the
    // settings afresh.
    if (!s.settingsLoaded) {
        LoadSettings(s.settings, dialog, kSettingsLists);
        s.settingsLoaded = true;
    }
    SetMiniIconsFlag(&s.settings.miniIcons);
    SetMenuMarks(dialog);
    s.currentFileList = IDC_FILE_LIST;
    // File list 302 begins as the current list, and its twin stays hidden.
    HideItem(dialog, IDC_FILE_LIST_TWIN);
    GrayWindowSizing(dialog);
    // The File box's 80-character limit is what kFileSpecSize is sized for.
    SendDlgItemMessage(dialog, IDC_FILE_SPEC_BOX, EM_LIMITTEXT, kFileBoxLimit, 0);
    EnterStartDirectory(dialog);
    FillLists(dialog);
    s.nextClipboardViewer = SetClipboardViewer(dialog);
    SetWindowText(dialog, "Orvantex");
    EnableItems(dialog, {IDC_COPY, IDC_MOVE, IDC_RUN, IDC_RENAME, IDC_DELETE, IDC_VIEW}, false);
    GrayMenuItems(dialog, {CMD_RENAME, CMD_RUN, CMD_COPY, CMD_DELETE, CMD_MOVE, CMD_VIEW}, true);
    ShowStatus(dialog, 0);
    for (int id : {IDC_SOURCE_LABEL, IDC_SOURCE_DIR, IDC_COMPARE_INFO})
        HideItem(dialog, id);
    SetCompactLayout(dialog, true);
    EnableItems(dialog, {IDC_STATUS_LINE}, true);
    SelectCurrentDrive(dialog);
    // Every mode starts off, so the first command 1 runs with no copy, move or comparison pending.
    s.operationMode = s.compareState = s.copyPending = s.movePending = s.copyRenameMode = 0;
    HideItem(dialog, IDC_CANCEL);
    HideItem(dialog, IDC_PATH_CONTROL);
    SetFileBox(dialog, s.fileSpec);
    // Command 1 is sent with the File box holding the pattern, after the lists have been filled.
    SendCommand(dialog, IDC_OK);
    ShowResourceFigures(dialog, true);
    // The controls are subclassed last, once their contents exist.
    SubclassPathHistory(dialog);
    SubclassDirectoryTree(dialog);
    SubclassFileLists(dialog);
    SetFocus(GetDlgItem(dialog, IDC_FILE_LIST));
    return TRUE;
}

} // namespace mw

} // namespace orvantex
