// The integer scale of the X11 window: from the host's Xft.dpi resource (96 dots an inch is 1,
// 192 is 2, rounded to the nearest whole step) unless the user gave one.
#pragma once

#include <optional>
#include <string_view>

namespace orv::display {

inline constexpr int kMaxScale = 8;

// The Xft.dpi value of an X resource database text ("Xft.dpi:\t144" on a line of its own);
// nullopt when it has none or the value is not a positive number.
std::optional<double> xft_dpi(std::string_view resources);
// The nearest whole scale for a resolution, from 1 to kMaxScale.
int scale_for_dpi(double dpi);

} // namespace orv::display
