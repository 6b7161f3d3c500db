// MENU statements: POPUP, MENUITEM and MENUITEM SEPARATOR, with the item flags, written in the
// target's menu resource layout (a flags word; an id unless the item opens a popup; the text; the
// last item of each level marked).
#include "core/resource_format.h"
#include "script_parser.h"

namespace orv::rc {

namespace fmt = orv::core::resfmt;

namespace {

constexpr int kMaxMenuDepth = 16;

struct MenuFlag {
    std::string_view keyword;
    std::uint16_t bits;
};
constexpr MenuFlag kMenuFlags[] = {
    {"CHECKED", fmt::kMenuChecked}, {"GRAYED", fmt::kMenuGrayed},         {"INACTIVE", fmt::kMenuInactive},
    {"HELP", fmt::kMenuHelp},       {"MENUBARBREAK", fmt::kMenuBarBreak}, {"MENUBREAK", fmt::kMenuBreak},
};

std::optional<std::uint16_t> menu_flag(const Token* t) {
    if (!t || !t->is_identifier()) return std::nullopt;
    for (const auto& f : kMenuFlags)
        if (keyword_equal(t->text, f.keyword)) return f.bits;
    return std::nullopt;
}

} // namespace

void ScriptParser::menu(ResourceKey name, const SourcePos& at) {
    skip_memory_options();
    ByteWriter w;
    w.u16(0); // version
    w.u16(0); // bytes of header that follow
    menu_items(w, 0);
    add(ResourceKey::number(fmt::kTypeMenu), std::move(name), w.take(), at);
}

void ScriptParser::menu_items(ByteWriter& w, int depth) {
    SourcePos open_at = in_.where();
    expect_begin(depth == 0 ? "to open the menu" : "to open the popup");
    if (depth > kMaxMenuDepth) throw CompileError(open_at, "popups nested too deeply");
    std::size_t last_flags_at = 0;
    bool any = false;
    while (!accept_end()) {
        SourcePos item_at = in_.where();
        bool popup = in_.accept_keyword("POPUP");
        if (!popup && !in_.accept_keyword("MENUITEM"))
            throw CompileError(item_at, "expected MENUITEM or POPUP, found '" +
                                            (in_.peek() ? in_.peek()->text : "") + "'");
        last_flags_at = w.size();
        any = true;
        if (!popup && in_.accept_keyword("SEPARATOR")) {
            w.u16(fmt::kMenuSeparator);
            w.u16(0);
            w.cstring("");
            continue;
        }
        std::string text = string_literal("the menu item text");
        std::uint16_t id = 0;
        if (!popup) {
            in_.expect_punct(",", "after the menu item text");
            id = word_value("menu item id");
        }
        std::uint16_t flags = popup ? fmt::kMenuPopup : 0;
        for (;;) {
            bool comma = in_.accept_punct(",");
            auto bits = menu_flag(in_.peek());
            if (!bits) {
                if (comma) in_.error("expected a menu item option");
                break;
            }
            in_.next();
            flags |= *bits;
        }
        w.u16(flags);
        if (!popup) w.u16(id);
        w.cstring(text);
        if (popup) menu_items(w, depth + 1);
    }
    if (!any)
        throw CompileError(open_at,
                           depth == 0 ? "a menu needs at least one item" : "a popup needs at least one item");
    // The last item of this level carries the end mark.
    w.set_bits_u8(last_flags_at, fmt::kMenuEnd);
}

} // namespace orv::rc
