/*
 * Converts single bytes of code pages 437 and 1252 to Unicode code points, and converts code
 * points to and from UTF-8. A byte text becomes UTF-8 by way of a UTF-32 string. The reverse
 * decodes the UTF-8, then looks each code point up, writing '?' where there is no match.
 * Unicode-to-byte lookups search the high half of the table linearly. The OEM/ANSI byte
 * conversions combine the exact Unicode round trip with two look-alike tables built at compile
 * time, checked in a different order for each direction.
 */
#include "core/codepage.h"

#include <array>

namespace orv::core {

namespace {

// Code page 437, 0x80..0xFF.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Code page 1252, 0x80..0x9F; 0xA0..0xFF are Latin-1. Undefined positions are their C1 control.
constexpr char16_t kCp1252C1[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Look-alikes in 1252 for the 437 characters 1252 lacks, 0x80..0xFF; 0 where the exact
// character exists.
constexpr std::array<std::uint8_t, 128> make_oem_fallback() {
    // Zero-initialized, so every position not set below means the exact character exists.
    std::array<std::uint8_t, 128> t{};
    auto set = [&t](int oem, char ansi) { t[oem - 0x80] = static_cast<std::uint8_t>(ansi); };
    set(0x9E, 'P');                     // peseta
    set(0xA9, static_cast<char>(0xAC)); // reversed not sign
    set(0xB0, '#');
    set(0xB1, '#');
    set(0xB2, '#'); // shades
    for (int c : {0xB3, 0xBA})
        set(c, '|');
    for (int c : {0xC4, 0xCD})
        set(c, '-');
    // The single and double lines set just above are skipped, so they are not overwritten with
    // '+'.
    for (int c = 0xB4; c <= 0xDA; ++c) {
        if (c != 0xBA && c != 0xC4 && c != 0xCD) set(c, '+'); // corners, tees and crosses
    }
    for (int c = 0xDB; c <= 0xDF; ++c)
        set(c, '#');                           // blocks
    const char greek[] = "a\0GpSs\0tFTOd8fen"; // 0xE0..0xEF; ß and µ exist in 1252
    // Loops by index over 16 positions because the string holds embedded zeros, which mark
    // positions that use the exact mapping.
    for (int i = 0; i < 16; ++i) {
        if (greek[i]) set(0xE0 + i, greek[i]);
    }
    set(0xF0, '=');
    set(0xF2, '>');
    set(0xF3, '<');
    set(0xF4, '(');
    set(0xF5, ')');
    set(0xF7, '~');
    set(0xF9, static_cast<char>(0xB7)); // bullet operator -> middle dot
    set(0xFB, 'v');
    set(0xFC, 'n');
    set(0xFE, '#');
    return t;
}
// oem_char_to_ansi checks this table before the exact mapping.
constexpr auto kOemFallback = make_oem_fallback();

// Look-alikes in 437 for the 1252 characters 437 lacks, 0x80..0xFF; 0 where the exact
// character exists. Accented letters lose their accent.
constexpr std::array<std::uint8_t, 128> make_ansi_fallback() {
    std::array<std::uint8_t, 128> t{};
    auto set = [&t](int ansi, char oem) { t[ansi - 0x80] = static_cast<std::uint8_t>(oem); };
    // 33 bytes: 32 characters for 0x80..0x9F plus the terminator. Several of these entries are
    // replaced just below.
    const char c1[33] = "E?,f\".++^%S<O?Z?"
                        "?''\"\"o--~Ts>o?zY"; // 0x80..0x9F
    for (int i = 0; i < 32; ++i)
        set(0x80 + i, c1[i]);
    set(0x83, static_cast<char>(0x9F)); // ƒ exists in 437
    set(0x95, static_cast<char>(0xF9)); // bullet -> bullet operator
    set(0x81, '?');
    set(0x8D, '?');
    set(0x8F, '?');
    set(0x90, '?');
    set(0x9D, '?');
    // 0xA0..0xBF: symbols 437 lacks.
    set(0xA4, 'o');
    set(0xA6, '|');
    set(0xA7, static_cast<char>(0x15));
    set(0xA8, '"');
    set(0xA9, 'c');
    set(0xAD, '-');
    set(0xAE, 'r');
    set(0xAF, '-');
    set(0xB3, '3');
    set(0xB4, '\'');
    set(0xB6, static_cast<char>(0x14));
    set(0xB8, ',');
    set(0xB9, '1');
    set(0xBE, '_');
    // 0xC0..0xFF: letters.
    const char letters[65] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
    // ansi_char_to_oem tries the exact mapping first, so entries here matter only for letters 437
    // lacks. 0xE9 (é) exists in 437 and is mapped exactly, while 0xC0 (À) falls back to 'A'.
    for (int i = 0; i < 64; ++i)
        set(0xC0 + i, letters[i]);
    return t;
}
constexpr auto kAnsiFallback = make_ansi_fallback();

// Returns the byte value, first plus the index, or -1 when the code point is absent.
int search_high(const char16_t* table, int count, int first, char32_t u) {
    for (int i = 0; i < count; ++i) {
        if (table[i] == u) return first + i;
    }
    return -1;
}

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

char32_t cp437_to_unicode(std::uint8_t c) {
    // Below 0x80 the byte is its own code point, control characters included.
    return c < 0x80 ? c : kCp437High[c - 0x80];
}

int unicode_to_cp437(char32_t u) {
    if (u < 0x80) return static_cast<int>(u);
    return search_high(kCp437High, 128, 0x80, u);
}

char32_t cp1252_to_unicode(std::uint8_t c) {
    // Only 0x80..0x9F need the table, since every other byte equals its Latin-1 code point.
    if (c >= 0x80 && c < 0xA0) return kCp1252C1[c - 0x80];
    return c;
}

int unicode_to_cp1252(char32_t u) {
    // Anything else is searched in the 0x80..0x9F table: U+20AC gives 0x80, and U+0081 gives 0x81.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
    return search_high(kCp1252C1, 32, 0x80, u);
}

std::u32string utf8_decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The length is read from the lead byte. Stray continuation bytes, 0xC0, 0xC1 and
        // 0xF5..0xFF get 0 and are rejected.
        int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        char32_t value = len == 4 ? (c & 0x07) : len == 3 ? (c & 0x0F) : (c & 0x1F);
        // A sequence cut short by the end of the text is also rejected.
        bool ok = len != 0 && i + len <= text.size();
        for (int k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if (!is_continuation(cc)) ok = false;
            value = (value << 6) | (cc & 0x3F);
        }
        if (ok) {
            // Two-byte overlong forms are already excluded by the 0xC2 lower bound on lead bytes,
            // so only three- and four-byte forms are tested here.
            bool overlong = (len == 3 && value < 0x800) || (len == 4 && value < 0x10000);
            bool bad = overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF;
            if (!bad) {
                out.push_back(value);
                i += len;
                continue;
            }
        }
        // A failure emits one U+FFFD and moves on by a single byte, so the following bytes are
        // read again as leads. A trailing E2 82 gives two U+FFFD.
        out.push_back(U'\uFFFD');
        ++i;
    }
    return out;
}

std::string utf8_encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t u : text) {
        // Replaced before encoding, so the output is always valid UTF-8.
        if ((u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) u = 0xFFFD;
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (u >> 18)));
            out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

