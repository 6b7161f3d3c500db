// A menu template read from its resource data: a tree of items for the menu code to build a
// menu from.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/types.h"

namespace orv::core {

struct MenuItemTemplate {
    // MF_ flags as the menu calls take them: MF_GRAYED 0x01, MF_DISABLED 0x02 (INACTIVE),
    // MF_CHECKED 0x08, MF_POPUP 0x10, MF_MENUBARBREAK 0x20, MF_MENUBREAK 0x40, MF_SEPARATOR 0x800,
    // MF_HELP 0x4000. The end-of-level mark of the resource is not kept.
    WORD flags = 0;
    WORD id = 0; // 0 for popups
    std::string text;
    std::vector<MenuItemTemplate> children; // the popup's items

    bool is_popup() const { return flags & 0x0010; }
    // A separator is written with MF_SEPARATOR; an item with no flags, id 0 and no text is one too.
    bool is_separator() const {
        return (flags & 0x0800) || (!is_popup() && flags == 0 && id == 0 && text.empty());
    }
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;

    // nullopt for truncated data, a level without its end mark or popups nested deeper than 16.
    static std::optional<MenuTemplate> parse(std::span<const std::uint8_t> data);
};

} // namespace orv::core
