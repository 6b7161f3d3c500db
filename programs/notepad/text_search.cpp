/*
 * Finds a pattern in a text with std::search, comparing characters exactly or by their ANSI upper
 * case.
 */
#include "text_search.h"

#include <algorithm>

#include "win16/windows.h"

namespace notepad {

std::optional<std::size_t> FindText(std::string_view text, std::string_view pattern, std::size_t from,
                                    bool matchCase) {
    // from is checked first so that text.size() - from cannot wrap below zero.
    if (pattern.empty() || from > text.size() || pattern.size() > text.size() - from) return std::nullopt;
    auto same = [matchCase](char a, char b) { return matchCase ? a == b : AnsiUpper(a) == AnsiUpper(b); };
    auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), pattern.begin(),
                             pattern.end(), same);
    if (found == text.end()) return std::nullopt;
    // The index is counted from the text's start: "abcABC", "Bc", from 2, without matchCase gives
    // 4.
    return static_cast<std::size_t>(found - text.begin());
}

} // namespace notepad
