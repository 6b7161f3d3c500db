// Letter case and letter classes of the ANSI code page (1252).
//
// Accented letters are letters: À..Þ (except ×) pair with à..þ (except ÷), and Š/š, Œ/œ, Ž/ž,
// Ÿ/ÿ pair too. ß, µ, ª and º are lower-case letters without an upper-case partner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::core {

std::uint8_t ansi_upper(std::uint8_t c);
std::uint8_t ansi_lower(std::uint8_t c);
bool ansi_is_alpha(std::uint8_t c);
bool ansi_is_upper(std::uint8_t c);
bool ansi_is_lower(std::uint8_t c);
bool ansi_is_digit(std::uint8_t c);

// A copy in upper case, for case-insensitive keys (atoms, profile sections and keys).
std::string ansi_fold(std::string_view text);
bool ansi_equal_nocase(std::string_view a, std::string_view b);

} // namespace orv::core
