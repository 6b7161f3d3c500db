/*
 * Converts between host file names and DOS names: bytes are upper-cased in code page 437, checked
 * against the 8.3 rules and the reserved device names, and cut to 8.3 as DOS cut caller names. A
 * host name that passes natural_dos_name shows as itself; any other gets cleaned parts from
 * alias_stem and a numbered name from make_alias. Names and patterns also become the 11-character
 * directory form, where fcb_match compares them position by position.
 */
#include "dos/names.h"

#include <algorithm>
#include <cstring>

#include "core/codepage.h"

namespace orv::dos {

std::uint8_t oem_upper(std::uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
    // Pairs of small and capital letters that code page 437 has both of.
    switch (c) {
        case 0x81: return 0x9A; // u-umlaut
        case 0x82: return 0x90; // e-acute
        case 0x84: return 0x8E; // a-umlaut
        case 0x86: return 0x8F; // a-ring
        case 0x87: return 0x80; // c-cedilla
        case 0x91: return 0x92; // ae
        case 0x94: return 0x99; // o-umlaut
        case 0xA4: return 0xA5; // n-tilde
        default: return c;
    }
}

std::string oem_upper(std::string_view oem) {
    std::string out(oem);
    for (auto& ch : out)
        ch = static_cast<char>(oem_upper(static_cast<std::uint8_t>(ch)));
    return out;
}

bool valid_name_char(std::uint8_t c) {
    if (c >= 0x80) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the string's terminating zero, so byte 0 has to be excluded explicitly.
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr && c != 0;
}

bool is_device_name(std::string_view oem) {
    // Only the part before the first dot is compared, in any letter case, so "nul.txt" is a device
    // name too; with no dot, npos makes substr take the whole name.
    auto dot = oem.find('.');
    std::string base = oem_upper(oem.substr(0, dot));
    static constexpr const char* devices[] = {"CON",  "PRN",  "AUX",  "NUL",  "CLOCK$", "COM1",
                                              "COM2", "COM3", "COM4", "LPT1", "LPT2",   "LPT3"};
    return std::any_of(std::begin(devices), std::end(devices), [&](const char* d) { return base == d; });
}

namespace {

bool all_valid(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return valid_name_char(static_cast<std::uint8_t>(c)); });
}

} // namespace

bool is_valid_83(std::string_view oem) {
    auto dot = oem.find('.');
    std::string_view base = oem.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : oem.substr(dot + 1);
    // "A." fails for a dot without extension and "README.TEXT" for an extension of 4; a second dot
    // stays in ext and fails all_valid, as '.' is no name character.
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    if (!all_valid(base) || !all_valid(ext)) return false;
    return !is_device_name(oem);
}

// Unlike is_valid_83, over-long parts are cut instead of refused, and device names and letter case
// are left alone: "LongFileName.text" becomes "LongFile.tex", and "NAME." becomes "NAME".
std::optional<std::string> normalize_83(std::string_view oem) {
    auto dot = oem.find('.');
    std::string_view base = oem.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : oem.substr(dot + 1);
    if (ext.find('.') != std::string_view::npos) return std::nullopt;
    if (base.empty() || !all_valid(base) || !all_valid(ext)) return std::nullopt;
    std::string out(base.substr(0, 8));
    if (!ext.empty()) {
        out += '.';
        out += ext.substr(0, 3);
    }
    return out;
}

std::optional<std::string> natural_dos_name(std::string_view host_utf8) {
    if (!core::utf8_is_valid(host_utf8)) return std::nullopt;
    auto oem = core::utf8_to_oem(host_utf8);
    // A name passes only when every character has a code page 437 form and the result is a valid
    // 8.3 name: "readme.txt" gives "README.TXT", while "my file.txt" (space) and "con.txt"
    // (device) need an alias.
    if (!oem.exact || !is_valid_83(oem.text)) return std::nullopt;
    return oem_upper(oem.text);
}

AliasStem alias_stem(std::string_view host_utf8) {
    std::u32string chars = core::utf8_decode(host_utf8);
    // Leading dots belong to the name (".profile" is a hidden file, not an extension).
    std::size_t start = 0;
    while (start < chars.size() && chars[start] == U'.')
        ++start;
    std::size_t last_dot = chars.rfind(U'.');
    // With no dot after the leading ones, the whole name is the base and there is no extension.
    if (last_dot == std::u32string::npos || last_dot < start) last_dot = chars.size();

    auto clean = [](std::u32string_view part, std::size_t limit) {
        std::string out;
        for (char32_t u : part) {
            // The limit counts output characters, so skipped spaces and dots do not use it up: "my
            // file.tar.gz" gives base "MYFILETA" and ext "GZ".
            if (out.size() >= limit) break;
            if (u == U' ' || u == U'.') continue;
            int c = core::unicode_to_cp437(u);
            // Characters with no code page 437 form, or one not allowed in names, become '_'.
            if (c < 0 || !valid_name_char(static_cast<std::uint8_t>(c))) c = '_';
            out += static_cast<char>(oem_upper(static_cast<std::uint8_t>(c)));
        }
        return out;
    };
    std::u32string_view all(chars);
    AliasStem stem;
    stem.base = clean(all.substr(start, last_dot - start), 8);
    if (last_dot < chars.size()) stem.ext = clean(all.substr(last_dot + 1), 3);
    // A name of only dots and spaces still gets a one-character base.
    if (stem.base.empty()) stem.base.push_back('_'); // not = "_": GCC 12 at -O3 warns of a false overlap
    return stem;
}

std::string make_alias(const AliasStem& stem, unsigned n) {
    std::string tail(1, '~'); // appended, not "~" + text: GCC 12 at -O3 warns of a false overlap
    tail += std::to_string(n);
    // The base keeps what the tail leaves of 8 characters: n 1 gives "~1" and keeps 6
    // ("LONGFI~1"), n 12 keeps 5 ("LONGF~12").
    std::size_t keep = tail.size() >= 8 ? 1 : 8 - tail.size();
    std::string out = stem.base.substr(0, keep) + tail;
    if (!stem.ext.empty()) out += "." + stem.ext;
    return out;
}

Fcb to_fcb(std::string_view name) {
    Fcb fcb;
    fcb.fill(' ');
    // The dot entries are copied as written, since splitting them at the dot would leave empty
    // parts.
    if (name == "." || name == "..") {
        std::copy(name.begin(), name.end(), fcb.begin());
        return fcb;
    }
    auto dot = name.find('.');
    auto fill_part = [&](std::string_view part, std::size_t offset, std::size_t width) {
        for (std::size_t i = 0; i < width && i < part.size(); ++i) {
            if (part[i] == '*') {
                std::fill(fcb.begin() + static_cast<long>(offset + i),
                          fcb.begin() + static_cast<long>(offset + width), '?');
                return;
            }
            fcb[offset + i] = static_cast<char>(oem_upper(static_cast<std::uint8_t>(part[i])));
        }
    };
    // Characters past 8 in the name or 3 in the extension are dropped; with no dot the extension
    // stays blank.
    fill_part(name.substr(0, dot), 0, 8);
    if (dot != std::string_view::npos) fill_part(name.substr(dot + 1), 8, 3);
    return fcb;
}

bool has_wildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

bool fcb_match(const Fcb& pattern, const Fcb& name) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Bytes are compared as they are, so both sides must already be upper case, as to_fcb
        // makes them.
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

} // namespace orv::dos
