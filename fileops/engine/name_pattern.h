// New names from typed patterns, in the manner of the DOS rename command: a "*" in the name part
// takes the rest of the old name from the same position, a "*" in the extension the rest of the
// old extension. The result is a DOS name: at most 8 characters before the dot.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win16/types.h"

namespace orvantex {

// The new name for `typed` applied to `old_name`; nothing when `typed` holds a character no name
// may have here (a backslash, a blank, "[", "]", "?" or ":"), which the dialog answers with a beep.
std::optional<std::string> ApplyNamePattern(std::string_view typed, std::string_view old_name);

// Renames `old_name` to `new_name` in `directory` (all ANSI). The DOS error, 0 on success.
WORD RenameInDirectory(std::string_view directory, std::string_view old_name, std::string_view new_name);

} // namespace orvantex
