// String table blocks: sixteen strings per resource, each a 16-bit length and its bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orv::core {

// The string at `index` (0 to 15) of a block, empty when the table has none there; nullopt when
// the block is malformed.
std::optional<std::string> string_in_block(std::span<const std::uint8_t> block, int index);

} // namespace orv::core
