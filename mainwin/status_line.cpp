// The status line and the selection lines.
#include "mainwin/status_line.h"

#include "frame/helpers.h"
#include "mainwin/main_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

void ShowStatus(HWND dialog, int n) {
    SetDlgItemText(dialog, IDC_STATUS_LINE, ResourceText(static_cast<UINT>(IDS_STATUS_BASE + n)));
}

void ClearSelectionInfo(HWND dialog) {
    for (int id : {IDC_SELECTION_INFO_1, IDC_SELECTION_INFO_2, IDC_SELECTION_INFO_3})
        SetDlgItemText(dialog, id, " ");
}

} // namespace mw

} // namespace orvantex
