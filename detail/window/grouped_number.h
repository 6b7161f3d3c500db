// Byte counts of 4 GiB and more in the program's grouped form.
#pragma once

#include <cstdint>
#include <string>

namespace orvantex {

// FormatThousands for any 64-bit count: up to 4,294,967,295 exactly its text; beyond, the same
// padded leading group and WIN.INI's separator before every further group of three digits, so
// that a drive or a file over 4 GiB shows its real figure instead of a wrapped one.
std::string FormatThousands64(std::uint64_t value);

} // namespace orvantex
