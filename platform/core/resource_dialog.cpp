/*
 * Decodes a dialog template through one ByteReader: the header, the menu, class and caption, the
 * font when the style has DS_SETFONT, then the counted items through read_item. A short read only
 * yields zeros, so ok() is checked once after the header and once for each item.
 */
#include "core/resource_dialog.h"

#include "core/resource_format.h"

namespace orv::core {

namespace fmt = resfmt;

namespace {

constexpr DWORD kDsSetFont = 0x40;

TextOrOrdinal read_text_or_ordinal(fmt::ByteReader& r) {
    TextOrOrdinal v;
    // A 0xFF byte means a 16-bit ordinal follows; any other byte starts a zero-terminated string,
    // which may be empty.
    if (r.peek_u8() == fmt::kOrdinalMarker) {
        r.u8();
        v.is_ordinal = true;
        v.ordinal = r.u16();
    } else {
        v.text = r.cstring();
    }
    return v;
}

std::string predefined_class_name(std::uint8_t code) {
    switch (code) {
        case fmt::kClassButton: return "button";
        case fmt::kClassEdit: return "edit";
        case fmt::kClassStatic: return "static";
        case fmt::kClassListBox: return "listbox";
        case fmt::kClassScrollBar: return "scrollbar";
        case fmt::kClassComboBox: return "combobox";
        default: return {};
    }
}

bool read_item(fmt::ByteReader& r, DialogItemTemplate& item) {
    item.x = r.i16();
    item.y = r.i16();
    item.cx = r.i16();
    item.cy = r.i16();
    item.id = r.u16();
    item.style = r.u32();
    item.exstyle = r.u32();
    std::uint8_t first = r.peek_u8();
    // A byte with the top bit set is a one-byte class code; codes beyond 0x85 map to an empty
    // name, and the item is refused.
    if (first & 0x80) {
        r.u8();
        item.class_name = predefined_class_name(first);
        if (item.class_name.empty()) return false;
        item.predefined_class = true;
    } else {
        item.class_name = r.cstring();
        if (item.class_name.empty()) return false;
    }
    item.text = read_text_or_ordinal(r);
    // A length that runs past the end fails the reader and leaves creation_data empty.
    std::uint16_t extra = r.u16();
    auto bytes = r.bytes(extra);
    item.creation_data.assign(bytes.begin(), bytes.end());
    return r.ok();
}

} // namespace

std::optional<DialogTemplate> DialogTemplate::parse(std::span<const std::uint8_t> data) {
    fmt::ByteReader r(data);
    DialogTemplate t;
    t.style = r.u32();
    t.exstyle = r.u32();
    std::uint16_t count = r.u16();
    t.x = r.i16();
    t.y = r.i16();
    t.cx = r.i16();
    t.cy = r.i16();
    t.menu = read_text_or_ordinal(r);
    t.class_name = read_text_or_ordinal(r);
    t.caption = r.cstring();
    if (t.style & kDsSetFont) {
        t.has_font = true;
        t.point_size = r.u16();
        t.face = r.cstring();
    }
    if (!r.ok()) return std::nullopt;
    // Each item takes at least 22 bytes, so a count the data cannot hold is refused before any
    // memory is reserved for it.
    if (count > r.remaining() / 22) return std::nullopt;
    // The 22 bytes are eight of position and size, two of id, eight of styles, one class byte, one
    // terminator for empty text and two for the creation-data length.
    t.items.resize(count);
    for (auto& item : t.items)
        if (!read_item(r, item)) return std::nullopt;
    return t;
}

} // namespace orv::core
