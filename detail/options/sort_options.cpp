// Sort Options (dialog 52): the detail list's key and direction, used when it is filled again.
#include "detail/options/options_state.h"
#include "resources/orvantex_ids.h"

namespace orvantex {

namespace {

// The sort key is kept as the id of its radio button. The reverse box is checked for any nonzero
// sortDescending.
void Init(HWND dialog) {
    OptionsState& s = optionsState();
    s.keptSort = s.settings->sortType;
    CheckRadioButton(dialog, IDC_SORT_ALPHABETIC, IDC_SORT_TYPE, s.keptSort);
    CheckDlgButton(dialog, IDC_SORT_REVERSE, s.settings->sortDescending ? 1 : 0);
}

// lParam goes unread because the dialog only handles plain button clicks.
BOOL SortOptionsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
    OptionsState& s = optionsState();
    switch (msg) {
        case WM_INITDIALOG: Init(dialog); return TRUE;
        case WM_COMMAND:
            switch (const int id = CommandId(wParam)) {
                case IDC_SORT_ALPHABETIC:
                case IDC_SORT_DATE:
                case IDC_SORT_SIZE:
                case IDC_SORT_TYPE:
                    CheckRadioButton(dialog, IDC_SORT_ALPHABETIC, IDC_SORT_TYPE, id);
                    // Only the key is kept on a click. Nothing reaches the record until OK.
                    s.keptSort = id;
                    return TRUE;
                case IDOK:
                    s.settings->sortType = static_cast<INT16>(s.keptSort);
                    // Unlike the key, the reverse choice is read from its box at OK time.
                    s.settings->sortDescending = IsDlgButtonChecked(dialog, IDC_SORT_REVERSE) ? 1 : 0;
                    // SW_SHOW shows the owner in its current size and position, where the mouse
                    // dialog uses SW_SHOWNORMAL.
                    CloseOptionDialog(dialog, SW_SHOW);
                    return TRUE;
                case IDCANCEL: CloseOptionDialog(dialog, SW_SHOW); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

} // namespace

// The caller refills the detail list after this returns, whether the dialog ended with OK or
// Cancel.
int RunSortOptions(HWND owner, SettingsRecord& settings) {
    return RunOptionDialog(DLG_SORT_OPTIONS, owner, settings, SortOptionsProc);
}

} // namespace orvantex
