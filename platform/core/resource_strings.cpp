/*
 * Reaches a string by skipping the length-prefixed strings before it; any length that runs past
 * the block's end fails the reader and gives nullopt.
 */
#include "core/resource_strings.h"

#include "core/resource_format.h"

namespace orv::core {

std::optional<std::string> string_in_block(std::span<const std::uint8_t> block, int index) {
    if (index < 0 || index >= resfmt::kStringsPerBlock) return std::nullopt;
    resfmt::ByteReader r(block);
    for (int i = 0; i < index; ++i)
        r.skip(r.u16());
    auto bytes = r.bytes(r.u16());
    if (!r.ok()) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

} // namespace orv::core
