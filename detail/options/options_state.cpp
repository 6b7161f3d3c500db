#include "detail/options/options_state.h"

#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"

namespace orvantex {

OptionsState& optionsState() {
    static OptionsState state;
    return state;
}

void ResetOptionsState() {
    OptionsState& s = optionsState();
    if (s.hilightBrush) DeleteObject(s.hilightBrush);
    s = OptionsState{};
}

int RunOptionDialog(int templateId, HWND owner, SettingsRecord& settings, DLGPROC proc) {
    OptionsState& s = optionsState();
    s.settings = &settings;
    s.owner = owner;
    const int result =
        BWCCDialogBox(frameState().appInstance, MAKEINTRESOURCE(static_cast<WORD>(templateId)), owner, proc);
    if (result == -1) ReportDialogFailure();
    return result;
}

void CloseOptionDialog(HWND dialog, int show) {
    if (HWND owner = optionsState().owner; owner && IsWindow(owner)) ShowWindow(owner, show);
    EndDialog(dialog, 0);
}

INT16 ReadNumberBox(HWND dialog, int box) {
    BOOL translated = FALSE;
    return static_cast<INT16>(GetDlgItemInt(dialog, box, &translated, TRUE));
}

void CheckNumberBox(HWND dialog, const NumberLimit& limit) {
    OptionsState& s = optionsState();
    if (s.restoringNumber) return;
    // An empty box reads as 0, like any text that is not a number.
    const int value = ReadNumberBox(dialog, limit.box);
    if (value >= limit.low && value <= limit.high) {
        EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
        return;
    }
    const int stored = s.settings->*limit.field;
    s.restoringNumber = true;
    SetDlgItemInt(dialog, limit.box, static_cast<UINT>(stored), TRUE);
    s.restoringNumber = false;
    // Judged once here rather than by the box's own notice, so that a stored value outside the
    // range (an edited settings file) cannot set the box back for ever.
    if (stored >= limit.low && stored <= limit.high) EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
}

} // namespace orvantex
