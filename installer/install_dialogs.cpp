// The welcome, insert-disk and status dialogs.
#include "installer/install_dialogs.h"

#include "installer/install_messages.h"
#include "installer/install_state.h"
#include "installer/toolkit.h"
#include "meter/meter.h"
#include "resources/install_ids.h"

namespace install {

namespace {

// The welcome edit is limited to 65 characters, and the OK handler reads back that many plus a
// terminator, so the whole typed text always fits.
constexpr int kDestinationChars = 65;
constexpr int kDiskPathChars = 66;

// Where the welcome dialog's OK puts the typed destination (one welcome dialog at a time).
std::string* welcomeTyped = nullptr;

// Centres the dialog horizontally and places it one third of the way down. For example, a 300×200
// dialog on a 640×480 screen lands at x = (640−300)/2 = 170 and y = (480−200)/3 = 93. It also
// takes the script's application name as its caption, so the script must already be read.
void PlaceDialog(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 3;
    SetWindowPos(dialog, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowText(dialog, installState().script.appName.c_str());
}

// OK is enabled only while the edit holds text.
void EnableOkByText(HWND dialog, int editId) {
    EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLength(GetDlgItem(dialog, editId)) > 0);
}

// Reads up to chars characters into a buffer with room for the terminator, then shrinks the string
// to the count GetDlgItemText returns, so no trailing NULs remain.
std::string ItemText(HWND dialog, int id, int chars) {
    std::string text(static_cast<std::size_t>(chars) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetDlgItemText(dialog, id, text.data(), chars + 1)));
    return text;
}

// Yes disables Cancel, and that disabled state is the flag CancelRequested reads. No leaves Cancel
// enabled, so the user can ask again.
void AskToCancel(HWND status) {
    if (ShowInstallMessage(status, IDS_INSTALL_ASK_CANCEL, MB_ICONQUESTION | MB_YESNO) == IDYES)
        EnableWindow(GetDlgItem(status, IDCANCEL), FALSE);
}

} // namespace

// Returning TRUE from WM_INITDIALOG lets the dialog manager set the default focus.
BOOL WelcomeDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            PlaceDialog(dialog);
            SendDlgItemMessage(dialog, IDC_INSTALL_DESTINATION, EM_LIMITTEXT, kDestinationChars, 0);
            SetDlgItemText(dialog, IDC_INSTALL_DESTINATION, installState().script.defaultDir.c_str());
            EnableOkByText(dialog, IDC_INSTALL_DESTINATION);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_INSTALL_DESTINATION:
                    // Re-checks on every edit change, so OK greys out as soon as the field is
                    // emptied.
                    if (HIWORD(lParam) == EN_CHANGE) EnableOkByText(dialog, IDC_INSTALL_DESTINATION);
                    return TRUE;
                case IDOK:
                    // With no target string set, OK still ends the dialog with IDOK, but the typed
                    // text is discarded.
                    if (welcomeTyped)
                        *welcomeTyped = ItemText(dialog, IDC_INSTALL_DESTINATION, kDestinationChars);
                    EndDialog(dialog, IDOK);
                    return TRUE;
                case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

BOOL InsertDiskDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            PlaceDialog(dialog);
            // lParam is the label's c_str from RunInsertDiskDialog, which stays valid for the
            // whole modal call.
            SetDlgItemText(dialog, IDC_INSTALL_DISK_LABEL, reinterpret_cast<const char*>(lParam));
            SendDlgItemMessage(dialog, IDC_INSTALL_DISK_PATH, EM_LIMITTEXT, kDiskPathChars, 0);
            SetDlgItemText(dialog, IDC_INSTALL_DISK_PATH, installState().distributionDir.c_str());
            EnableOkByText(dialog, IDC_INSTALL_DISK_PATH);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_INSTALL_DISK_PATH:
                    if (HIWORD(lParam) == EN_CHANGE) EnableOkByText(dialog, IDC_INSTALL_DISK_PATH);
                    return TRUE;
                case IDOK:
                    // Overwrites the shared distribution directory. CopyAttempt rebuilds the
                    // source path on each try, so the retry that follows reads from the directory
                    // typed here.
                    installState().distributionDir = ItemText(dialog, IDC_INSTALL_DISK_PATH, kDiskPathChars);
                    EndDialog(dialog, IDOK);
                    return TRUE;
                case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

