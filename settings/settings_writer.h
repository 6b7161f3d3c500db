// Composing the settings file: the key block, the editor path, both lists and the positions as
// CR LF lines, then "[Clipboard]" and the saved entries as raw bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/settings_record.h"

namespace orvantex {

// Longest line of the editor path, lists and positions, without its line end.
inline constexpr std::size_t kLongestLine = 127;

// Everything up to and including "[Clipboard]". `patternItems` and `pathItems` are the whole
// contents of the file-pattern and directory combo boxes; patterns are saved from index 5 on
// (the first five are the built-in ones). An item that is longer than a list value may be, or
// holds a line break, is saved as an empty value.
std::string ComposeSettingsText(const SettingsRecord& record, const HighlightColors& colours,
                                const std::vector<std::string>& patternItems,
                                const std::vector<std::string>& pathItems);

// One saved entry: "\r\n[NN]<LLLLL>[" data "]\r\n" format "   <SSSSS>[" source "]". The first
// data byte of an entry other than a bitmap is written as a blank when it is zero, so that an
// empty text comes back as a single blank.
std::string ComposeEntry(int number, const char* data, std::size_t length, int format,
                         const std::string& source);

} // namespace orvantex