bool utf8_is_valid(std::string_view text) {
    std::u32string decoded = utf8_decode(text);
    // U+FFFD appears only for malformed input unless the text itself holds U+FFFD.
    return utf8_encode(decoded) == text;
}

namespace {

template <class ToUnicode> std::string single_byte_to_utf8(std::string_view text, ToUnicode to_unicode) {
    std::u32string wide;
    wide.reserve(text.size());
    for (char c : text)
        wide.push_back(to_unicode(static_cast<std::uint8_t>(c)));
    return utf8_encode(wide);
}

template <class FromUnicode> Converted utf8_to_single_byte(std::string_view utf8, FromUnicode from_unicode) {
    Converted out;
    // Each U+FFFD from malformed input has no match in either code page and becomes '?', so exact
    // is already false for malformed text.
    out.exact = utf8_is_valid(utf8);
    for (char32_t u : utf8_decode(utf8)) {
        int c = from_unicode(u);
        // A code point the page lacks becomes '?' and clears exact. For example, '€' gives 0x80 in
        // 1252 but '?' in 437.
        if (c < 0) {
            out.exact = false;
            c = '?';
        }
        out.text.push_back(static_cast<char>(c));
    }
    return out;
}

} // namespace

std::string ansi_to_utf8(std::string_view ansi) {
    return single_byte_to_utf8(ansi, cp1252_to_unicode);
}
std::string oem_to_utf8(std::string_view oem) {
    return single_byte_to_utf8(oem, cp437_to_unicode);
}
Converted utf8_to_ansi(std::string_view utf8) {
    return utf8_to_single_byte(utf8, unicode_to_cp1252);
}
Converted utf8_to_oem(std::string_view utf8) {
    return utf8_to_single_byte(utf8, unicode_to_cp437);
}

std::uint8_t oem_char_to_ansi(std::uint8_t c) {
    if (c < 0x80) return c;
    // OEM to ANSI tries the look-alike first, then the exact character, then '?'.
    if (std::uint8_t f = kOemFallback[c - 0x80]) return f;
    int exact = unicode_to_cp1252(cp437_to_unicode(c));
    return exact < 0 ? static_cast<std::uint8_t>('?') : static_cast<std::uint8_t>(exact);
}

std::uint8_t ansi_char_to_oem(std::uint8_t c) {
    if (c < 0x80) return c;
    // ANSI to OEM tries the exact character first, then the look-alike, then '?'.
    int exact = unicode_to_cp437(cp1252_to_unicode(c));
    if (exact >= 0) return static_cast<std::uint8_t>(exact);
    std::uint8_t f = kAnsiFallback[c - 0x80];
    return f ? f : static_cast<std::uint8_t>('?');
}

} // namespace orv::core
