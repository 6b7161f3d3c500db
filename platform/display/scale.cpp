// The X11 window's scale from the host's resolution.
#include "display/scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orv::display {

// Walks the text line by line. Only lines starting exactly with "Xft.dpi:" count. strtod skips
// leading blanks. Trailing spaces, tabs or CR are allowed, but anything else makes that line
// invalid. A later invalid line resets an earlier value to nullopt.
std::optional<double> xft_dpi(std::string_view resources) {
    constexpr std::string_view key = "Xft.dpi:";
    std::size_t start = 0;
    std::optional<double> found;
    while (start < resources.size()) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) end = resources.size();
        std::string_view line = resources.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with(key)) continue;
        std::string value(line.substr(key.size()));
        char* stop = nullptr;
        double dpi = std::strtod(value.c_str(), &stop);
        while (stop && (*stop == ' ' || *stop == '\t' || *stop == '\r'))
            ++stop;
        // The last definition wins, as in the resource database.
        found = (stop && *stop == '\0' && dpi > 0 && std::isfinite(dpi)) ? std::optional<double>(dpi)
                                                                         : std::nullopt;
    }
    return found;
}

// For example, 144 / 96 = 1.5 rounds to 2, and 120 / 96 = 1.25 rounds to 1. Zero, negative or NaN
// dpi all fail the dpi > 0 test and give 1. The result is capped at kMaxScale (8).
int scale_for_dpi(double dpi) {
    if (!(dpi > 0)) return 1;
    return std::clamp(static_cast<int>(std::lround(dpi / 96.0)), 1, kMaxScale);
}

} // namespace orv::display
