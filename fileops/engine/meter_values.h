// The meters keep 16-bit values; a file of many gigabytes counts more blocks than that. Range and
// position are scaled down together so that the bar and the percentage stay right.
#pragma once

#include <cstdint>

#include "win16/windows.h"

namespace orvantex {

struct MeterValues {
    WORD range = 0;
    WORD position = 0;
};

inline MeterValues FitMeter(std::uint64_t range, std::uint64_t position) {
    int shift = 0;
    while ((range >> shift) > 0xFFFF)
        ++shift;
    std::uint64_t scaled = position >> shift;
    return MeterValues{static_cast<WORD>(range >> shift),
                       static_cast<WORD>(scaled > 0xFFFF ? 0xFFFF : scaled)};
}

} // namespace orvantex
