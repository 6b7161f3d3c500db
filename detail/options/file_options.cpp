// File Manipulation Options (dialog 57): the prompts of the file engines, Show Selected Files
// Only and Preserve Date/Time. OK asks the main window to apply Show Selected Only again.
#include "detail/options/options_state.h"
#include "frame/frame_state.h"
#include "resources/orvantex_ids.h"

namespace orvantex {

namespace {

struct Box {
    int id;
    INT16 SettingsRecord::*field;
};

constexpr Box kBoxes[] = {
    {IDC_FILEOPT_PROMPT_DELETE, &SettingsRecord::promptOnDelete},
    {IDC_FILEOPT_PROMPT_DIRECTORY, &SettingsRecord::promptOnDirectoryDelete},
    {IDC_FILEOPT_PROMPT_OVERWRITE, &SettingsRecord::promptOnOverwrite},
    {IDC_FILEOPT_SELECTED_ONLY, &SettingsRecord::showSelectedOnly},
    {IDC_FILEOPT_PRESERVE_DATE, &SettingsRecord::preserveDate},
};

void Init(HWND dialog) {
    const SettingsRecord& r = *optionsState().settings;
    // Any non-zero flag is set: the menus store 8.
    for (const Box& b : kBoxes)
        CheckDlgButton(dialog, b.id, r.*b.field ? 1 : 0);
}

void Store(HWND dialog) {
    SettingsRecord& r = *optionsState().settings;
    for (const Box& b : kBoxes)
        r.*b.field = IsDlgButtonChecked(dialog, b.id) ? 1 : 0;
}

BOOL FileOptionsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
    switch (msg) {
        case WM_INITDIALOG: Init(dialog); return TRUE;
        case WM_COMMAND:
            switch (CommandId(wParam)) {
                case IDOK:
                    Store(dialog);
                    if (HWND main = frameState().mainWindow; main && IsWindow(main))
                        SendMessage(main, WM_COMMAND, CMD_REAPPLY_SELECTED, 0);
                    CloseOptionDialog(dialog, SW_SHOWNORMAL);
                    return TRUE;
                case IDCANCEL: CloseOptionDialog(dialog, SW_SHOWNORMAL); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

} // namespace

int RunFileOptions(HWND owner, SettingsRecord& settings) {
    return RunOptionDialog(DLG_FILE_OPTIONS, owner, settings, FileOptionsProc);
}

} // namespace orvantex
