/*
 * Reads the preprocessed tokens one statement at a time. parse() loops over statement(), which
 * reads a resource name and then passes control, by the type word, to a method that parses the
 * body, encodes the bytes with a ByteWriter and hands them to add(), which refuses a second
 * resource of the same type and name. STRINGTABLE statements only collect into strings_ keyed by
 * id, so emit_string_blocks() must run after every statement has been read. Picture and raw data
 * statements locate their files through find_file, which records each file found in files_read_.
 * Numbers are evaluated with builtin as the name lookup and range-checked before they are
 * narrowed.
 */
#include "script_parser.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "constants.h"
#include "core/resource_format.h"
#include "picture.h"

namespace orv::rc {

namespace fs = std::filesystem;
namespace fmt = orv::core::resfmt;

// Upper-cases byte by byte through unsigned char, so toupper always gets a valid argument; "about"
// and "About" both become ABOUT and so name the same resource.
ResourceKey ResourceKey::named(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return ResourceKey{true, 0, std::move(s)};
}

namespace {

// Name lookup handed to evaluate; an identifier that builtin_constant knows counts as a number,
// never as a resource name.
std::optional<std::int64_t> builtin(const Token& t) {
    return builtin_constant(t.text);
}

// Used only in error messages; an ordinal not listed prints as "type N", for example "type 240".
std::string type_label(const ResourceKey& type) {
    if (type.is_name) return type.name;
    switch (type.ordinal) {
        case fmt::kTypeCursor: return "CURSOR";
        case fmt::kTypeBitmap: return "BITMAP";
        case fmt::kTypeIcon: return "ICON";
        case fmt::kTypeMenu: return "MENU";
        case fmt::kTypeDialog: return "DIALOG";
        case fmt::kTypeAccelerator: return "ACCELERATORS";
        case fmt::kTypeRcData: return "RCDATA";
        default: return "type " + std::to_string(type.ordinal);
    }
}

// Memory options are read and dropped. Matching is case-insensitive, and a token that is not an
// identifier never matches.
bool is_memory_option(const Token& t) {
    static constexpr std::string_view options[] = {
        "PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED"};
    if (!t.is_identifier()) return false;
    for (auto o : options)
        if (keyword_equal(t.text, o)) return true;
    return false;
}

} // namespace

ScriptParser::ScriptParser(const std::vector<Token>& tokens, fs::path script,
                           std::vector<fs::path> include_dirs)
    : in_(tokens, SourcePos{std::make_shared<const std::string>(script.lexically_normal().string()), 1}),
      script_(std::move(script)), include_dirs_(std::move(include_dirs)) {}

// Strings are emitted only after all statements, so any number of STRINGTABLE statements merge
// into the same blocks.
std::vector<CompiledResource> ScriptParser::parse() {
    while (!in_.at_end())
        statement();
    emit_string_blocks();
    return std::move(out_);
}

void ScriptParser::statement() {
    // Taken before the name is read, so duplicate and other errors point at the start of the
    // statement.
    SourcePos at = in_.where();
    if (in_.accept_keyword("STRINGTABLE")) {
        string_table();
        return;
    }
    ResourceKey name = parse_name();
    // Gives a clear message when the script ends right after a name.
    if (in_.at_end()) in_.error("expected a resource type after '" + name.describe() + "'");
    const Token& type = in_.next();
    if (type.is_identifier()) {
        const std::string& k = type.text;
        if (keyword_equal(k, "DIALOG")) return dialog(std::move(name), at);
        if (keyword_equal(k, "MENU")) return menu(std::move(name), at);
        if (keyword_equal(k, "ACCELERATORS")) return accelerators(std::move(name), at);
        if (keyword_equal(k, "BITMAP")) return picture(std::move(name), fmt::kTypeBitmap, at);
        if (keyword_equal(k, "ICON")) return picture(std::move(name), fmt::kTypeIcon, at);
        if (keyword_equal(k, "CURSOR")) return picture(std::move(name), fmt::kTypeCursor, at);
        if (keyword_equal(k, "RCDATA"))
            return raw_file(std::move(name), ResourceKey::number(fmt::kTypeRcData), at);
        // STRINGTABLE is valid only as a statement's first word, handled above, so "name
        // STRINGTABLE" lands here and is rejected.
        static constexpr std::string_view unsupported[] = {
            "DIALOGEX", "MENUEX", "VERSIONINFO", "FONT", "MESSAGETABLE", "STRINGTABLE", "TEXTINCLUDE"};
        for (auto u : unsupported)
            if (keyword_equal(k, u))
                throw CompileError(type.pos, std::string(u) + " resources are not supported");
        // Any other name is a type of the program's own, whose data comes from a file.
        skip_memory_options();
        // A type of the program's own is accepted only when a quoted file name follows the memory
        // options.
        if (!in_.peek() || in_.peek()->kind != TokenKind::String)
            throw CompileError(type.pos, "unknown resource type '" + k +
                                             "' (a type of the program's own takes a quoted file name)");
        // The type name is upper-cased like a resource name, so "myData" and "MYDATA" are one
        // type.
        return raw_file(std::move(name), ResourceKey::named(k), at);
    }
    if (type.kind == TokenKind::Number) {
        // Numeric types run from 1 to 65535; 0 is rejected here, although a numeric name may be 0.
        if (type.value < 1 || type.value > 0xFFFF) throw CompileError(type.pos, "resource type out of range");
        return raw_file(std::move(name), ResourceKey::number(static_cast<std::uint16_t>(type.value)), at);
    }
    throw CompileError(type.pos, "expected a resource type, found '" + type.text + "'");
}

ResourceKey ScriptParser::parse_name() {
    // Called only while tokens remain, since parse checks at_end first.
    const Token* t = in_.peek();
    if (t->kind == TokenKind::String) {
        in_.next();
        if (t->text.empty()) throw CompileError(t->pos, "a resource name cannot be empty");
        return ResourceKey::named(t->text);
    }
    // A bare identifier is a name unless it is a builtin constant; builtins and any other
    // expression fall through to number(), so "ID+1" gives an ordinal.
    if (t->is_identifier() && !builtin(*t)) {
        in_.next();
        return ResourceKey::named(t->text);
    }
    SourcePos at = in_.where();
    std::int64_t v = number();
    // A resource id must fit 16 bits; for example 70000 is reported with its value.
    if (v < 0 || v > 0xFFFF)
        throw CompileError(at, "resource id " + std::to_string(v) + " out of range 0 to 65535");
    return ResourceKey::number(static_cast<std::uint16_t>(v));
}

void ScriptParser::skip_memory_options() {
    while (in_.peek() && is_memory_option(*in_.peek()))
        in_.next();
}

void ScriptParser::expect_begin(std::string_view what) {
    // BEGIN and "{" are interchangeable; `what` completes the message, as in "expected BEGIN to
    // open the string table".
    if (in_.accept_keyword("BEGIN") || in_.accept_punct("{")) return;
    in_.error("expected BEGIN " + std::string(what));
}

bool ScriptParser::accept_end() {
    return in_.accept_keyword("END") || in_.accept_punct("}");
}

void ScriptParser::add(ResourceKey type, ResourceKey name, std::vector<std::uint8_t> data,
                       const SourcePos& at) {
    // Linear scan over every resource so far. Type and name must both match, so one name may be
    // reused for different types.
    for (const auto& r : out_) {
        if (r.type == type && r.name == name)
            throw CompileError(at, "duplicate " + type_label(type) + " resource " + name.describe() +
                                       " (first defined at " + r.defined_at.to_string() + ")");
    }
    out_.push_back(CompiledResource{std::move(type), std::move(name), std::move(data), at});
}

std::int64_t ScriptParser::number() {
    return evaluate(in_, builtin);
}

std::int16_t ScriptParser::coordinate(std::string_view what) {
    SourcePos at = in_.where();
    std::int64_t v = number();
    // Signed 16-bit range, for positions and sizes.
    if (v < -32768 || v > 32767)
        throw CompileError(at, std::string(what) + " " + std::to_string(v) + " out of range");
    return static_cast<std::int16_t>(v);
}

std::uint16_t ScriptParser::word_value(std::string_view what) {
    SourcePos at = in_.where();
    std::int64_t v = number();
    // Accepts -32768 to 65535 so negative values keep their two's-complement bits: -1 becomes
    // 0xFFFF.
    if (v < -32768 || v > 0xFFFF)
        throw CompileError(at, std::string(what) + " " + std::to_string(v) + " out of range");
    return static_cast<std::uint16_t>(v);
}

std::uint32_t ScriptParser::dword_value(std::string_view what) {
    SourcePos at = in_.where();
    std::int64_t v = number();
    // Same idea at 32 bits: -1 becomes 0xFFFFFFFF.
    if (v < INT32_MIN || v > UINT32_MAX) throw CompileError(at, std::string(what) + " out of range");
    return static_cast<std::uint32_t>(v);
}

std::uint32_t ScriptParser::style(std::uint32_t base) {
    std::uint32_t value = base;
    do {
        bool clear = in_.accept_keyword("NOT");
        // Each operand is a single operand, not a whole expression, because '|' is taken here as
        // the joiner. With base 0x10, "NOT 0x10 | 0x4" gives 0x10 & ~0x10 = 0, then 0 | 0x4 = 4.
        std::uint32_t operand = static_cast<std::uint32_t>(evaluate_operand(in_, builtin));
        value = clear ? (value & ~operand) : (value | operand);
    } while (in_.accept_punct("|"));
    return value;
}

ScriptParser::TextOrOrdinal ScriptParser::text_or_ordinal(std::string_view what, bool bare_name_allowed) {
    const Token* t = in_.peek();
    if (!t) in_.error("expected " + std::string(what));
    if (t->kind == TokenKind::String) return TextOrOrdinal{false, 0, string_literal(what)};
    // A string gives text, a bare non-builtin name gives the upper-cased name as text, and
    // anything else is a 16-bit ordinal.
    if (bare_name_allowed && t->is_identifier() && !builtin(*t)) {
        // A bare name (ICON ICNSETUP, ...) names a resource; names are kept in upper case.
        in_.next();
        return TextOrOrdinal{false, 0, ResourceKey::named(t->text).name};
    }
    return TextOrOrdinal{true, word_value(what), {}};
}

std::string ScriptParser::string_literal(std::string_view what) {
    const Token* t = in_.peek();
    if (!t || t->kind != TokenKind::String) in_.error("expected a string for " + std::string(what));
    // Text holding a zero character is rejected before the token is consumed, so the error points
    // at the string.
    if (t->text.find('\0') != std::string::npos)
        in_.error("a " + std::string(what) + " cannot hold a zero character");
    in_.next();
    return t->text;
}

void ScriptParser::write_text_or_ordinal(ByteWriter& w, const TextOrOrdinal& v) {
    if (v.is_ordinal) {
        // An ordinal is written as the marker byte followed by its 16-bit value.
        w.u8(fmt::kOrdinalMarker);
        w.u16(v.ordinal);
    } else {
        w.cstring(v.text);
    }
}

void ScriptParser::string_table() {
    skip_memory_options();
    expect_begin("to open the string table");
    while (!accept_end()) {
        SourcePos at = in_.where();
        std::uint16_t id = word_value("string id");
        // The comma between id and text is optional.
        in_.accept_punct(",");
        const Token* t = in_.peek();
        if (!t || t->kind != TokenKind::String)
            in_.error("expected the text of string " + std::to_string(id));
        in_.next();
        // Capped at 65535 bytes because each string's length is stored as 16 bits in its block.
        if (t->text.size() > 0xFFFF) throw CompileError(at, "string " + std::to_string(id) + " is too long");
        // Ids are unique across all string tables of the script; a repeat reports where the first
        // one was.
        auto [it, fresh] = strings_.emplace(id, std::make_pair(t->text, at));
        if (!fresh)
            throw CompileError(at, "duplicate string id " + std::to_string(id) + " (first defined at " +
                                       it->second.second.to_string() + ")");
    }
}

void ScriptParser::emit_string_blocks() {
    // Strings are grouped by id / 16; each block becomes one resource numbered id / 16 + 1.
    auto it = strings_.begin();
    while (it != strings_.end()) {
        // Taken from the lowest id not yet written. With 16 per block, ids 17 and 20 give block 1
        // and resource 2; slots for ids 16 to 31 are written in order, slot 1 holding the length
        // and bytes of string 17, slot 4 those of 20, and every other slot a zero length.
        int block = it->first / fmt::kStringsPerBlock;
        // The block is reported at the position of its lowest string.
        SourcePos at = it->second.second;
        ByteWriter w;
        for (int i = 0; i < fmt::kStringsPerBlock; ++i) {
            auto s = strings_.find(static_cast<std::uint16_t>(block * fmt::kStringsPerBlock + i));
            if (s == strings_.end()) {
                w.u16(0);
                continue;
            }
            w.u16(static_cast<std::uint16_t>(s->second.first.size()));
            w.raw(s->second.first.data(), s->second.first.size());
        }
        add(ResourceKey::number(fmt::kTypeString), ResourceKey::number(static_cast<std::uint16_t>(block + 1)),
            w.take(), at);
        // Skips every id already placed in this block.
        while (it != strings_.end() && it->first / fmt::kStringsPerBlock == block)
            ++it;
    }
}

void ScriptParser::accelerators(ResourceKey name, const SourcePos& at) {
    skip_memory_options();
    expect_begin("to open the accelerator table");
    struct Entry {
        std::uint8_t flags;
        std::uint16_t key, cmd;
    };
    std::vector<Entry> entries;
    while (!accept_end()) {
        SourcePos line = in_.where();
        const Token* event = in_.peek();
        std::string text;
        // The key is either a quoted character or a number; a quoted key is resolved only after
        // the options are known.
        bool is_text = event && event->kind == TokenKind::String;
        std::uint16_t key = 0;
        if (is_text) {
            text = event->text;
            in_.next();
        } else {
            key = word_value("accelerator key");
        }
        in_.expect_punct(",", "after the accelerator key");
        std::uint16_t cmd = word_value("accelerator command id");
        bool ascii = false;
        std::uint8_t flags = 0;
        // Options may be separated by commas or only by blanks. The END test keeps the table's
        // closing keyword from being read as an option, and builtins are left alone. After a comma
        // the next token must be an identifier.
        while (in_.accept_punct(",") || (in_.peek() && in_.peek()->is_identifier() && !builtin(*in_.peek()) &&
                                         !in_.peek_keyword("END"))) {
            const Token& opt = in_.next();
            if (!opt.is_identifier()) throw CompileError(opt.pos, "expected an accelerator option");
            if (keyword_equal(opt.text, "ASCII"))
                ascii = true;
            else if (keyword_equal(opt.text, "VIRTKEY"))
                flags |= fmt::kAccelVirtKey;
            else if (keyword_equal(opt.text, "NOINVERT"))
                flags |= fmt::kAccelNoInvert;
            else if (keyword_equal(opt.text, "ALT"))
                flags |= fmt::kAccelAlt;
            else if (keyword_equal(opt.text, "SHIFT"))
                flags |= fmt::kAccelShift;
            else if (keyword_equal(opt.text, "CONTROL"))
                flags |= fmt::kAccelControl;
            else
                throw CompileError(opt.pos, "unknown accelerator option '" + opt.text + "'");
        }
        bool virtkey = flags & fmt::kAccelVirtKey;
        // ASCII and VIRTKEY are exclusive; SHIFT and CONTROL need VIRTKEY, while ALT is allowed
        // without it.
        if (ascii && virtkey) throw CompileError(line, "an accelerator is either ASCII or VIRTKEY");
        if (!virtkey && (flags & (fmt::kAccelShift | fmt::kAccelControl)))
            throw CompileError(line, "SHIFT and CONTROL need VIRTKEY; use \"^X\" for a control character");
        if (is_text) {
            if (text.size() == 2 && text[0] == '^' && std::isalpha(static_cast<unsigned char>(text[1]))) {
                if (virtkey) throw CompileError(line, "\"^X\" keys cannot be VIRTKEY");
                // "^c" becomes a control code: toupper('c') - 'A' + 1 = 3.
                key = static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(text[1])) - 'A' + 1);
            } else if (text.size() == 1) {
                unsigned char c = static_cast<unsigned char>(text[0]);
                // A virtual key of a letter is its upper-case code.
                key = virtkey ? static_cast<std::uint16_t>(std::toupper(c)) : c;
            } else {
                throw CompileError(line, "an accelerator key is one character or ^ and a letter, not \"" +
                                             text + "\"");
            }
        }
        entries.push_back({flags, key, cmd});
    }
    ByteWriter w;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The last entry carries kAccelEnd as well to mark the end of the table; an empty table
        // writes no bytes.
        w.u8(static_cast<std::uint8_t>(entries[i].flags | (i + 1 == entries.size() ? fmt::kAccelEnd : 0)));
        w.u16(entries[i].key);
        w.u16(entries[i].cmd);
    }
    add(ResourceKey::number(fmt::kTypeAccelerator), std::move(name), w.take(), at);
}

