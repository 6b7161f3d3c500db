// DriveBox (316): the drives as "[-a-]", the current one selected; a pick lists that drive.
#include <cstdio>

#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

// DlgDirListComboBox is given a copy of fileSpec because it writes back into the spec it receives;
// kDriveAttributes keeps the box to drive entries.
void FillDriveBox(HWND dialog) {
    // The listing is given the pattern alone, so filling the box never changes the directory.
    char spec[kSelectSize];
    CopyText(spec, mainState().fileSpec);
    DlgDirListComboBox(dialog, spec, IDC_DRIVE_BOX, 0, kDriveAttributes);
}

void SelectCurrentDrive(HWND dialog) {
    // DosGetDrive counts from 0, so drive 2 gives "[-c-]", the form the box lists. A negative
    // answer leaves the selection unchanged, and an entry that is not found yields CB_ERR, which
    // clears the selection.
    int drive = DosGetDrive();
    if (drive < 0) return;
    char entry[8];
    std::snprintf(entry, sizeof entry, "[-%c-]", 'a' + drive);
    LRESULT index = SendDlgItemMessage(dialog, IDC_DRIVE_BOX, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(entry));
    SendDlgItemMessage(dialog, IDC_DRIVE_BOX, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void OnDriveBox(HWND dialog, WORD code) {
    if (code != CBN_SELCHANGE) return;
    MainState& s = mainState();
    EnableItems(dialog, {IDC_DELETE, IDC_RUN}, false);
    GrayMenuItems(dialog, {CMD_DELETE, CMD_RUN}, true);
    LRESULT index = SendDlgItemMessage(dialog, IDC_DRIVE_BOX, CB_GETCURSEL, 0, 0);
    char entry[kSelectSize] = {};
    if (index == CB_ERR || SendDlgItemMessage(dialog, IDC_DRIVE_BOX, CB_GETLBTEXTLEN,
                                              static_cast<WPARAM>(index), 0) >= kSelectSize)
        return;
    SendDlgItemMessage(dialog, IDC_DRIVE_BOX, CB_GETLBTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(entry));
    char text[kPathSize];
    // entry[2] is the letter inside "[-c-]". With fileSpec "*.*" the File box gets "c:*.*", and
    // command 1 then lists that drive's current directory under the kept pattern.
    std::snprintf(text, sizeof text, "%c:%s", entry[2], s.fileSpec);
    SetFileBox(dialog, text, true);
    SelectAllReset(dialog);
    SendCommand(dialog, IDC_OK);
    RefreshSelection(dialog);
}

} // namespace mw

} // namespace orvantex
