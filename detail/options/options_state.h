// What the option dialogs keep: the record the running dialog works on, the choices a dialog
// holds between a click and OK, and the colour chooser's record, which lives for the program's
// run. Private to this folder.
#pragma once

#include <map>

#include "detail/options/option_dialogs.h"
#include "win16/windows.h"

namespace orvantex {

struct OptionsState {
    SettingsRecord* settings = nullptr; // of the modal dialog that runs
    HWND owner = 0;

    int keptSort = 0;
    int keptMouseAction = 0;
    int keptDateTime = 0;
    char mouseEditor[kEditorPathSize] = {};

    bool hilightWithLimits = false;
    HBRUSH hilightBrush = 0;
    CHOOSECOLOR chooser{};
    COLORREF customColours[16] = {};

    // Set while a number box is being set back, so that its own EN_UPDATE is not judged again.
    bool restoringNumber = false;

    AttributeTarget pendingTarget; // handed to the attributes dialog as it is made
    std::map<HWND, AttributeTarget> attributeDialogs;
};

OptionsState& optionsState();

// Runs template `templateId` modally for `settings`, owned by `owner`; -1 (reported) on failure.
int RunOptionDialog(int templateId, HWND owner, SettingsRecord& settings, DLGPROC proc);
// Shows the owner again (`show`: SW_SHOWNORMAL or SW_SHOW) and ends the dialog with 0.
void CloseOptionDialog(HWND dialog, int show);

// A number box and the range the settings field may take.
struct NumberLimit {
    int box;
    INT16 SettingsRecord::*field;
    int low;
    int high;
};
// EN_UPDATE of a number box: a value outside the range sets the box back to the field's value;
// a value inside enables OK. Nothing is stored until OK.
void CheckNumberBox(HWND dialog, const NumberLimit& limit);
// The box's value as the field keeps it (signed).
INT16 ReadNumberBox(HWND dialog, int box);

// The notification code and the control id of WM_COMMAND.
inline WORD NotifyCode(LPARAM lParam) {
    return HIWORD(lParam);
}
inline int CommandId(WPARAM wParam) {
    return LOWORD(wParam);
}

} // namespace orvantex
