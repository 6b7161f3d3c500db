// Entering and ending the operation modes, and the target pane of copy, move and compare.
#include "mainwin/operation_modes.h"

#include "frame/helpers.h"
#include "mainwin/file_list.h"
#include "mainwin/layout.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// Paths read from PathControl for the modes hold at most 79 characters.
constexpr int kModePathLimit = 79;

void SetItemString(HWND dialog, int id, UINT stringId) {
    SetDlgItemText(dialog, id, ResourceText(stringId));
}

// Keeps the grown window on the screen: a window reaching past the right edge moves left.
void KeepOnScreen(HWND dialog) {
    RECT window;
    GetWindowRect(dialog, &window);
    const int screenRight = GetSystemMetrics(SM_CXSCREEN);
    // A window whose left edge is at 0 is never moved. For example, on a 640-wide screen a window
    // spanning 300 to 700 is 400 wide and moves to x 240; a right edge that merely touches 640
    // also moves.
    if (window.left != 0 && window.right >= screenRight) {
        const int width = window.right - window.left;
        // Only the position changes: size, z-order and activation stay as they are.
        SetWindowPos(dialog, 0, screenRight - width, window.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The strip around the corner marker, where the compact window's edge was drawn.
void RepaintCornerStrip(HWND dialog) {
    HWND marker = GetDlgItem(dialog, IDC_COMPACT_CORNER);
    RECT corner;
    GetWindowRect(marker, &corner);
    POINT topLeft{corner.left, corner.top};
    ScreenToClient(dialog, &topLeft);
    RECT client;
    GetClientRect(dialog, &client);
    // The margin is the marker's width plus 4: an 8-wide marker gives 12, so the column runs from
    // x−12 to x+24 across the full client height, and the row from y−12 to y+24 across the full
    // width.
    const int margin = corner.right - corner.left + 4;
    RECT column{topLeft.x - margin, 0, topLeft.x + 2 * margin, client.bottom};
    RECT row{0, topLeft.y - margin, client.right, topLeft.y + 2 * margin};
    // TRUE erases the background, so the old edge is wiped before the repaint.
    InvalidateRect(dialog, &column, TRUE);
    InvalidateRect(dialog, &row, TRUE);
}

} // namespace

void ShowTargetPane(HWND dialog) {
    MainState& s = mainState();
    SetDlgItemText(dialog, IDC_SOURCE_DIR, s.sourceDir);
    ShowItem(dialog, IDC_SOURCE_DIR);
    ShowItem(dialog, IDC_SOURCE_LABEL);
    SetItemString(dialog, IDC_DIRECTORY_LABEL, IDS_TARGET_LABEL);
    // The window grows to its full layout first; only then is it checked against the screen edge
    // and the old corner repainted.
    SetCompactLayout(dialog, false);
    KeepOnScreen(dialog);
    RepaintCornerStrip(dialog);
    // Each new target pane starts with Overwrite All checked among the three copy choices.
    CheckRadioButton(dialog, IDC_OVERWRITE_ALL, IDC_REPLACE, IDC_OVERWRITE_ALL);
    char spec[kSelectSize];
    // ListFiles gets a writable copy, so fileSpec itself is never handed over.
    CopyText(spec, s.fileSpec);
    ListFiles(dialog, spec, IDC_TARGET_LIST, false);
}

int EnterOperationMode(HWND dialog, OperationKind kind) {
    MainState& s = mainState();
    // Every operation button is disabled first; each kind then enables back only the ones it uses.
    EnableItems(dialog, {IDC_DELETE, IDC_RENAME, IDC_COPY, IDC_MOVE, IDC_COMPARE}, false);
    GrayMenuItems(dialog,
                  {CMD_RENAME, CMD_DELETE, CMD_COPY, CMD_MOVE, CMD_COPY_TO_CLIPBOARD, CMD_DELETE_CURRENT_DIR},
                  true);
    // A compare keeps the whole list; other kinds trim it to the selection before the source path
    // is read.
    if (kind != OperationKind::Compare && s.settings.showSelectedOnly)
        KeepSelectedOnly(dialog, s.currentFileList);
    ReadItemText(dialog, IDC_PATH_CONTROL, s.sourceDir, kModePathLimit);
    switch (kind) {
        case OperationKind::Compare:
            ShowTargetPane(dialog);
            // Compare stays enabled, so that a second press marks the differing files, as
            // CompareCommand alternates.
            EnableItems(dialog, {IDC_COMPARE}, true);
            ShowStatus(dialog, 67);
            break;
        case OperationKind::Copy:
        case OperationKind::Move: {
            const bool copy = kind == OperationKind::Copy;
            ShowTargetPane(dialog);
            MarkTargetMatches(dialog, s.currentFileList, IDC_TARGET_LIST);
            EnableItems(dialog, {copy ? IDC_COPY : IDC_MOVE, IDC_RENAME}, true);
            GrayMenuItems(dialog, {copy ? CMD_COPY : CMD_MOVE, CMD_RENAME}, false);
            // The status texts are 4 for copy, 5 for move, 3 for delete and 67 for compare.
            ShowStatus(dialog, copy ? 4 : 5);
            SetItemString(dialog, IDC_FILES_FRAME, copy ? IDS_COPY_FILES : IDS_MOVE_FILES);
            break;
        }
        case OperationKind::Delete:
            EnableItems(dialog, {IDC_DELETE}, true);
            GrayMenuItems(dialog, {CMD_DELETE}, false);
            ShowStatus(dialog, 3);
            SetItemString(dialog, IDC_FILES_FRAME, IDS_DEL_FILES);
            break;
    }
    ShowItem(dialog, IDC_CANCEL);
    SetFocus(GetDlgItem(dialog, IDC_PATH_HISTORY_BOX));
    // Always 1; the callers store it as operationMode.
    return 1;
}

void CancelOperationMode(HWND dialog) {
    MainState& s = mainState();
    // Back to the source directory while the mode still lists into the target list. The source
    // is taken from sourceDir rather than from its text beside "Source:", which a delete review
    // never fills: an empty File box would list the root instead.
    SetFileBox(dialog, s.sourceDir);
    // OK with the source path re-enters the source directory; the File box then gets the pattern
    // back.
    SendCommand(dialog, IDC_OK);
    SetFileBox(dialog, s.fileSpec);
    s.historyPending = 0;

    HideItem(dialog, IDC_SOURCE_DIR);
    HideItem(dialog, IDC_SOURCE_LABEL);
    HideItem(dialog, IDC_COMPARE_INFO);
    SetItemString(dialog, IDC_DIRECTORY_LABEL, IDS_DIRECTORY_LABEL);
    EnableItems(dialog, {IDC_COPY, IDC_MOVE, IDC_DELETE, IDC_RUN}, false);
    EnableItems(dialog, {IDC_COMPARE}, true);
    SetItemString(dialog, IDC_RENAME, IDS_RENAME);
    ModifyMenu(GetMenu(dialog), CMD_RENAME, MF_BYCOMMAND | MF_STRING, CMD_RENAME, ResourceText(IDS_RENAME));
    EnableItems(dialog, {IDC_RENAME}, false);
    GrayMenuItems(dialog, {CMD_RENAME, CMD_DELETE, CMD_COPY, CMD_MOVE, CMD_RUN}, true);
    GrayMenuItems(dialog, {CMD_DELETE_CURRENT_DIR}, false);

    SetItemString(dialog, IDC_FILES_FRAME, IDS_FILES_CAPTION);
    char spec[kSelectSize];
    CopyText(spec, s.fileSpec);
    ListFiles(dialog, spec, s.currentFileList, true);
    ListDirectoryTree(dialog, s.fileSpec);
    TakeCurrentPath(dialog);
    FillDriveBox(dialog);
    SelectCurrentDrive(dialog);
    GrayMenuItems(dialog, {CMD_COPY_TO_CLIPBOARD}, false);

    // Read before the flags are cleared below: only a mode or a compare brings back the copy
    // options, which CompareCommand hides, and the compact layout.
    const bool wasInMode = s.operationMode || s.compareState;
    if (wasInMode) {
        for (int id : {IDC_COPY_OPTIONS_RULE, IDC_OVERWRITE_ALL, IDC_UPDATE_NEWER, IDC_REPLACE,
                       IDC_COPY_OPTIONS_FRAME, IDC_PRESERVE_ATTR})
            ShowItem(dialog, id);
        SetCompactLayout(dialog, true);
    }
    EnableItems(dialog, {IDC_STATUS_LINE}, true);
    SendDlgItemMessage(dialog, IDC_TARGET_LIST, LB_RESETCONTENT, 0, 0);
    ClearSelectionInfo(dialog);
    // The arrow is restored only when an operation mode was on.
    if (s.operationMode) SetCursor(LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW)));

    s.operationMode = s.copyPending = s.movePending = s.compareState = 0;
    HideItem(dialog, IDC_CANCEL);
    // A second OK, with the pattern now in the File box, lists the directory for browsing.
    SendCommand(dialog, IDC_OK);
    ShowStatus(dialog, 0);
    SetFocus(dialog);
    // With minimizeOnUse set, ending a mode also minimizes the window with its satellites.
    if (s.settings.minimizeOnUse) SendCommand(dialog, CMD_MINIMIZE);
}

} // namespace mw

} // namespace orvantex
