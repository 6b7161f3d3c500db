// Running a copy, move or delete over the file list's selection with the file engines, and the
// Rename command that either renames while browsing or copies with a new name in a mode.
#include <string>

#include "fileops/engine/copy_engine.h"
#include "fileops/engine/delete_engine.h"
#include "fileops/window/dialog_ui.h"
#include "fileops/window/progress_dialog.h"
#include "fileops/window/rename.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "mainwin/desktop_icons.h"
#include "mainwin/layout.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/operation_modes.h"
#include "mainwin/other_windows.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

constexpr int kModePathLimit = 79;
// List texts of items are 8.3 names, with brackets for directories.
constexpr int kItemTextLimit = 15;

// The choices of one run: the prompt settings, and the copy options as the window shows them.
OperationSettings SettingsForRun(HWND dialog) {
    const MainState& s = mainState();
    OperationSettings settings;
    settings.overwrite_prompt = s.settings.promptOnOverwrite != 0;
    settings.delete_prompt = s.settings.promptOnDelete != 0;
    settings.directory_prompt = s.settings.promptOnDirectoryDelete != 0;
    if (IsDlgButtonChecked(dialog, IDC_OVERWRITE_ALL))
        settings.existing = ExistingFiles::OverwriteAll;
    else if (IsDlgButtonChecked(dialog, IDC_UPDATE_NEWER))
        settings.existing = ExistingFiles::UpdateNewer;
    else if (IsDlgButtonChecked(dialog, IDC_REPLACE))
        settings.existing = ExistingFiles::ReplaceOnly;
    else
        settings.existing = ExistingFiles::OverwriteQuietly;
    settings.preserve_attributes = IsDlgButtonChecked(dialog, IDC_PRESERVE_ATTR) != 0;
    settings.preserve_date = s.settings.preserveDate != 0;
    settings.rename_each = s.copyRenameMode != 0;
    return settings;
}

UINT TitleOf(OperationKind kind) {
    switch (kind) {
        case OperationKind::Copy: return IDS_COPYING_FILES;
        case OperationKind::Move: return IDS_MOVING_FILES;
        default: return IDS_DELETING_FILES;
    }
}

void OpenProgress(OperationKind kind, WORD items) {
    if (!OpenProgressDialog()) return;
    SetProgressTitle(ResourceText(TitleOf(kind)));
    HideProgressDetail();
    if (items == 1) HideProgressOverall();
    SetOverallMeter(items, 0);
}

// Every item of the file list, selected ones through the engine; each is deselected as the walk
// passes it. Stops at the engine's 2 and at an item the list cannot give.
void RunOverItems(HWND dialog, OperationKind kind, WORD items) {
    MainState& s = mainState();
    HWND list = GetDlgItem(dialog, s.currentFileList);
    DialogOperationUi ui(dialog, s.currentFileList);
    FileOperation operation(ui, SettingsForRun(dialog));
    WORD handled = 0;
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) {
            if (ProgressDialog()) SetOverallMeter(items, handled);
            char name[kSelectSize] = {};
            const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
            if (length == LB_ERR || length > kItemTextLimit ||
                SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name)) ==
                    LB_ERR) {
                ShowToolkitMessage(dialog, ResourceText(IDS_LIST_BOX_ERROR), MB_OK | MB_ICONHAND);
                break;
            }
            char source[kSelectSize];
            CopyText(source, s.sourceDir);
            AppendPathPart(source, name);
            int result;
            if (kind == OperationKind::Delete) {
                result = DeleteItem(operation, source);
            } else {
                char destination[kSelectSize];
                ReadItemText(dialog, IDC_PATH_CONTROL, destination, kModePathLimit);
                AppendPathPart(destination, name);
                result = CopyItem(operation, source, destination, kind == OperationKind::Copy);
            }
            ++handled;
            if (result == kResultCancel) {
                SendMessage(list, LB_SETSEL, FALSE, i);
                break;
            }
        }
        SendMessage(list, LB_SETSEL, FALSE, i);
    }
}

