// An accelerator table read from its resource data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16/types.h"

namespace orv::core {

struct AcceleratorEntry {
    // FVIRTKEY 0x01, FNOINVERT 0x02, FSHIFT 0x04, FCONTROL 0x08, FALT 0x10; the end mark is not kept.
    BYTE flags = 0;
    WORD key = 0; // a character code, or a virtual key with FVIRTKEY
    WORD command = 0;

    bool virtkey() const { return flags & 0x01; }
};

struct AcceleratorTable {
    std::vector<AcceleratorEntry> entries;

    // An empty table is valid; otherwise the entries run up to the one with the end mark, and data
    // that ends before it gives nullopt.
    static std::optional<AcceleratorTable> parse(std::span<const std::uint8_t> data);
};

} // namespace orv::core
