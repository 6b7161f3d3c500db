/*
 * Converts item paths between ANSI and OEM characters, and splits, joins and classifies them by
 * searching for the backslash and the square brackets.
 */
#include "fileops/engine/item_path.h"

#include "win16/windows.h"

namespace orvantex {

std::string ToOem(std::string_view ansi) {
    std::string out(ansi);
    // Converted in place on a copy; an empty text skips the converter.
    if (!out.empty()) AnsiToOemBuff(out.data(), out.data(), static_cast<UINT>(out.size()));
    return out;
}

std::string ToAnsi(std::string_view oem) {
    std::string out(oem);
    if (!out.empty()) OemToAnsiBuff(out.data(), out.data(), static_cast<UINT>(out.size()));
    return out;
}

std::string LowerAnsi(std::string_view ansi) {
    std::string out(ansi);
    if (!out.empty()) AnsiLowerBuff(out.data(), static_cast<UINT>(out.size()));
    return out;
}

std::optional<DirectoryItem> ParseDirectoryItem(std::string_view item) {
    const auto open = item.rfind('[');
    if (open == std::string_view::npos) return std::nullopt;
    auto close = item.rfind(']');
    // A missing or misplaced "]" lets the name run to the end: "C:\DIR\[SUB]" gives parent
    // "C:\DIR\" and name "SUB", and "C:\[SUB" also gives name "SUB".
    if (close == std::string_view::npos || close < open) close = item.size();
    return DirectoryItem{std::string(item.substr(0, open)),
                         std::string(item.substr(open + 1, close - open - 1))};
}

bool IsDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

std::string ListedItemName(const char* name, unsigned attrib) {
    if (attrib & _A_SUBDIR) return "[" + std::string(name) + "]";
    return name;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string out(directory);
    // An empty directory also gets the backslash, so "" + "NAME" gives "\NAME".
    if (out.empty() || out.back() != '\\') out += '\\';
    out += name;
    return out;
}

std::string DirectoryPart(std::string_view path) {
    const auto slash = path.rfind('\\');
    // With no backslash the directory part is empty, and FilePart returns the whole path.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string FilePart(std::string_view path) {
    const auto slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace orvantex
