// Grouping of wide byte counts, built on the program's 32-bit FormatThousands.
#include "detail/window/grouped_number.h"

#include <cstdio>

#include "frame/formats.h"
#include "win16/windows.h"

namespace orvantex {

std::string FormatThousands64(std::uint64_t value) {
    if (value <= 0xFFFFFFFFull) {
        char text[kThousandsTextSize];
        return FormatThousands(static_cast<DWORD>(value), text);
    }
    char separator[8] = {};
    GetProfileString("intl", "sThousand", ",", separator, sizeof separator);
    char group[8];
    std::snprintf(group, sizeof group, "%03u", static_cast<unsigned>(value % 1000));
    return FormatThousands64(value / 1000) + separator + group;
}

} // namespace orvantex
