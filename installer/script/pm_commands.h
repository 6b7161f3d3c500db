// The Program Manager commands the installer sends over DDE, formatted so that the names from
// INSTALL.INF cannot change them: every string argument is put in double quotes, so a comma,
// bracket or parenthesis in a name stays part of the name. The command language has no escape
// for a double quote itself, so a name holding one is refused (no command is made).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win16/types.h"

namespace install {

// [CreateGroup("name")] or, with a group file, [CreateGroup("name","file")].
std::optional<std::string> CreateGroupCommand(std::string_view groupName, std::string_view groupFile);

// [AddItem("program","title","icon",index)].
std::optional<std::string> AddItemCommand(std::string_view program, std::string_view title,
                                          std::string_view icon, int iconIndex);

// `directory`, a backslash unless it ends in one, the sub-path and its backslash when there is
// one, and the file name: how the installer forms every destination and source path.
std::string JoinPath(std::string_view directory, std::string_view subPath, std::string_view fileName);

} // namespace install
