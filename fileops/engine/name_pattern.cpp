#include "fileops/engine/name_pattern.h"

#include "fileops/engine/item_path.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr std::string_view kRefused = "\\ []?:";
constexpr std::size_t kNameLength = 8;

// The rest of the old name from `position` on, extension included; empty when the old name is
// shorter or its dot lies before that position.
std::string RestOfName(std::string_view old_name, std::size_t position) {
    if (old_name.size() < position) return {};
    if (old_name.substr(0, position).find('.') != std::string_view::npos) return {};
    return std::string(old_name.substr(position));
}

// A star in the name part. Returns where scanning goes on, or npos when it ends.
std::size_t ExpandNameStar(std::string& text, std::size_t star, std::string_view old_name) {
    const auto last_dot = text.rfind('.');
    const std::string extension = last_dot == std::string::npos ? std::string() : text.substr(last_dot);
    text.resize(star);
    text += RestOfName(old_name, star);
    const auto first_dot = text.find('.');
    const std::size_t extension_at = first_dot == std::string::npos ? text.size() : first_dot;
    text.resize(extension_at);
    text += extension;
    return extension.empty() ? std::string::npos : extension_at;
}

// A star in the extension: the old extension from the same place behind its dot.
void ExpandExtensionStar(std::string& text, std::size_t star, std::string_view old_name) {
    const std::size_t behind_dot = star - text.find('.');
    text.resize(star);
    const auto old_dot = old_name.find('.');
    if (old_dot == std::string_view::npos) return;
    const std::size_t from = old_dot + behind_dot;
    if (from < old_name.size()) text += old_name.substr(from);
}

// At most 8 characters before the dot; without a dot a ninth character becomes one.
std::string CutToDosName(const std::string& text) {
    const auto first_dot = text.find('.');
    if (first_dot == std::string::npos) {
        if (text.size() <= kNameLength) return text;
        return text.substr(0, kNameLength) + "." + text.substr(kNameLength + 1);
    }
    const std::string name = text.substr(0, std::min(first_dot, kNameLength));
    return name + text.substr(text.rfind('.'));
}

} // namespace

std::optional<std::string> ApplyNamePattern(std::string_view typed, std::string_view old_name) {
    std::string text(typed);
    bool in_name = true;
    std::size_t p = 0;
    while (p < text.size()) {
        const char c = text[p];
        if (kRefused.find(c) != std::string_view::npos) return std::nullopt;
        if (c == '.') {
            in_name = false;
        } else if (c == '*' && in_name) {
            p = ExpandNameStar(text, p, old_name);
            if (p == std::string::npos) break;
            continue; // at the dot the extension brought
        } else if (c == '*') {
            ExpandExtensionStar(text, p, old_name);
            break; // everything behind the star came from the old name
        }
        ++p;
    }
    return CutToDosName(text);
}

WORD RenameInDirectory(std::string_view directory, std::string_view old_name, std::string_view new_name) {
    const std::string from = ToOem(JoinPath(directory, old_name));
    const std::string to = ToOem(JoinPath(directory, new_name));
    return DosRename(from.c_str(), to.c_str());
}

} // namespace orvantex
