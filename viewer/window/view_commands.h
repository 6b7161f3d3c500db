// The commands of the view window's menu.
#pragma once

#include <string>

#include "win16/types.h"

namespace orvantex {

void OnViewCommand(HWND view, int id);

// The command line of Run Associated App. for `path`: the program part of the file's extension
// entry in WIN.INI's [Extensions] (up to and including its last blank) followed by the path; an
// entry without a blank is taken whole as the program. Empty when the extension has no entry.
std::string AssociatedCommandLine(const char* path);

} // namespace orvantex
