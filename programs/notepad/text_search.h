// Find Next's search: window-free, so that its cases are tested on their own.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace notepad {

// The first place at or after `from` where `pattern` occurs in `text`; without `matchCase`
// letters compare by the ANSI upper case (so "ä" finds "Ä"). nullopt for an empty pattern or
// none found.
std::optional<std::size_t> FindText(std::string_view text, std::string_view pattern, std::size_t from,
                                    bool matchCase);

} // namespace notepad
