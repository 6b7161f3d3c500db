#include "desktop/window/drop_copy.h"

#include "fileops/engine/copy_engine.h"
#include "fileops/engine/operation.h"
#include "fileops/window/dialog_ui.h"
#include "fileops/window/progress_dialog.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr int kTargetSize = 96;
constexpr UINT kSourceSize = 128;
constexpr UINT kCountQuery = 0xFFFF;

// The choices of a drop: the prompt settings, and "Over Write All" whatever the main window's
// radio buttons said; attributes are kept as its "Preserve Attr." box says.
OperationSettings DropSettings(HWND mainWindow) {
    const SettingsRecord& r = mainState().settings;
    OperationSettings settings;
    settings.overwrite_prompt = r.promptOnOverwrite != 0;
    settings.delete_prompt = r.promptOnDelete != 0;
    settings.directory_prompt = r.promptOnDirectoryDelete != 0;
    settings.existing = ExistingFiles::OverwriteAll;
    settings.preserve_attributes = mainWindow && IsDlgButtonChecked(mainWindow, IDC_PRESERVE_ATTR) != 0;
    settings.preserve_date = r.preserveDate != 0;
    return settings;
}

bool OpenDropProgress(WORD files) {
    if (!OpenProgressDialog()) return false;
    HideProgressDetail();
    SetProgressTitle(ResourceText(IDS_COPYING_FILES));
    SetOverallMeter(files, 0);
    return true;
}

} // namespace

std::string DropDestination(std::string_view target, std::string_view source) {
    const std::size_t slash = source.find_last_of('\\');
    const std::string_view name = slash == std::string_view::npos ? source : source.substr(slash + 1);
    std::string destination(target);
    if (destination.empty() || destination.back() != '\\') destination += '\\';
    destination += name;
    return destination;
}

void CopyDroppedFiles(HWND icon, HDROP drop) {
    char target[kTargetSize] = {};
    GetWindowText(icon, target, kTargetSize);
    const UINT count = DragQueryFile(drop, kCountQuery, nullptr, 0);
    const WORD files = static_cast<WORD>(count);
    if (!OpenDropProgress(files)) {
        DragFinish(drop); // the main window is closing: no memory for the dialog
        return;
    }
    HWND mainWindow = frameState().mainWindow;
    // The main window shows the mode the drop copies in; its other two buttons keep their state.
    if (mainWindow) CheckDlgButton(mainWindow, IDC_OVERWRITE_ALL, 1);
    DialogOperationUi ui(icon);
    FileOperation operation(ui, DropSettings(mainWindow));
    for (UINT i = 0; i < count; ++i) {
        char source[kSourceSize] = {};
        DragQueryFile(drop, i, source, kSourceSize);
        if (CopyItem(operation, source, DropDestination(target, source), true) == kResultCancel) break;
        SetOverallMeter(files, static_cast<WORD>(i));
    }
    if (ProgressDialog()) CloseProgressDialog();
    DragFinish(drop);
}

} // namespace orvantex
