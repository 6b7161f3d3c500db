// Create Directory (command 525, dialog 41): every missing level of the typed path is created
// after one question each; the last level is created without one.
#include <string>

#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "mainwin/directory_commands.h"
#include "mainwin/file_list.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/other_windows.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

constexpr int kNameLimit = 95;

bool DirectoryExists(const std::string& ansiPath) {
    char oem[kSelectSize];
    CopyText(oem, ansiPath.c_str());
    AnsiToOem(oem, oem);
    WORD attributes = 0;
    return DosGetFileAttr(oem, &attributes) == 0;
}

bool MakeDirectory(const std::string& ansiPath) {
    char oem[kSelectSize];
    CopyText(oem, ansiPath.c_str());
    AnsiToOem(oem, oem);
    return DosMkDir(oem) == 0;
}

enum class Outcome { StayOpen, Done };

// Creates each missing level before the last, asking first. Stays open when the user declines a
// level or it cannot be made.
Outcome CreateMissingLevels(HWND dialog, const DirectoryName& name) {
    const std::string path(name.path);
    for (std::size_t i = path.find('\\', name.walkStart); i != std::string::npos;
         i = path.find('\\', i + 1)) {
        const std::string level = path.substr(0, i);
        if (DirectoryExists(level)) continue;
        const std::string question = level + ResourceText(IDS_DOESNT_EXIST_CREATE);
        if (ShowToolkitMessage(dialog, question.c_str(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return Outcome::StayOpen;
        if (!MakeDirectory(level)) {
            ShowToolkitMessage(dialog, ResourceText(IDS_CANT_CREATE_DIR), MB_OK | MB_ICONHAND);
            return Outcome::StayOpen;
        }
    }
    if (MakeDirectory(path)) return Outcome::Done;
    // OK lets the user correct the name; Cancel gives up and closes the dialog.
    const int answer =
        ShowToolkitMessage(dialog, ResourceText(IDS_CANT_CREATE_DIR), MB_OKCANCEL | MB_ICONINFORMATION);
    return answer == IDOK ? Outcome::StayOpen : Outcome::Done;
}

void Finish(HWND dialog, int result) {
    ShowWindow(frameState().mainWindow, SW_SHOWNORMAL);
    EndDialog(dialog, result);
}

void OnOk(HWND dialog) {
    char typed[kNameLimit + 1];
    ReadItemText(dialog, IDC_CREATEDIR_NAME, typed, kNameLimit);
    const DirectoryName name = ParseDirectoryName(typed);
    if (!name.acceptable) {
        MessageBeep(0);
        return;
    }
    if (CreateMissingLevels(dialog, name) == Outcome::Done) Finish(dialog, 1);
}

BOOL CreateDirDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            SetDlgItemText(dialog, IDC_CREATEDIR_NAME, " Directory?");
            SendDlgItemMessage(dialog, IDC_CREATEDIR_NAME, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
            // Setting the text reported a change; OK waits for the user's own.
            EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_CREATEDIR_NAME:
                    if (HIWORD(lParam) == EN_CHANGE) EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
                    return TRUE;
                case IDOK: OnOk(dialog); return TRUE;
                case IDCANCEL: Finish(dialog, 0); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}

} // namespace

DirectoryName ParseDirectoryName(std::string_view typed) {
    DirectoryName name;
    name.acceptable = typed.find_first_of(" []?*") == std::string_view::npos && !typed.empty();
    std::size_t start = 0;
    if (typed.size() >= 2 && typed[1] == ':') start = 2;
    if (start < typed.size() && typed[start] == '\\') ++start;
    while (typed.size() > start && typed.back() == '\\')
        typed.remove_suffix(1);
    name.path = typed;
    name.walkStart = start;
    // Nothing left to create but a drive or a root.
    if (typed.size() <= start) name.acceptable = false;
    return name;
}

void CreateDirectoryCommand(HWND dialog) {
    MainState& s = mainState();
    const int result =
        BWCCDialogBox(frameState().appInstance, MAKEINTRESOURCE(DLG_CREATE_DIR), dialog, CreateDirDialogProc);
    if (result == -1) ReportDialogFailure();
    ListDirectoryTree(dialog, s.fileSpec);
    if (s.settings.listAttributes) {
        char spec[kSelectSize];
        CopyText(spec, s.fileSpec);
        ListFiles(dialog, spec, s.currentFileList, false);
    }
    TakeCurrentPath(dialog);
    FillDriveBox(dialog);
    SelectCurrentDrive(dialog);
    if (DetailWindowOpen()) SendCommand(dialog, CMD_SEND_PATH_TO_DETAIL);
}

} // namespace mw

} // namespace orvantex
