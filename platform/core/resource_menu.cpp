/*
 * Reads a menu resource: a version word, then a header of the stated length, which is skipped,
 * then an item tree. Each popup's children follow the popup directly, and each level ends at the
 * item that carries the end flag. read_level recurses for popups and stops at depth 16.
 */
#include "core/resource_menu.h"

#include "core/resource_format.h"

namespace orv::core {

namespace fmt = resfmt;

namespace {

constexpr int kMaxDepth = 16;

bool read_level(fmt::ByteReader& r, std::vector<MenuItemTemplate>& items, int depth) {
    if (depth > kMaxDepth) return false;
    for (;;) {
        MenuItemTemplate item;
        std::uint16_t flags = r.u16();
        // The end flag is left out of the stored flags but still ends the loop below.
        item.flags = static_cast<WORD>(flags & ~fmt::kMenuEnd);
        if (!(flags & fmt::kMenuPopup)) item.id = r.u16();
        item.text = r.cstring();
        if (!r.ok()) return false;
        if ((flags & fmt::kMenuPopup) && !read_level(r, item.children, depth + 1)) return false;
        items.push_back(std::move(item));
        if (flags & fmt::kMenuEnd) return true;
    }
}

} // namespace

std::optional<MenuTemplate> MenuTemplate::parse(std::span<const std::uint8_t> data) {
    fmt::ByteReader r(data);
    r.u16(); // version
    std::uint16_t header = r.u16();
    r.skip(header);
    MenuTemplate t;
    if (!r.ok() || !read_level(r, t.items, 0)) return std::nullopt;
    return t;
}

} // namespace orv::core
