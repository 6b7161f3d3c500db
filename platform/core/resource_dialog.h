// A dialog template read from its resource data, for the dialog manager.
//
// Positions and sizes are in dialog units. Fields that the template gives as "text or ordinal"
// (menu, class, control text) keep both forms. Parsing checks every byte against the end of the
// data: a malformed template gives nullopt, never a read past the end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/types.h"

namespace orv::core {

struct TextOrOrdinal {
    bool is_ordinal = false;
    WORD ordinal = 0;
    std::string text;

    bool empty() const { return !is_ordinal && text.empty(); }
};

struct DialogItemTemplate {
    int x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0; // -1 in the script reads as 0xFFFF
    DWORD style = 0;
    DWORD exstyle = 0;
    // The window class: a predefined class comes as its name ("button", "edit", "static",
    // "listbox", "scrollbar", "combobox"); custom classes keep the script's spelling.
    std::string class_name;
    bool predefined_class = false;
    TextOrOrdinal text; // an icon static names its icon by ordinal or name
    std::vector<std::uint8_t> creation_data;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exstyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    TextOrOrdinal menu;
    TextOrOrdinal class_name; // empty: the standard dialog class
    std::string caption;
    bool has_font = false; // DS_SETFONT
    int point_size = 0;
    std::string face;
    std::vector<DialogItemTemplate> items;

    static std::optional<DialogTemplate> parse(std::span<const std::uint8_t> data);
};

} // namespace orv::core
