// The compiled resources of one script, before they are laid out as a blob.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics.h"

namespace orv::rc {

// A resource type or name: an ordinal, or a name kept in upper case (lookups ignore case).
struct ResourceKey {
    bool is_name = false;
    std::uint16_t ordinal = 0;
    std::string name;

    static ResourceKey number(std::uint16_t n) { return ResourceKey{false, n, {}}; }
    static ResourceKey named(std::string s);
    std::string describe() const { return is_name ? name : std::to_string(ordinal); }
    bool operator==(const ResourceKey&) const = default;
};

struct CompiledResource {
    ResourceKey type;
    ResourceKey name;
    std::vector<std::uint8_t> data;
    SourcePos defined_at;
};

} // namespace orv::rc