BOOL StatusDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: PlaceDialog(dialog); return TRUE;
        // The status dialog is shown once for creating directories and again for copying. Each
        // time it is shown, Cancel is re-enabled, which clears any earlier cancel request, and
        // both text lines and the meter start from zero. FALSE lets default processing continue.
        case WM_SHOWWINDOW:
            if (wParam) {
                EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);
                SetDlgItemText(dialog, IDC_INSTALL_TASK, "");
                SetDlgItemText(dialog, IDC_INSTALL_ITEM, "");
                SendDlgItemMessage(dialog, IDC_INSTALL_METER, meter::MeterSetPos, 0, 0);
                SendDlgItemMessage(dialog, IDC_INSTALL_METER, meter::MeterSetRange, 0, 0);
            }
            return FALSE;
        case WM_COMMAND:
            // Enter (IDOK) and Escape or Close (IDCANCEL) both come here. The dialog never ends
            // itself, and once Cancel is disabled the question is not asked again.
            if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
                if (IsWindowEnabled(GetDlgItem(dialog, IDCANCEL))) AskToCancel(dialog);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

int RunWelcomeDialog(std::string* typed) {
    // The target is set only for the length of the modal call, so a later IDOK can never write
    // through a string that has gone away.
    welcomeTyped = typed;
    const int answer = ToolkitDialogBox(MAKEINTRESOURCE(DLG_INSTALL_WELCOME), 0, WelcomeDlgProc, 0);
    welcomeTyped = nullptr;
    return answer;
}

int RunInsertDiskDialog(const std::string& diskLabel) {
    // The insert-disk dialog is owned by the status dialog, which is visible during the copy.
    return ToolkitDialogBox(MAKEINTRESOURCE(DLG_INSTALL_INSERT_DISK), installState().statusDialog,
                            InsertDiskDlgProc, reinterpret_cast<LPARAM>(diskLabel.c_str()));
}

HWND CreateStatusDialog() {
    // The handle is stored in the shared state that all of the SetStatus functions,
    // CancelRequested and PumpMessages read, so this must run before any of them.
    installState().statusDialog = ToolkitCreateDialog(MAKEINTRESOURCE(DLG_INSTALL_STATUS), 0, StatusDlgProc);
    return installState().statusDialog;
}

void SetStatusTask(UINT stringId) {
    char text[200] = {};
    // A task string longer than the 200-byte buffer is truncated, and a failed load shows an empty
    // line.
    LoadString(installState().instance, stringId, text, sizeof text);
    SetDlgItemText(installState().statusDialog, IDC_INSTALL_TASK, text);
}

void SetStatusItem(const std::string& text) {
    SetDlgItemText(installState().statusDialog, IDC_INSTALL_ITEM, text.c_str());
}

void SetStatusMeter(WORD position, WORD range) {
    SendDlgItemMessage(installState().statusDialog, IDC_INSTALL_METER, meter::MeterSetPos, position, 0);
    SendDlgItemMessage(installState().statusDialog, IDC_INSTALL_METER, meter::MeterSetRange, range, 0);
}

void SetStatusPosition(WORD position) {
    SendDlgItemMessage(installState().statusDialog, IDC_INSTALL_METER, meter::MeterSetPos, position, 0);
}

// A disabled Cancel button means the user answered Yes in AskToCancel.
bool CancelRequested() {
    return !IsWindowEnabled(GetDlgItem(installState().statusDialog, IDCANCEL));
}

// Drains waiting messages without blocking. Messages for the status dialog go through
// IsDialogMessage, so its Cancel, Enter and Escape work during long loops. The null check covers
// times when no status dialog exists.
void PumpMessages() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        if (installState().statusDialog && IsDialogMessage(installState().statusDialog, &m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

} // namespace install