fs::path ScriptParser::find_file(const std::string& file, const SourcePos& at) {
    std::vector<fs::path> candidates;
    fs::path given(file);
    // An absolute name is used as it stands; a relative one is tried beside the script and then in
    // each include directory in order. The first regular file wins and is recorded. The error_code
    // form makes a path that cannot be examined count as not found instead of throwing.
    if (given.is_absolute()) {
        candidates.push_back(given);
    } else {
        candidates.push_back(script_.parent_path() / given);
        for (const auto& d : include_dirs_)
            candidates.push_back(d / given);
    }
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(c, ec)) {
            files_read_.push_back(c);
            return c;
        }
    }
    throw CompileError(at, "cannot find file '" + file + "'");
}

void ScriptParser::picture(ResourceKey name, std::uint16_t type, const SourcePos& at) {
    skip_memory_options();
    SourcePos file_at = in_.where();
    std::string file = string_literal("the picture file name");
    fs::path path = find_file(file, file_at);
    std::vector<std::uint8_t> data;
    try {
        // The PNG is converted by type; any PictureError, including a bad hotspot file, becomes a
        // CompileError at the file name's position, quoting the name as written.
        PngPicture png = load_png(path);
        if (type == fmt::kTypeBitmap) {
            data = bitmap_resource(png);
        } else if (type == fmt::kTypeIcon) {
            data = icon_resource(png);
        } else {
            // A cursor's hot spot: a "name.png.hotspot" file beside the picture wins over the
            // picture's own "hotspot" text chunk; without either it is the top left corner.
            auto hot = png.hotspot.value_or(std::make_pair(0, 0));
            // "arrow.png" gives "arrow.png.hotspot". It is recorded in files_read_ so the build
            // reruns when it changes.
            fs::path sidecar = path;
            sidecar += ".hotspot";
            std::error_code ec;
            if (fs::is_regular_file(sidecar, ec)) {
                files_read_.push_back(sidecar);
                std::ifstream f(sidecar);
                std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
                auto parsed = parse_hotspot(text);
                if (!parsed)
                    throw PictureError("'" + sidecar.filename().string() + "' does not hold \"x,y\"");
                hot = *parsed;
            }
            data = cursor_resource(png, hot.first, hot.second);
        }
    } catch (const PictureError& e) {
        throw CompileError(file_at, "'" + file + "': " + e.what());
    }
    add(ResourceKey::number(type), std::move(name), std::move(data), at);
}

void ScriptParser::raw_file(ResourceKey name, ResourceKey type, const SourcePos& at) {
    skip_memory_options();
    // Data must come from a file; an inline BEGIN or "{" block is rejected before the name is
    // read.
    if (in_.peek_keyword("BEGIN") || (in_.peek() && in_.peek()->is_punct("{")))
        in_.error("inline data blocks are not supported; name a file");
    SourcePos file_at = in_.where();
    std::string file = string_literal("the file name");
    fs::path path = find_file(file, file_at);
    std::ifstream f(path, std::ios::binary);
    // The file is copied byte for byte; bad() reports a failed read.
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) throw CompileError(file_at, "cannot read '" + file + "'");
    add(std::move(type), std::move(name), std::move(data), at);
}

} // namespace orv::rc
