/*
 * Reads an accelerator resource as records of a flag byte, a key word and a command word. Reading
 * stops at the record whose flag carries the end mark, which is cleared from the stored flags.
 * Empty data gives an empty table. A truncated record, or entries without any end mark, give
 * nullopt.
 */
#include "core/resource_accel.h"

#include "core/resource_format.h"

namespace orv::core {

namespace fmt = resfmt;

std::optional<AcceleratorTable> AcceleratorTable::parse(std::span<const std::uint8_t> data) {
    AcceleratorTable t;
    fmt::ByteReader r(data);
    while (r.remaining() > 0) {
        std::uint8_t flags = r.u8();
        AcceleratorEntry e;
        e.flags = static_cast<BYTE>(flags & ~fmt::kAccelEnd);
        e.key = r.u16();
        e.command = r.u16();
        if (!r.ok()) return std::nullopt;
        t.entries.push_back(e);
        if (flags & fmt::kAccelEnd) return t;
    }
    if (!t.entries.empty()) return std::nullopt; // the last entry lacks its end mark
    return t;
}

} // namespace orv::core
