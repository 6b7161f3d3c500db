// The Directories menu's commands that change the tree: Create Dir and Delete Current Dir.
#pragma once

#include <string_view>

#include "win16/types.h"

namespace orvantex {

namespace mw {

// Command 525: the Create Directory dialog, then the lists read again.
void CreateDirectoryCommand(HWND dialog);
// Command 526: removes the current directory and shows its parent; a directory that holds files
// is emptied through the delete engine after two questions.
void DeleteCurrentDirectoryCommand(HWND dialog);

// The name typed into the Create Directory dialog, checked and cut into the levels to create.
struct DirectoryName {
    bool acceptable = false; // no blank, "[", "]", "?" or "*"
    std::string_view path;   // the name without trailing backslashes
    // Where the walk over the levels starts: behind a drive ("D:") and behind a root backslash,
    // so that neither the drive nor the root is taken for a level to create.
    std::size_t walkStart = 0;
};
DirectoryName ParseDirectoryName(std::string_view typed);

} // namespace mw

} // namespace orvantex
