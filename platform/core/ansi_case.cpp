/*
 * Builds three 256-entry tables for code page 1252 at compile time: an upper-case map, a
 * lower-case map and a letter flag. Every case or class query is then one lookup. Both maps start
 * as identity maps, so a byte that is never paired (a digit, a symbol, ß) maps to itself. The fold
 * and the no-case comparison both go through the upper map, so they always agree.
 */
#include "core/ansi_case.h"

#include <array>

namespace orv::core {

namespace {

struct CaseTables {
    std::array<std::uint8_t, 256> upper{};
    std::array<std::uint8_t, 256> lower{};
    std::array<bool, 256> alpha{};
};

constexpr CaseTables make_tables() {
    CaseTables t;
    for (int c = 0; c < 256; ++c) {
        t.upper[c] = static_cast<std::uint8_t>(c);
        t.lower[c] = static_cast<std::uint8_t>(c);
    }
    // One pairing writes both directions and flags both bytes as letters. For example, pair('A',
    // 'a') sets upper['a'] = 'A' and lower['A'] = 'a'.
    auto pair = [&t](int up, int low) {
        t.upper[low] = static_cast<std::uint8_t>(up);
        t.lower[up] = static_cast<std::uint8_t>(low);
        t.alpha[up] = t.alpha[low] = true;
    };
    for (int c = 'A'; c <= 'Z'; ++c)
        pair(c, c + 32);
    // Pairs 0xC0..0xDE with the byte 32 above (0xC9 with 0xE9). 0xD7 is skipped, so 0xF7 stays
    // unpaired as well.
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) pair(c, c + 32);
    }
    pair(0x8A, 0x9A); // Š š
    pair(0x8C, 0x9C); // Œ œ
    pair(0x8E, 0x9E); // Ž ž
    pair(0x9F, 0xFF); // Ÿ ÿ
    // These are flagged as letters but keep identity maps, so ansi_is_lower reports them
    // lower-case and ansi_upper leaves them unchanged.
    for (int c : {0xDF, 0xB5, 0xAA, 0xBA})
        t.alpha[c] = true; // ß µ ª º
    return t;
}

constexpr CaseTables kTables = make_tables();

} // namespace

std::uint8_t ansi_upper(std::uint8_t c) {
    return kTables.upper[c];
}
std::uint8_t ansi_lower(std::uint8_t c) {
    return kTables.lower[c];
}
bool ansi_is_alpha(std::uint8_t c) {
    return kTables.alpha[c];
}
bool ansi_is_upper(std::uint8_t c) {
    // A letter is upper-case exactly when the lower map changes it: 'A' maps to 'a', so it is
    // upper; 'ß' maps to itself, so it is lower.
    return kTables.alpha[c] && kTables.lower[c] != c;
}
bool ansi_is_lower(std::uint8_t c) {
    return kTables.alpha[c] && kTables.lower[c] == c;
}
bool ansi_is_digit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}

std::string ansi_fold(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(ansi_upper(static_cast<std::uint8_t>(c)));
    return out;
}

bool ansi_equal_nocase(std::string_view a, std::string_view b) {
    // No mapping changes a length, so texts of different sizes can never match and are rejected
    // without a scan.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ansi_upper(static_cast<std::uint8_t>(a[i])) != ansi_upper(static_cast<std::uint8_t>(b[i])))
            return false;
    }
    return true;
}

} // namespace orv::core
