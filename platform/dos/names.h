// DOS names: the 8.3 rules, OEM upper case, the 11-character pattern form that find uses, and
// the aliases given to host names that are not valid DOS names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::dos {

// Upper case in code page 437: ASCII letters and the accented letters that have a capital in
// the code page (a-umlaut, e-acute, ...). Other bytes are returned unchanged.
std::uint8_t oem_upper(std::uint8_t c);
std::string oem_upper(std::string_view oem);

// Whether the byte may stand in a DOS file name (letters, digits, ! # $ % & ' ( ) - @ ^ _ ` { } ~
// and the OEM characters from 0x80).
bool valid_name_char(std::uint8_t c);

// A DOS name: 1 to 8 name characters, optionally a dot and 1 to 3 extension characters, and no
// reserved device name (CON, NUL, COM1, ...). Case is not checked.
bool is_valid_83(std::string_view oem);
bool is_device_name(std::string_view oem);

// A name as DOS took it from a caller: the name part cut to 8 and the extension to 3 characters,
// a final dot dropped. nullopt when a character is not allowed or there is more than one dot.
std::optional<std::string> normalize_83(std::string_view oem);

// The DOS name a host name (UTF-8) shows as itself: the name in code page 437, upper case, when
// it is a valid 8.3 name; nullopt when the host name needs an alias.
std::optional<std::string> natural_dos_name(std::string_view host_utf8);

// The parts of an alias for a host name: the name part cleaned to DOS characters (upper case,
// spaces and extra dots dropped, other characters '_') and the first three characters of the last
// extension.
struct AliasStem {
    std::string base;
    std::string ext;
};
AliasStem alias_stem(std::string_view host_utf8);
// "BASE~N.EXT", the base cut so that the name part stays within 8 characters.
std::string make_alias(const AliasStem& stem, unsigned n);

// The 11-character form of DOS directory entries: name padded to 8, extension to 3. For a
// pattern, '*' fills the rest of its part with '?'. "." and ".." keep their dots in the name part.
using Fcb = std::array<char, 11>;
Fcb to_fcb(std::string_view name);
bool has_wildcards(std::string_view name);
// '?' in the pattern matches any character, also the padding.
bool fcb_match(const Fcb& pattern, const Fcb& name);

} // namespace orv::dos
