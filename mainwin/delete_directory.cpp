// Delete Current Directory (command 526): the parent becomes current and the directory goes. A
// directory that still holds files is emptied through the delete engine after two questions and
// tried once more; the root is only touched after a warning.
#include <string>

#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "mainwin/directory_commands.h"
#include "mainwin/file_list.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/operation_modes.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

constexpr int kModePathLimit = 79;
// DOS errors of remove-directory.
constexpr WORD kFileNotFound = 2;
constexpr WORD kPathNotFound = 3;
constexpr WORD kAccessDenied = 5;

std::string Oem(const char* ansi) {
    char oem[kSelectSize];
    CopyText(oem, ansi);
    AnsiToOem(oem, oem);
    return oem;
}

// Back into the directory that could not be removed, shown in the file list as the current one.
void ReturnInto(HWND dialog, const char* path) {
    DosChDir(Oem(path).c_str());
    char spec[kSelectSize];
    CopyText(spec, path);
    AppendPathPart(spec, mainState().fileSpec);
    ListFiles(dialog, spec, mainState().currentFileList, true);
    TakeCurrentPath(dialog);
}

// Both questions answered yes: every item of the file list goes through the delete engine, and
// the command runs again to remove the emptied directory.
void EmptyAndRetry(HWND dialog, const char* path) {
    MainState& s = mainState();
    MessageBeep(MB_ICONQUESTION);
    if (BWCCMessageBox(dialog, ResourceText(IDS_DIR_NOT_EMPTY), path,
                       MB_OKCANCEL | MB_ICONQUESTION | MB_SYSTEMMODAL) != IDOK)
        return;
    MessageBeep(MB_ICONHAND);
    if (ShowToolkitMessage(dialog, ResourceText(IDS_ARE_YOU_SURE),
                           MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL) != IDYES)
        return;
    SendDlgItemMessage(dialog, s.currentFileList, LB_SETSEL, TRUE, -1);
    s.deleteRepeat = 1;
    CopyText(s.sourceDir, path);
    s.operationMode = static_cast<INT16>(RunOperation(dialog, OperationKind::Delete));
    SendCommand(dialog, CMD_DELETE_CURRENT_DIR);
}

void ReportFailure(HWND dialog, WORD error, const char* path) {
    MainState& s = mainState();
    if (error == kFileNotFound || error == kPathNotFound) {
        ShowToolkitMessage(dialog, ResourceText(IDS_DIRECTORY_NOT_FOUND), MB_OK | MB_ICONINFORMATION);
        DosChDir(Oem(path).c_str());
    } else if (error == kAccessDenied && !s.deleteRepeat) {
        EmptyAndRetry(dialog, path);
    } else if (error == kAccessDenied) {
        BWCCMessageBox(dialog, ResourceText(IDS_DIR_STILL_NOT_EMPTY), path, MB_OK | MB_ICONEXCLAMATION);
    } else {
        // A directory current elsewhere, or a root: nothing to empty, only to say so.
        BWCCMessageBox(dialog, ResourceText(IDS_CANT_REMOVE_DIR), path, MB_OK | MB_ICONEXCLAMATION);
    }
}

} // namespace

void DeleteCurrentDirectoryCommand(HWND dialog) {
    MainState& s = mainState();
    char path[kPathSize];
    ReadItemText(dialog, IDC_PATH_CONTROL, path, kModePathLimit);
    if (DosChDir("..") != 0) {
        MessageBeep(MB_ICONHAND);
        if (ShowToolkitMessage(dialog, ResourceText(IDS_DELETE_ROOT_WARNING), MB_OKCANCEL | MB_ICONHAND) !=
            IDOK)
            return;
    }
    const WORD error = DosRmDir(Oem(path).c_str());
    if (error != 0) {
        ReturnInto(dialog, path);
        ReadItemText(dialog, IDC_PATH_CONTROL, path, kModePathLimit);
        ReportFailure(dialog, error, path);
    }
    char spec[kSelectSize];
    CopyText(spec, s.fileSpec);
    ListFiles(dialog, spec, s.currentFileList, false);
    ListDirectoryTree(dialog, s.fileSpec);
    TakeCurrentPath(dialog);
    FillDriveBox(dialog);
    SelectCurrentDrive(dialog);
    s.deleteRepeat = 0;
}

} // namespace mw

} // namespace orvantex
