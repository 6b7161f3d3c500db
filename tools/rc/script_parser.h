// Turns the preprocessed tokens of a resource script into compiled resources.
//
// One statement per resource: "name DIALOG ...", "name MENU ...", "name ACCELERATORS ...",
// "name BITMAP|ICON|CURSOR "file.png"", "name TYPE "file"" for raw data, and STRINGTABLE blocks
// (which may appear many times and are merged). Keywords are case-insensitive; BEGIN/END and
// braces are interchangeable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "expr.h"
#include "model.h"

namespace orv::rc {

class ScriptParser {
  public:
    ScriptParser(const std::vector<Token>& tokens, std::filesystem::path script,
                 std::vector<std::filesystem::path> include_dirs);

    std::vector<CompiledResource> parse();

    // Picture and data files the script named, for the build's dependency list.
    const std::vector<std::filesystem::path>& files_read() const { return files_read_; }

  private:
    // A field that holds either text or an ordinal (dialog captions, control texts, class and menu names).
    struct TextOrOrdinal {
        bool is_ordinal = false;
        std::uint16_t ordinal = 0;
        std::string text;
    };

    void statement();
    ResourceKey parse_name();
    void skip_memory_options();
    void expect_begin(std::string_view what);
    bool accept_end();
    void add(ResourceKey type, ResourceKey name, std::vector<std::uint8_t> data, const SourcePos& at);

    // Numbers with the range checks of the fields they go into.
    std::int64_t number();
    std::int16_t coordinate(std::string_view what);
    std::uint16_t word_value(std::string_view what);
    std::uint32_t dword_value(std::string_view what);
    // A style: operands joined by '|', where "NOT x" clears the bits of x from what came before.
    std::uint32_t style(std::uint32_t base);
    // A string, a number, or (where a resource is named: icons, classes, menus) a bare name.
    TextOrOrdinal text_or_ordinal(std::string_view what, bool bare_name_allowed = true);
    std::string string_literal(std::string_view what);
    static void write_text_or_ordinal(ByteWriter& w, const TextOrOrdinal& v);

    void string_table();
    void accelerators(ResourceKey name, const SourcePos& at);
    void menu(ResourceKey name, const SourcePos& at);
    void menu_items(ByteWriter& w, int depth);
    void dialog(ResourceKey name, const SourcePos& at);
    void dialog_control(ByteWriter& w);
    void picture(ResourceKey name, std::uint16_t type, const SourcePos& at);
    void raw_file(ResourceKey name, ResourceKey type, const SourcePos& at);
    std::filesystem::path find_file(const std::string& file, const SourcePos& at);

    void emit_string_blocks();

    TokenStream in_;
    std::filesystem::path script_;
    std::vector<std::filesystem::path> include_dirs_;
    std::vector<std::filesystem::path> files_read_;
    std::vector<CompiledResource> out_;
    std::map<std::uint16_t, std::pair<std::string, SourcePos>> strings_;
};

} // namespace orv::rc
