// The order of lstrcmp and lstrcmpi: a language collation of the ANSI code page.
//
// Every byte has three weights:
//   primary   its place in this order, lowest first: control characters; blank and no-break
//             space; punctuation and symbols (ASCII ones in code order: ! " # $ % & ' ( ) * + , -
//             . / : ; < = > ? @ [ \ ] ^ _ ` { | } ~, then the other ANSI symbols in code order);
//             digits 0..9; letters a..z, where accented forms share their base letter
//             (á à â ä ã å æ ª with a, ç with c, ð with d, ñ with n, ø œ º with o, ß š with s,
//             ý ÿ with y, ž with z), then þ, then µ.
//   secondary the accent: plain, acute, grave, circumflex, diaeresis, tilde, ring, cedilla, caron,
//             stroke, ligature, sharp s, ordinal indicator.
//   tertiary  the case: lower before upper.
// Strings compare by their primary weights first (a shorter string that is a prefix comes first),
// then by secondary, then by tertiary weights. lstrcmpi stops after the secondary level, so it
// ignores case only; lstrcmp goes on to the tertiary level and, because no two bytes share all
// three weights, is a total order: "ab" < "Ab" < "ac".
#pragma once

#include <cstdint>
#include <string_view>

namespace orv::core {

struct CollationWeights {
    std::uint16_t primary;
    std::uint8_t secondary;
    std::uint8_t tertiary;
};

CollationWeights collation_weights(std::uint8_t c);

// Negative, 0 or positive (-1, 0, 1).
int collate(std::string_view a, std::string_view b);        // case-sensitive, total
int collate_nocase(std::string_view a, std::string_view b); // ignores case only

} // namespace orv::core
