// Reading the settings file: the key block from the first bytes of the file, and the clipboard
// section entry by entry from the open file.
//
// Keys are found by text search, forward only, from one read position: a key that stands earlier
// in the file than the key read before it is not found. Nothing is read outside the bytes given
// or the file, whatever they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_record.h"

namespace orvantex {

// The loader searches keys only in this many bytes at the start of the file.
inline constexpr std::size_t kKeySearchBytes = 32767;
// Longest saved list values: a file pattern (as long as the main window's File box lets one be
// typed) and a directory path.
inline constexpr std::size_t kPatternTextLimit = 80;
inline constexpr std::size_t kPathTextLimit = 95;

// The position just behind `key` at its first occurrence at or after `position`; the search
// ends at a zero byte or the end of `text`.
std::optional<std::size_t> FindKey(std::string_view text, std::size_t position, std::string_view key);

struct KeyBlockResult {
    std::vector<std::string> patterns; // saved file patterns, in file order (empty values left out)
    std::vector<std::string> paths;    // saved directories, in file order
    std::vector<std::string> problems; // stop-box texts, in the order they arose
    bool complete = false;             // every key was found: the clipboard section may be read
    std::size_t position = 0;          // the read position after the last key read
};

// Reads the key block, editor path, both lists and the saved positions from `text` (the first
// bytes of the file), starting at `position` (just behind "[orvantex]"). Fields are set as they
// are read; a missing key ends the reading with its message.
KeyBlockResult ReadKeyBlock(std::string_view text, std::size_t position, SettingsRecord& record,
                            HighlightColors& colours);

// Reads the clipboard section of the open file and hands each sound entry to AddLoadedEntry,
// numbered 1, 2, 3 ... The first header is searched in `text` from `position`; each later one
// close behind the entry before it. Returns the number of entries loaded.
int ReadClipboardSection(HFILE file, std::string_view text, std::size_t position, SettingsRecord& record);

} // namespace orvantex
