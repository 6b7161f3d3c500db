// Code pages 437 (OEM, what DOS stored) and 1252 (ANSI, what Windows programs use) to Unicode
// and back, and UTF-8 (what host file names and fonts use).
//
// Bytes 0x00..0x7F are ASCII in both code pages (control characters stay control characters).
// The five positions that 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// controls of the same value, so every 1252 byte has a Unicode value and back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::core {

char32_t cp437_to_unicode(std::uint8_t c);
int unicode_to_cp437(char32_t u); // -1 when not representable
char32_t cp1252_to_unicode(std::uint8_t c);
int unicode_to_cp1252(char32_t u); // -1 when not representable

// Malformed UTF-8 (bad lead or continuation bytes, overlong forms, surrogates, values above
// U+10FFFF) decodes to U+FFFD, one per bad byte.
std::u32string utf8_decode(std::string_view text);
// Surrogates and values above U+10FFFF are encoded as U+FFFD.
std::string utf8_encode(std::u32string_view text);
bool utf8_is_valid(std::string_view text);

// A converted text and whether every character was representable; characters that were not
// (and malformed UTF-8) become '?'.
struct Converted {
    std::string text;
    bool exact = true;
};

std::string ansi_to_utf8(std::string_view ansi); // always exact
Converted utf8_to_ansi(std::string_view utf8);
std::string oem_to_utf8(std::string_view oem); // always exact
Converted utf8_to_oem(std::string_view utf8);

// The characters OemToAnsi and AnsiToOem produce: the same character where the other code page
// has it, otherwise the closest look-alike (box drawing becomes + - |, accented letters lose the
// accent, Greek letters become Latin ones). Bytes below 0x20 pass unchanged.
std::uint8_t oem_char_to_ansi(std::uint8_t c);
std::uint8_t ansi_char_to_oem(std::uint8_t c);

} // namespace orv::core
