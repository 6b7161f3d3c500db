// The buttons and menu items that start, run and end the operation modes: Copy, Move, Delete,
// Rename (Cpy>>Ren in a mode), Compare, and Show Selected Only applied again.
#include "mainwin/operation_modes.h"

#include "frame/helpers.h"
#include "mainwin/file_list.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "search/window/mark_differing_files.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

constexpr int kModePathLimit = 79;

// Button 783 and menu item 3783 read "Cpy>>R&en" while a copy or move waits for its target.
void SetRenameTexts(HWND dialog, UINT stringId) {
    SetDlgItemText(dialog, IDC_RENAME, ResourceText(stringId));
    ModifyMenu(GetMenu(dialog), CMD_RENAME, MF_BYCOMMAND | MF_STRING, CMD_RENAME, ResourceText(stringId));
}

} // namespace

void CopyOrMoveCommand(HWND dialog, OperationKind kind) {
    MainState& s = mainState();
    INT16& pending = kind == OperationKind::Copy ? s.copyPending : s.movePending;
    pending = 1;
    SetRenameTexts(dialog, IDS_COPY_RENAME);
    if (!s.operationMode) {
        s.operationMode = static_cast<INT16>(EnterOperationMode(dialog, kind));
    } else {
        s.operationMode = static_cast<INT16>(RunOperation(dialog, kind));
        pending = 0;
        SetRenameTexts(dialog, IDS_RENAME);
        s.copyRenameMode = 0;
        ClearSelectionInfo(dialog);
    }
    s.compareState = 0;
}

void DeleteCommand(HWND dialog) {
    MainState& s = mainState();
    if (s.operationMode) {
        s.operationMode = static_cast<INT16>(RunOperation(dialog, OperationKind::Delete));
        ClearSelectionInfo(dialog);
        return;
    }
    ReadItemText(dialog, IDC_PATH_CONTROL, s.sourceDir, kModePathLimit);
    // One item needs no review: the engine's own question is the only one.
    const LRESULT selected = SendDlgItemMessage(dialog, s.currentFileList, LB_GETSELCOUNT, 0, 0);
    s.operationMode = static_cast<INT16>(selected == 1 ? RunOperation(dialog, OperationKind::Delete)
                                                       : EnterOperationMode(dialog, OperationKind::Delete));
}

void CompareCommand(HWND dialog) {
    MainState& s = mainState();
    s.operationMode = 1;
    ShowItem(dialog, IDC_COMPARE_INFO);
    if (s.compareState & 1) {
        MarkDifferingFiles(dialog, s.currentFileList, IDC_TARGET_LIST);
        ++s.compareState;
        ShowStatus(dialog, 68);
        return;
    }
    if (s.compareState == 0) EnterOperationMode(dialog, OperationKind::Compare);
    MarkTargetNames(dialog, s.currentFileList, IDC_TARGET_LIST);
    // The copy options say nothing about a comparison.
    for (int id : {IDC_COPY_OPTIONS_RULE, IDC_OVERWRITE_ALL, IDC_UPDATE_NEWER, IDC_REPLACE,
                   IDC_COPY_OPTIONS_FRAME, IDC_PRESERVE_ATTR})
        ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    ShowStatus(dialog, 67);
    ++s.compareState;
}

void ReapplySelectedOnly(HWND dialog) {
    const MainState& s = mainState();
    if (!s.operationMode || !s.settings.showSelectedOnly) return;
    KeepSelectedOnly(dialog, s.currentFileList);
    RefreshSelection(dialog);
}

} // namespace mw

} // namespace orvantex
