// Menus built from menu templates (resources or bytes in the resource layout).
#include <memory>

#include "core/resource_table.h"
#include "user/menu.h"

namespace orv::user {

namespace {

HMENU build(const std::vector<core::MenuItemTemplate>& items, bool popup) {
    HMENU h = popup ? CreatePopupMenu() : CreateMenu();
    if (!h) return 0;
    for (const auto& t : items) {
        UINT flags =
            t.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP);
        if (t.is_popup()) {
            HMENU sub = build(t.children, true);
            if (!sub) {
                DestroyMenu(h);
                return 0;
            }
            AppendMenu(h, flags | MF_POPUP, sub, t.text.c_str());
        } else if (t.is_separator()) {
            AppendMenu(h, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenu(h, flags | MF_STRING, t.id, t.text.c_str());
        }
    }
    return h;
}

} // namespace

} // namespace orv::user

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
    auto t = orv::core::find_menu_template(instance, name);
    if (!t) return 0;
    return orv::user::build(t->items, false);
}

HMENU LoadMenuIndirect(const void* menuTemplate) {
    if (!menuTemplate) return 0;
    // The template carries no size: read up to the end mark of the top level. The parser checks
    // every field against the span, so a generous bound is safe for well-formed data.
    auto* bytes = static_cast<const std::uint8_t*>(menuTemplate);
    auto t = orv::core::MenuTemplate::parse(std::span<const std::uint8_t>(bytes, 0x10000));
    if (!t) return 0;
    return orv::user::build(t->items, false);
}
