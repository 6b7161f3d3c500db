// Date/Time Display Option (dialog 42): how the detail list shows file dates. Each choice shows
// the current time in its own format, the default one as WIN.INI's [intl] section gives it.
#include "detail/options/options_state.h"
#include "frame/formats.h"
#include "resources/orvantex_ids.h"

namespace orvantex {

namespace {

// The four fixed-format choices. The default choice has no entry here because its sample uses
// kDateTimeDefault.
constexpr int kSamples[] = {IDC_DATETIME_MONTH_FIRST_24, IDC_DATETIME_MONTH_FIRST_12,
                            IDC_DATETIME_DAY_FIRST_24, IDC_DATETIME_DAY_FIRST_12};

// Reads today's date and the current time into the fields that FormatDateTimeFields takes.
DateTimeFields Now() {
    DOSDATE date;
    DOSTIME time;
    DosGetDate(&date);
    DosGetTime(&time);
    return {date.year, date.month, date.day, time.hour, time.minute, time.second};
}

// Sets each choice's caption to the current time in that choice's format, so the user sees what
// each option looks like.
void WriteSamples(HWND dialog) {
    const DateTimeFields now = Now();
    char text[kDateTimeTextSize];
    FormatDateTimeFields(text, now, kDateTimeDefault);
    SetDlgItemText(dialog, IDC_DATETIME_DEFAULT_SAMPLE, text);
    // The option ids of the buttons are the formats' own numbers.
    for (int id : kSamples) {
        FormatDateTimeFields(text, now, id);
        SetDlgItemText(dialog, id, text);
    }
}

void Init(HWND dialog) {
    OptionsState& s = optionsState();
    // The choice is kept aside and written to the settings only on OK; Cancel leaves
    // dateTimeOption untouched.
    s.keptDateTime = s.settings->dateTimeOption;
    // The stored option is a control id in the range IDC_DATETIME_DEFAULT to
    // IDC_DATETIME_DAY_FIRST_12, so it is checked directly.
    CheckRadioButton(dialog, IDC_DATETIME_DEFAULT, IDC_DATETIME_DAY_FIRST_12, s.keptDateTime);
    WriteSamples(dialog);
}

BOOL DateTimeOptionProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
    OptionsState& s = optionsState();
    switch (msg) {
        case WM_INITDIALOG: Init(dialog); return TRUE;
        case WM_COMMAND:
            switch (const int id = CommandId(wParam)) {
                case IDC_DATETIME_DEFAULT:
                case IDC_DATETIME_MONTH_FIRST_24:
                case IDC_DATETIME_MONTH_FIRST_12:
                case IDC_DATETIME_DAY_FIRST_24:
                case IDC_DATETIME_DAY_FIRST_12:
                    // A click checks only this button among the five and remembers it.
                    CheckRadioButton(dialog, IDC_DATETIME_DEFAULT, IDC_DATETIME_DAY_FIRST_12, id);
                    s.keptDateTime = id;
                    return TRUE;
                case IDOK:
                    // The kept id is narrowed to the record's 16-bit field.
                    s.settings->dateTimeOption = static_cast<INT16>(s.keptDateTime);
                    CloseOptionDialog(dialog, SW_SHOW);
                    return TRUE;
                case IDCANCEL: CloseOptionDialog(dialog, SW_SHOW); return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

} // namespace

int RunDateTimeOption(HWND owner, SettingsRecord& settings) {
    return RunOptionDialog(DLG_DATE_TIME_OPTIONS, owner, settings, DateTimeOptionProc);
}

} // namespace orvantex
