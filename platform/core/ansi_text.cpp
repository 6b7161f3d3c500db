// Character stepping, case mapping and classes of ANSI text, and the OEM/ANSI conversions.
#include <cstdint>

#include "core/ansi_case.h"
#include "core/codepage.h"
#include "win16/kernel.h"

namespace {

using orv::core::ansi_lower;
using orv::core::ansi_upper;

std::uint8_t byte_of(char c) {
    return static_cast<std::uint8_t>(c);
}

// The single-character forms of AnsiUpper/AnsiLower pass the character in the low word of a
// pointer whose high word is zero; no string lives at such an address.
bool is_char_in_pointer(const char* p) {
    // Any value below 0x10000 is read as a character, not as an address.
    return reinterpret_cast<std::uintptr_t>(p) < 0x10000;
}

template <class Map> LPSTR map_string_or_char(LPSTR text, Map map) {
    if (is_char_in_pointer(text)) {
        // Only the low byte is mapped, and the result comes back in the pointer's value: a pointer
        // of value 0x61 ('a') returns one of value 0x41 ('A').
        auto c = static_cast<std::uint8_t>(reinterpret_cast<std::uintptr_t>(text) & 0xFF);
        return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(map(c)));
    }
    // Otherwise the string is changed in place up to its terminating zero, and the same pointer is
    // returned.
    for (char* p = text; *p; ++p)
        *p = static_cast<char>(map(byte_of(*p)));
    return text;
}

template <class Map> UINT map_buffer(LPSTR text, UINT length, Map map) {
    // A null buffer gives 0. Otherwise exactly length bytes are mapped, embedded zeros included,
    // and length is returned.
    if (!text) return 0;
    for (UINT i = 0; i < length; ++i)
        text[i] = static_cast<char>(map(byte_of(text[i])));
    return length;
}

template <class Map>
void convert(LPCSTR source, LPSTR destination, std::size_t length, bool stop_at_zero, Map map) {
    if (!source || !destination) return;
    for (std::size_t i = 0; i < length; ++i) {
        std::uint8_t c = byte_of(source[i]);
        destination[i] = static_cast<char>(map(c));
        // With stop_at_zero, the terminating zero is written to the destination before the copy
        // stops. That is why the string forms can pass SIZE_MAX as the length.
        if (stop_at_zero && c == 0) return;
    }
}

} // namespace

LPSTR AnsiNext(LPCSTR current) {
    if (!current) return nullptr;
    // Steps one byte at a time, since no byte is a lead byte here. It stays on the terminating
    // zero instead of passing it.
    return const_cast<LPSTR>(*current ? current + 1 : current);
}

LPSTR AnsiPrev(LPCSTR start, LPCSTR current) {
    // Never moves before start. A null current or one at or before start returns start.
    if (!current || current <= start) return const_cast<LPSTR>(start);
    return const_cast<LPSTR>(current - 1);
}

BOOL IsDBCSLeadByte(BYTE) {
    return FALSE;
}

LPSTR AnsiUpper(LPSTR text) {
    return map_string_or_char(text, ansi_upper);
}
LPSTR AnsiLower(LPSTR text) {
    return map_string_or_char(text, ansi_lower);
}
char AnsiUpper(char c) {
    return static_cast<char>(ansi_upper(byte_of(c)));
}
char AnsiLower(char c) {
    return static_cast<char>(ansi_lower(byte_of(c)));
}
UINT AnsiUpperBuff(LPSTR text, UINT length) {
    return map_buffer(text, length, ansi_upper);
}
UINT AnsiLowerBuff(LPSTR text, UINT length) {
    return map_buffer(text, length, ansi_lower);
}

BOOL IsCharAlpha(char c) {
    return orv::core::ansi_is_alpha(byte_of(c)) ? TRUE : FALSE;
}
BOOL IsCharAlphaNumeric(char c) {
    return orv::core::ansi_is_alpha(byte_of(c)) || orv::core::ansi_is_digit(byte_of(c)) ? TRUE : FALSE;
}
BOOL IsCharUpper(char c) {
    return orv::core::ansi_is_upper(byte_of(c)) ? TRUE : FALSE;
}
BOOL IsCharLower(char c) {
    return orv::core::ansi_is_lower(byte_of(c)) ? TRUE : FALSE;
}

void OemToAnsi(LPCSTR source, LPSTR destination) {
    // The string forms end only at the zero. The Buff forms below copy exactly length bytes,
    // including any zeros.
    convert(source, destination, SIZE_MAX, true, orv::core::oem_char_to_ansi);
}
void AnsiToOem(LPCSTR source, LPSTR destination) {
    convert(source, destination, SIZE_MAX, true, orv::core::ansi_char_to_oem);
}
void OemToAnsiBuff(LPCSTR source, LPSTR destination, UINT length) {
    convert(source, destination, length, false, orv::core::oem_char_to_ansi);
}
void AnsiToOemBuff(LPCSTR source, LPSTR destination, UINT length) {
    convert(source, destination, length, false, orv::core::ansi_char_to_oem);
}
