// Pieces of the script syntax: double-quoted strings with \" and \\ escapes, and words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::session {

// Reads a quoted string at the start of `text`; *used counts the characters read, quotes included.
bool parse_quoted(std::string_view text, std::string* out, std::size_t* used);

// Splits a line into tokens: quoted strings (kept with their quotes, so a target stays
// recognisable), and runs of other characters up to a space. A '#' outside quotes starts a comment.
bool tokenize(std::string_view line, std::vector<std::string>* tokens, std::string* error);

} // namespace orv::session
