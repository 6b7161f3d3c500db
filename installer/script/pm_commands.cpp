// Quoting of the Program Manager commands, and the one way paths are joined.
#include "installer/script/pm_commands.h"

namespace install {

namespace {

// Any double quote makes the whole result empty (nullopt); empty text is not refused and becomes
// "", an empty quoted argument.
std::optional<std::string> Quoted(std::string_view text) {
    if (text.find('"') != std::string_view::npos) return std::nullopt;
    return "\"" + std::string(text) + "\"";
}

} // namespace

std::optional<std::string> CreateGroupCommand(std::string_view groupName, std::string_view groupFile) {
    const auto name = Quoted(groupName);
    if (!name) return std::nullopt;
    // An empty group file drops the second argument entirely rather than sending "" as a file
    // name.
    if (groupFile.empty()) return "[CreateGroup(" + *name + ")]";
    const auto file = Quoted(groupFile);
    if (!file) return std::nullopt;
    return "[CreateGroup(" + *name + "," + *file + ")]";
}

std::optional<std::string> AddItemCommand(std::string_view program, std::string_view title,
                                          std::string_view icon, int iconIndex) {
    const auto p = Quoted(program);
    const auto t = Quoted(title);
    // All three are checked before any use, so one refused name refuses the whole command; an
    // empty icon still goes out as "".
    const auto i = Quoted(icon);
    if (!p || !t || !i) return std::nullopt;
    return "[AddItem(" + *p + "," + *t + "," + *i + "," + std::to_string(iconIndex) + ")]";
}

// Example: ("C:\APP", "SUB", "X.EXE") gives "C:\APP\SUB\X.EXE" and ("C:\", "", "X.EXE") gives
// "C:\X.EXE"; an empty directory gets no leading backslash, because separate adds one only after
// existing text.
std::string JoinPath(std::string_view directory, std::string_view subPath, std::string_view fileName) {
    std::string path(directory);
    const auto separate = [&path] {
        if (!path.empty() && path.back() != '\\') path += '\\';
    };
    if (!subPath.empty()) {
        separate();
        path += subPath;
    }
    if (!fileName.empty()) {
        separate();
        path += fileName;
    }
    return path;
}

} // namespace install
