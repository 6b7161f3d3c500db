// Reading and saving the document's text through the runtime's file calls. Window-free, so that
// tests can drive it on a temporary drive. Paths are full ANSI paths ("C:\DOCS\README.TXT").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace notepad {

// What the multi-line edit holds: a larger file is refused rather than cut.
inline constexpr std::size_t kTextLimit = 65535;

enum class ReadStatus { Ok, NotFound, CannotOpen, TooLarge, ReadFailed };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string text; // with CR LF line ends
};

// Reads the file whole. Lone LF line ends become CR LF and zero bytes become blanks, since the
// edit shows neither; a text that would pass `limit` bytes is refused (TooLarge) unread.
ReadResult ReadTextFile(const std::string& path, std::size_t limit = kTextLimit);

// Writes `text` to a temporary file in the file's directory and then puts it in place of the
// file, keeping the file's hidden and system bits. On any failure the old file is left as it
// was (or absent, if there was none) and no temporary remains. False on failure.
bool SaveTextFile(const std::string& path, std::string_view text);

// The full ANSI path of a typed name, relative to the current drive and directory; empty when
// the name cannot be a file name.
std::string FullPathOf(const std::string& typed);

// "README.TXT" of "C:\DOCS\README.TXT".
std::string FileNamePart(const std::string& path);

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);

} // namespace notepad
