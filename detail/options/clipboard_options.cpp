// Clipboard Options (dialog 43): the history's depth and the three clipboard switches.
#include "detail/options/options_state.h"
#include "resources/orvantex_ids.h"

namespace orvantex {

namespace {

// The history depth box accepts 1 to 99 and feeds stackDepth.
constexpr NumberLimit kDepth{IDC_CLIPOPT_DEPTH, &SettingsRecord::stackDepth, 1, 99};

void Init(HWND dialog) {
    const SettingsRecord& r = *optionsState().settings;
    // OK comes back as soon as the box holds a depth from 1 to 99: filling it is the first change.
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    // Two characters, matching the upper limit of 99.
    SendDlgItemMessage(dialog, IDC_CLIPOPT_DEPTH, EM_LIMITTEXT, 2, 0);
    // Shown as a signed number, matching the INT16 field.
    SetDlgItemInt(dialog, IDC_CLIPOPT_DEPTH, static_cast<UINT>(r.stackDepth), TRUE);
    CheckDlgButton(dialog, IDC_CLIPOPT_MINIMIZE, r.minimizeOnUse ? 1 : 0);
    CheckDlgButton(dialog, IDC_CLIPOPT_SLASH, r.slashConvert ? 1 : 0);
    CheckDlgButton(dialog, IDC_CLIPOPT_PATH_ONLY, r.copyPathOnly ? 1 : 0);
}

// Stores any checked state as 1.
INT16 Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) ? 1 : 0;
}

// Runs only on OK, so Cancel leaves every field of the settings record as it was; the depth is
// read back with ReadNumberBox.
void Store(HWND dialog) {
    SettingsRecord& r = *optionsState().settings;
    r.stackDepth = ReadNumberBox(dialog, IDC_CLIPOPT_DEPTH);
    r.minimizeOnUse = Checked(dialog, IDC_CLIPOPT_MINIMIZE);
    r.slashConvert = Checked(dialog, IDC_CLIPOPT_SLASH);
    r.copyPathOnly = Checked(dialog, IDC_CLIPOPT_PATH_ONLY);
}

BOOL ClipboardOptionsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: Init(dialog); return TRUE;
        case WM_COMMAND:
            switch (CommandId(wParam)) {
                case IDC_CLIPOPT_DEPTH:
                    // Each edit is checked against kDepth; this is where OK comes back once the
                    // box holds a valid depth.
                    if (NotifyCode(lParam) == EN_UPDATE) CheckNumberBox(dialog, kDepth);
                    return TRUE;
                case IDOK:
                    Store(dialog);
                    CloseOptionDialog(dialog, SW_SHOWNORMAL);
                    return TRUE;
                case IDCANCEL: CloseOptionDialog(dialog, SW_SHOWNORMAL); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

} // namespace

// Runs dialog 43 through RunOptionDialog with ClipboardOptionsProc and returns its result
// unchanged.
int RunClipboardOptions(HWND owner, SettingsRecord& settings) {
    return RunOptionDialog(DLG_CLIPBOARD_OPTIONS, owner, settings, ClipboardOptionsProc);
}

} // namespace orvantex
