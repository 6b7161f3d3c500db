// Where WinExec finds a program: the file a command line's first word names, searched over the
// drives in the target's order, and the module its stub names.
#pragma once

#include <string>
#include <vector>

#include "win16/types.h"

namespace orv::session {

struct FoundProgram {
    UINT error = 0;     // 0, or a WinExec error (2 file not found, 3 path not found, 11 not a program)
    std::string module; // the built-in module to start
    std::string path;   // the file it was found as (upper case); empty when found by name only
};

// The search for a name without a folder: the current directory of the current drive, the
// Windows directory, the system directory, the directory of the running program (when it has
// one), then each folder of the session's PATH. A name with a drive or folder is that file only.
// A name without an extension gets ".EXE". A file found there must be a program stub; without
// any file, a bare name of a registered module (NOTEPAD, NOTEPAD.EXE) still starts it.
FoundProgram find_program(const std::string& word, const std::string& running_program_path);

// The session's PATH: folders separated by ';' (DOS paths). Empty: no PATH, that step is skipped.
void set_session_path(const std::string& path);
const std::string& session_path();

// The folders searched for a bare name, in order (for the documentation's table and the tests).
std::vector<std::string> search_folders(const std::string& running_program_path);

} // namespace orv::session
