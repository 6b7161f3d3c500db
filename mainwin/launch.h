// Starting programs from the main window: &Run on the File box's name (a program, or a document
// through the program WIN.INI associates with its extension), and opening a file in the editor.
#pragma once

#include <string>

#include "win16/types.h"

namespace orvantex {

namespace mw {

// The command line &Run starts for `fileBoxText` in `directory`, or "" when the name is neither a
// program nor an associated document. Text from the first blank on is kept as the arguments.
std::string RunCommandLine(const char* directory, const char* fileBoxText);
// Commands 335 and 513: starts the File box's name, then leaves the selection empty.
void RunSelected(HWND dialog);
// Command 992: the File box's file opened with the editor of the settings.
void OpenInEditor(HWND dialog);

} // namespace mw

} // namespace orvantex
