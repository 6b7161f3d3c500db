// The new-name dialog (dialog 49): the old name, and an edit for the new name or a pattern with
// "*" wildcards that take characters from the old name, in the manner of the DOS rename command.
// It renames the main window's selected items one at a time and names each file of a copy in
// the copy-and-rename mode.
#pragma once

#include <string>

#include "win16/types.h"

namespace orvantex {

// Offers `name` (a name without directory or brackets, cut to 31 characters) modally, owned by
// `owner`. 1 for OK with the new name in `name`; 0 for Cancel; -1 when the dialog cannot be made
// (the caller reports it). A typed character no name may have here beeps and keeps the dialog
// open; OK stays disabled until the text is changed. Ending either way shows the owner normally.
int NewNameDialog(HWND owner, std::string& name);

// The dialog procedure of dialog 49.
BOOL NewNameDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
