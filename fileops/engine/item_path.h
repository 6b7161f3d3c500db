// The item paths the file engines take: a file's full path (C:\DIR\NAME.EXT), or for a directory
// the parent path, a backslash and the name in square brackets (C:\DIR\[SUB]), the form in which
// the file lists show directories. Callers hand ANSI text; the engines work on the OEM form that
// the DOS services take and return, so that names read from a listing go back to DOS unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvantex {

std::string ToOem(std::string_view ansi);
std::string ToAnsi(std::string_view oem);
// Lower case in the ANSI collation, for the labels of the progress dialog.
std::string LowerAnsi(std::string_view ansi);

struct DirectoryItem {
    std::string parent; // up to and including the backslash before "["
    std::string name;   // the bracketed text
    std::string Path() const { return parent + name; }
};

// Splits at the last "[" and the last "]"; nothing when the path has no "[".
std::optional<DirectoryItem> ParseDirectoryItem(std::string_view item);
// "." and "..", which every listing of a subdirectory holds.
bool IsDotEntry(std::string_view name);
// The item name of a listed entry: "[NAME]" for a directory (whatever other attribute bits it
// carries: a hidden or read-only directory is still a directory), the plain name otherwise.
std::string ListedItemName(const char* name, unsigned attrib);

// "C:\DIR" + "NAME" -> "C:\DIR\NAME" (no second backslash after a root "C:\").
std::string JoinPath(std::string_view directory, std::string_view name);
// The part before the last backslash (with it) and the part after.
std::string DirectoryPart(std::string_view path);
std::string FilePart(std::string_view path);

} // namespace orvantex
