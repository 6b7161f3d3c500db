// The progress dialog of a copy, move or delete (dialog 44): modeless, without an owner, open
// from the start of an operation to its end. It shows the operation's title (control 102), the
// overall meter 313 with its label 414, and the second meter 1240 with its label 1241 that the
// engines borrow for one directory or one large file. Any command of it (Cancel, Escape, Enter)
// or closing it destroys it; the running engine sees ProgressDialog() empty at its next block or
// item and stops. The control ids are in resources/orvantex_ids.h (IDC_PROGRESS_*).
//
// A caller does, for one operation:
//
//     OpenProgressDialog();
//     SetProgressTitle(ResourceText(IDS_COPYING_FILES));
//     HideProgressDetail();
//     if (items == 1) HideProgressOverall();
//     SetOverallMeter(items, 0);
//     for (...) { ...; if (ProgressDialog()) SetOverallMeter(items, done); }
//     CloseProgressDialog();
#pragma once

#include "win16/types.h"

namespace orvantex {

// Creates dialog 44 modeless with no owner and shows it restored; its handle is returned and
// kept as ProgressDialog(). When it cannot be made, "Out of Memory" is shown, the main window is
// sent WM_CLOSE (which ends the program) and 0 is returned.
HWND OpenProgressDialog();
// Destroys the dialog if it is open; ProgressDialog() is empty afterwards.
void CloseProgressDialog();
// The open progress dialog; 0 when none is open or after Cancel was pressed there.
HWND ProgressDialog();

// The operation's title in control 102 ("Copying Files...", "Moving Files...", "Deleting Files ...").
void SetProgressTitle(LPCSTR title);
// Hides the second meter 1240 and its label 1241 (the engines show them while they use them).
void HideProgressDetail();
// Hides the overall meter 313 and its label 414 (an operation on a single item).
void HideProgressOverall();
// Sets meter 313 to `done` of `items`: the position goes to 0 before the range changes, as the
// meter asks of its callers. Nothing happens when no dialog is open.
void SetOverallMeter(WORD items, WORD done);

// The dialog procedure of dialog 44.
BOOL ProgressDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
