// The progress dialog: its life, its title and meters, and the colours it gives its two meters.
#include "fileops/window/progress_dialog.h"

#include "fileops/window/window_state.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/window_registry.h"
#include "meter/meter.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// The meters ask their parent for colours with a control type of their own: the detail meter
// reads in blue, the overall one in dark grey, both on light grey.
BOOL MeterColours(HDC dc, HWND meter) {
    const bool detail = GetDlgCtrlID(meter) == IDC_PROGRESS_DETAIL_METER;
    SetTextColor(dc, detail ? RGB(0, 0, 0xFF) : RGB(0x40, 0x40, 0x40));
    SetBkColor(dc, RGB(0xC0, 0xC0, 0xC0));
    return static_cast<BOOL>(GetStockObject(LTGRAY_BRUSH));
}

void OnDestroy(HWND dialog) {
    FileopsWindowState& s = fileopsWindowState();
    if (s.progressDialog == dialog) s.progressDialog = 0;
    ForgetWindowsOf(dialog);
}

} // namespace

BOOL ProgressDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);
            // The program's loop offers its messages to the dialog while no engine runs.
            AddModelessDialog(dialog);
            return TRUE;
        case WM_CTLCOLOR:
            if (HIWORD(lParam) != meter::CTLCOLOR_METER) return FALSE;
            return MeterColours(static_cast<HDC>(wParam), static_cast<HWND>(LOWORD(lParam)));
        // Any command (Cancel, Escape, Enter) and closing cancel the operation.
        case WM_COMMAND:
        case WM_CLOSE: DestroyWindow(dialog); return TRUE;
        case WM_DESTROY: OnDestroy(dialog); return FALSE;
        default: return FALSE;
    }
}

HWND OpenProgressDialog() {
    HWND dialog =
        BWCCCreateDialog(frameState().appInstance, MAKEINTRESOURCE(DLG_PROGRESS), 0, ProgressDialogProc);
    if (CheckAllocation(dialog)) {
        SendMessage(frameState().mainWindow, WM_CLOSE, 0, 0);
        return 0;
    }
    fileopsWindowState().progressDialog = dialog;
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    return dialog;
}

void CloseProgressDialog() {
    if (HWND dialog = fileopsWindowState().progressDialog) DestroyWindow(dialog);
    fileopsWindowState().progressDialog = 0;
}

HWND ProgressDialog() {
    return fileopsWindowState().progressDialog;
}

void SetProgressTitle(LPCSTR title) {
    if (HWND dialog = ProgressDialog()) SetDlgItemText(dialog, IDC_PROGRESS_TITLE, title);
}

void HideProgressDetail() {
    if (HWND dialog = ProgressDialog()) {
        HideItem(dialog, IDC_PROGRESS_DETAIL_METER);
        HideItem(dialog, IDC_PROGRESS_DETAIL_LABEL);
    }
}

void HideProgressOverall() {
    if (HWND dialog = ProgressDialog()) {
        HideItem(dialog, IDC_PROGRESS_OVERALL_METER);
        HideItem(dialog, IDC_PROGRESS_OVERALL_LABEL);
    }
}

void SetOverallMeter(WORD items, WORD done) {
    HWND dialog = ProgressDialog();
    if (!dialog) return;
    HWND meter = GetDlgItem(dialog, IDC_PROGRESS_OVERALL_METER);
    if (SendMessage(meter, meter::MeterGetRange, 0, 0) != items) {
        SendMessage(meter, meter::MeterSetPos, 0, 0);
        SendMessage(meter, meter::MeterSetRange, items, 0);
    }
    SendMessage(meter, meter::MeterSetPos, done, 0);
}

} // namespace orvantex