// Back to browsing, the lists showing the source directory: a copy or move leaves its target.
void ReturnToBrowsing(HWND dialog, OperationKind kind) {
    MainState& s = mainState();
    if (kind != OperationKind::Delete) {
        HideItem(dialog, IDC_SOURCE_DIR);
        SetCompactLayout(dialog, true);
        SendMessage(dialog, WM_SETREDRAW, FALSE, 0);
        HideItem(dialog, IDC_SOURCE_LABEL);
        SetDlgItemText(dialog, IDC_DIRECTORY_LABEL, ResourceText(IDS_DIRECTORY_LABEL));
        // Entered while the mode still lists into the target list: it makes the source current.
        SetFileBox(dialog, s.sourceDir);
        SendCommand(dialog, IDC_OK);
    }
    // The mode ends here rather than in the caller, so that the listings below fill the file
    // list. A compare that ran a copy leaves its own buttons too.
    s.operationMode = 0;
    s.compareState = 0;
    HideItem(dialog, IDC_COMPARE_INFO);
    for (int id : {IDC_COPY_OPTIONS_RULE, IDC_OVERWRITE_ALL, IDC_UPDATE_NEWER, IDC_REPLACE,
                   IDC_COPY_OPTIONS_FRAME, IDC_PRESERVE_ATTR})
        ShowWindow(GetDlgItem(dialog, id), SW_SHOWNA);
    SetCompactLayout(dialog, true);

    GrayMenuItems(dialog, {CMD_COPY_TO_CLIPBOARD, CMD_DELETE_CURRENT_DIR}, false);
    EnableItems(dialog, {IDC_STATUS_LINE}, true);
    HideItem(dialog, IDC_CANCEL);
    SetFileBox(dialog, s.fileSpec);
    ShowStatus(dialog, 0);
    SendDlgItemMessage(dialog, IDC_TARGET_LIST, LB_RESETCONTENT, 0, 0);
    if (DetailWindowOpen()) TellOtherWindows(dialog, CMD_RELOAD_DIRECTORY, true, false);
    ShowResourceFigures(dialog, true);
    s.copyRenameMode = 0;
    EnableItems(dialog, {IDC_COMPARE}, true);

    SendMessage(dialog, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(dialog, nullptr, TRUE);
    SendCommand(dialog, IDC_OK);
}

} // namespace

int RunOperation(HWND dialog, OperationKind kind) {
    MainState& s = mainState();
    EnableItems(dialog, {IDC_COPY, IDC_MOVE, IDC_DELETE, IDC_RENAME}, false);
    GrayMenuItems(dialog, {CMD_DELETE, CMD_COPY, CMD_MOVE, CMD_RENAME}, true);
    const LRESULT selected = SendDlgItemMessage(dialog, s.currentFileList, LB_GETSELCOUNT, 0, 0);
    const WORD items = static_cast<WORD>(selected > 0 ? (selected > 0xFFFF ? 0xFFFF : selected) : 0);
    char target[kSelectSize];
    ReadItemText(dialog, IDC_PATH_CONTROL, target, kModePathLimit);
    FollowWithHardDriveIcon(target);
    OpenProgress(kind, items);
    RunOverItems(dialog, kind, items);
    if (ProgressDialog()) CloseProgressDialog();
    SetDlgItemText(dialog, IDC_FILES_FRAME, ResourceText(IDS_FILES_CAPTION));
    ReturnToBrowsing(dialog, kind);
    return 0;
}

void RenameCommand(HWND dialog) {
    MainState& s = mainState();
    if (s.operationMode) {
        s.copyRenameMode = 1;
        SendCommand(dialog, IDC_COPY);
        s.copyRenameMode = 0;
        return;
    }
    RenameSelected(dialog, s.currentFileList,
                   [](HWND mainWindow) { ListDirectoryTree(mainWindow, mainState().fileSpec); });
}

} // namespace mw

} // namespace orvantex
