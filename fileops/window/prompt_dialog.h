// The operation prompt (dialog 47): one shared modal question before a file is overwritten or a
// file, a directory or a directory's contents is deleted, answered with Yes (6), No (7),
// Cancel (2) or Ignore (5). Ignore means yes, and stop asking this kind of question for the rest
// of the operation; the caller clears its flag.
#pragma once

#include <string>

#include "win16/types.h"

namespace orvantex {

// Asks `question` (cut to 127 characters) modally, owned by the open progress dialog or by no
// window when none is open, and returns the answer. When exactly one item is selected in
// `fileList` and it is a file (its text does not begin with "["), only Yes and Cancel are
// offered. When the dialog cannot be made, "Not enough Memory to Open Dialog Box" is shown and
// the answer is 2.
int AskOperationPrompt(const std::string& question, HWND fileList);

// The dialog procedure of dialog 47.
BOOL PromptDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orvantex
