// DIALOG statements: the header (position and size in dialog units, STYLE, EXSTYLE, CAPTION, CLASS,
// FONT, MENU) and the controls, each keyword with the default style it implies on the target.
#include <cctype>

#include "constants.h"
#include "core/resource_format.h"
#include "script_parser.h"

namespace orv::rc {

namespace fmt = orv::core::resfmt;

namespace {

// How a control keyword's operands begin: Text takes a text and a comma before the id, NoText
// starts at the id, and Icon takes a text that may be a bare name and lets the size be left out.
enum class Fields { Text, NoText, Icon };

// One row of kControls: the keyword (matched ignoring case), the class code written for the
// control, and the style bits that keyword implies.
struct ControlKeyword {
    std::string_view keyword;
    std::uint8_t class_code;
    std::uint32_t style; // besides WS_CHILD | WS_VISIBLE
    Fields fields;
};

// Default styles of the control statements on the target.
constexpr ControlKeyword kControls[] = {
    {"LTEXT", fmt::kClassStatic, 0x00 /*SS_LEFT*/ | kWsGroup, Fields::Text},
    {"RTEXT", fmt::kClassStatic, 0x02 /*SS_RIGHT*/ | kWsGroup, Fields::Text},
    {"CTEXT", fmt::kClassStatic, 0x01 /*SS_CENTER*/ | kWsGroup, Fields::Text},
    {"PUSHBUTTON", fmt::kClassButton, 0x00 /*BS_PUSHBUTTON*/ | kWsTabStop, Fields::Text},
    {"DEFPUSHBUTTON", fmt::kClassButton, 0x01 /*BS_DEFPUSHBUTTON*/ | kWsTabStop, Fields::Text},
    {"CHECKBOX", fmt::kClassButton, 0x02 /*BS_CHECKBOX*/ | kWsTabStop, Fields::Text},
    {"AUTOCHECKBOX", fmt::kClassButton, 0x03 /*BS_AUTOCHECKBOX*/ | kWsTabStop, Fields::Text},
    {"RADIOBUTTON", fmt::kClassButton, 0x04 /*BS_RADIOBUTTON*/ | kWsTabStop, Fields::Text},
    {"STATE3", fmt::kClassButton, 0x05 /*BS_3STATE*/ | kWsTabStop, Fields::Text},
    {"AUTO3STATE", fmt::kClassButton, 0x06 /*BS_AUTO3STATE*/ | kWsTabStop, Fields::Text},
    {"GROUPBOX", fmt::kClassButton, 0x07 /*BS_GROUPBOX*/, Fields::Text},
    {"AUTORADIOBUTTON", fmt::kClassButton, 0x09 /*BS_AUTORADIOBUTTON*/ | kWsTabStop, Fields::Text},
    {"EDITTEXT", fmt::kClassEdit, 0x00 /*ES_LEFT*/ | kWsBorder | kWsTabStop, Fields::NoText},
    {"LISTBOX", fmt::kClassListBox, 0x01 /*LBS_NOTIFY*/ | kWsBorder | kWsVScroll, Fields::NoText},
    {"COMBOBOX", fmt::kClassComboBox, 0x01 /*CBS_SIMPLE*/ | kWsTabStop, Fields::NoText},
    {"SCROLLBAR", fmt::kClassScrollBar, 0x00 /*SBS_HORZ*/, Fields::NoText},
    {"ICON", fmt::kClassStatic, 0x03 /*SS_ICON*/, Fields::Icon},
};

// Class names accepted in a CONTROL statement that are written as a one-byte code instead of a
// class string.
struct PredefinedClass {
    std::string_view name;
    std::uint8_t code;
};
constexpr PredefinedClass kClasses[] = {
    {"BUTTON", fmt::kClassButton},   {"EDIT", fmt::kClassEdit},           {"STATIC", fmt::kClassStatic},
    {"LISTBOX", fmt::kClassListBox}, {"SCROLLBAR", fmt::kClassScrollBar}, {"COMBOBOX", fmt::kClassComboBox},
};

// Linear case-insensitive search of kClasses: "button" and "Button" both give fmt::kClassButton;
// any other name gives nullopt and the caller keeps it as text.
std::optional<std::uint8_t> predefined_class(std::string_view name) {
    for (const auto& c : kClasses)
        if (keyword_equal(name, c.name)) return c.code;
    return std::nullopt;
}

} // namespace

// Parses the rest of a DIALOG statement after its name: the four coordinates, the header
// statements, then the controls, and adds the finished template under the dialog type. The
// template is written as style, extended style, control count, x, y, width, height, menu, class,
// caption, then the font size and name only when FONT was given, then the controls' bytes.
void ScriptParser::dialog(ResourceKey name, const SourcePos& at) {
    skip_memory_options();
    std::int16_t x = coordinate("dialog x");
    in_.expect_punct(",", "after the dialog's x");
    std::int16_t y = coordinate("dialog y");
    in_.expect_punct(",", "after the dialog's y");
    std::int16_t cx = coordinate("dialog width");
    in_.expect_punct(",", "after the dialog's width");
    std::int16_t cy = coordinate("dialog height");

    std::optional<std::uint32_t> given_style;
    std::uint32_t exstyle = 0;
    std::optional<std::string> caption;
    TextOrOrdinal class_name, menu_name;
    std::optional<std::pair<std::uint16_t, std::string>> font;
    SourcePos style_at = at;
    // Header statements may come in any order and may repeat, a later one replacing the earlier
    // value. The loop stops at BEGIN or '{' without consuming it; expect_begin consumes it
    // afterwards.
    for (;;) {
        if (in_.at_end()) in_.error("expected BEGIN to open the dialog's controls");
        if (in_.peek_keyword("BEGIN") || in_.peek()->is_punct("{")) break;
        const Token& k = in_.next();
        if (keyword_equal(k.text, "STYLE")) {
            style_at = k.pos;
            // STYLE starts from 0, so it replaces the default style entirely instead of adding to
            // it; style_at keeps its position for the DS_SETFONT error.
            given_style = style(0);
        } else if (keyword_equal(k.text, "EXSTYLE")) {
            exstyle = style(0);
        } else if (keyword_equal(k.text, "CAPTION")) {
            caption = string_literal("the caption");
        } else if (keyword_equal(k.text, "CLASS")) {
            class_name = text_or_ordinal("the dialog class");
            // A text class name whose first byte equals fmt::kOrdinalMarker is refused; an ordinal
            // class is not checked.
            if (!class_name.is_ordinal && !class_name.text.empty() &&
                static_cast<unsigned char>(class_name.text[0]) == fmt::kOrdinalMarker)
                throw CompileError(k.pos, "a class name cannot start with character 255");
        } else if (keyword_equal(k.text, "FONT")) {
            std::uint16_t size = word_value("font size");
            in_.expect_punct(",", "after the font size");
            font = std::make_pair(size, string_literal("the font name"));
        } else if (keyword_equal(k.text, "MENU")) {
            menu_name = text_or_ordinal("the dialog menu");
        } else {
            throw CompileError(k.pos, "unknown dialog statement '" + k.text + "'");
        }
    }
    // Without STYLE a dialog is a bordered popup with a system menu; a caption adds the caption
    // bar and a FONT statement the bit that says the template carries a font.
    std::uint32_t dialog_style = given_style.value_or(kWsPopup | kWsBorder | kWsSysMenu);
    // With no STYLE, a CAPTION and a FONT, the style is 0x80000000 | 0x00800000 | 0x00080000 =
    // 0x80880000, then 0x80C80000 with the caption bits and 0x80C80040 with DS_SETFONT. An
    // explicit STYLE that sets DS_SETFONT without FONT is refused, since no font would then follow
    // in the template.
    if (caption) dialog_style |= kWsCaption;
    if (font)
        dialog_style |= kDsSetFont;
    else if (dialog_style & kDsSetFont)
        throw CompileError(style_at, "DS_SETFONT needs a FONT statement");

    // Controls go to their own writer first because the header must start with their count, which
    // is known only after the closing END.
    ByteWriter items;
    std::size_t count = 0;
    expect_begin("to open the dialog's controls");
    while (!accept_end()) {
        dialog_control(items);
        ++count;
    }
    // The count is written as 16 bits, so more than 65535 controls cannot be represented.
    if (count > 0xFFFF) throw CompileError(at, "too many controls in one dialog");

    ByteWriter w;
    w.u32(dialog_style);
    w.u32(exstyle);
    w.u16(static_cast<std::uint16_t>(count));
    w.i16(x);
    w.i16(y);
    w.i16(cx);
    w.i16(cy);
    write_text_or_ordinal(w, menu_name);
    write_text_or_ordinal(w, class_name);
    // A dialog without CAPTION still gets an empty caption string.
    w.cstring(caption.value_or(""));
    if (font) {
        w.u16(font->first);
        w.cstring(font->second);
    }
    w.raw(items.bytes().data(), items.size());
    add(ResourceKey::number(fmt::kTypeDialog), std::move(name), w.take(), at);
}

// Parses one control statement and appends its record to w: x, y, width, height, id, style,
// extended style, the class as a one-byte code or a string, the text, and a zero word for creation
// data. Either the generic CONTROL form or one of the kControls keywords is accepted.
void ScriptParser::dialog_control(ByteWriter& w) {
    const Token& k = in_.next();
    if (!k.is_identifier()) throw CompileError(k.pos, "expected a control statement, found '" + k.text + "'");

    // Every control starts from WS_CHILD | WS_VISIBLE.
    constexpr std::uint32_t base = kWsChild | kWsVisible;
    TextOrOrdinal text;
    std::uint16_t id = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t control_style = base, exstyle = 0;
    std::uint8_t class_code = 0;
    std::string class_name;

    // Reads x, y and, unless size_optional lets it be left out, width and height; returns whether
    // a size was read. Without a size, cx and cy stay 0.
    auto position = [&](bool size_optional) {
        x = coordinate("control x");
        in_.expect_punct(",", "after the control's x");
        y = coordinate("control y");
        // An icon's size is optional (the picture decides it); when given it comes before the style.
        if (size_optional && !in_.accept_punct(",")) return false;
        if (!size_optional) in_.expect_punct(",", "after the control's y");
        cx = coordinate("control width");
        in_.expect_punct(",", "after the control's width");
        cy = coordinate("control height");
        return true;
    };

    // CONTROL takes text, id, class, style, x, y, width, height, then an optional extended style;
    // its style expression is given base as its starting value.
    if (keyword_equal(k.text, "CONTROL")) {
        text = text_or_ordinal("the control text");
        in_.expect_punct(",", "after the control text");
        id = word_value("control id");
        in_.expect_punct(",", "after the control id");
        const Token* c = in_.peek();
        if (!c || (c->kind != TokenKind::String && !c->is_identifier()))
            in_.error("expected the control's class name");
        in_.next();
        // A predefined class becomes its one-byte code; any other name is kept as text and must be
        // non-empty with a first byte below 0x80.
        if (auto code = predefined_class(c->text)) {
            class_code = *code;
        } else if (c->text.empty() || static_cast<unsigned char>(c->text[0]) >= 0x80) {
            throw CompileError(c->pos, "a control class name must start with a plain character");
        } else {
            class_name = c->text;
        }
        in_.expect_punct(",", "after the control class");
        control_style = style(base);
        in_.expect_punct(",", "after the control style");
        position(false);
        if (in_.accept_punct(",")) exstyle = style(0);
    } else {
        // The keywords in kControls are all distinct, so at most one row matches.
        const ControlKeyword* kw = nullptr;
        for (const auto& c : kControls)
            if (keyword_equal(k.text, c.keyword)) kw = &c;
        if (!kw) throw CompileError(k.pos, "unknown control statement '" + k.text + "'");
        class_code = kw->class_code;
        if (kw->fields != Fields::NoText) {
            // Only an icon names a resource by a bare name; elsewhere a bare name is a missing macro.
            text = text_or_ordinal("the control text", kw->fields == Fields::Icon);
            in_.expect_punct(",", "after the control text");
        }
        id = word_value("control id");
        in_.expect_punct(",", "after the control id");
        // An icon written as ICON text, id, x, y has no size, and then no style or extended style
        // either, because those are accepted only after a size.
        bool sized = position(kw->fields == Fields::Icon);
        // The keyword's defaults come first: PUSHBUTTON gives 0x40000000 | 0x10000000 | 0x00010000
        // = 0x50010000, and an explicit style expression is given that value to start from.
        control_style = base | kw->style;
        if (sized && in_.accept_punct(",")) {
            control_style = style(control_style);
            if (in_.accept_punct(",")) exstyle = style(0);
        }
    }

    w.i16(x);
    w.i16(y);
    w.i16(cx);
    w.i16(cy);
    w.u16(id);
    w.u32(control_style);
    w.u32(exstyle);
    // A zero class_code means the class came from CONTROL as a name and is written as a string.
    if (class_code)
        w.u8(class_code);
    else
        w.cstring(class_name);
    write_text_or_ordinal(w, text);
    w.u16(0); // no creation data
}

} // namespace orv::rc
