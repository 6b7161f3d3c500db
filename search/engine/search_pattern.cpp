/*
 * Splits name and pattern at their last dot, lays each base and extension over a digit filler with
 * a zero behind the text, and compares them position by position, so the zero and the filler make
 * lengths count unless a '*' ends the compare.
 */
#include "search/engine/search_pattern.h"

#include <array>
#include <cstddef>

namespace orvantex {

namespace {

// One part laid over its filler: the characters, then a zero, then what is left of the filler.
template <std::size_t N>
std::array<char, N + 1> OverFiller(std::string_view part, const char (&filler)[N + 1], bool present) {
    std::array<char, N + 1> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = filler[i];
    // An absent part keeps the filler whole, unlike an empty one, which starts with a zero: the
    // pattern "*." therefore fails on a name with no dot.
    if (!present) return out;
    // Characters past 8 (or 3) are cut off, so "abcdefghij" and "abcdefgh" match.
    const std::size_t n = part.size() < N ? part.size() : N;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = part[i];
    if (n < N) out[n] = '\0';
    return out;
}

template <std::size_t N>
bool PartMatches(const std::array<char, N + 1>& name, const std::array<char, N + 1>& pattern) {
    for (std::size_t i = 0; i < N; ++i) {
        if (pattern[i] == '*') return true;
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

struct Split {
    std::string_view base;
    std::string_view extension;
    bool has_extension = false;
};

// Only the last dot splits: "a.b.c" has base "a.b" and extension "c".
Split SplitAtLastDot(std::string_view text) {
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {text, {}, false};
    return {text.substr(0, dot), text.substr(dot + 1), true};
}

} // namespace

bool MatchesSearchPattern(std::string_view name, std::string_view pattern) {
    static constexpr char kBaseFiller[] = "12345678";
    static constexpr char kExtensionFiller[] = "123";
    const Split n = SplitAtLastDot(name);
    const Split p = SplitAtLastDot(pattern);
    const bool bases =
        PartMatches<8>(OverFiller<8>(n.base, kBaseFiller, true), OverFiller<8>(p.base, kBaseFiller, true));
    const bool extensions = PartMatches<3>(OverFiller<3>(n.extension, kExtensionFiller, n.has_extension),
                                           OverFiller<3>(p.extension, kExtensionFiller, p.has_extension));
    return bases && extensions;
}

} // namespace orvantex
