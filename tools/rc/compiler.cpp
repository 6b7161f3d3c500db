/*
 * Turns a resource script into a blob and checks a blob against the runtime's readers. compile
 * runs the preprocessor over the script with the caller's defines and hands its tokens to the
 * script parser. It then lays the parsed resources out with layout_blob and gathers every file
 * either stage read as dependencies. verify_blob parses the directory, then checks each entry of a
 * listed standard type with its matching reader, and reports the first one that fails.
 */
#include "compiler.h"

#include "core/resource_accel.h"
#include "core/resource_dialog.h"
#include "core/resource_directory.h"
#include "core/resource_format.h"
#include "core/resource_menu.h"
#include "core/resource_picture.h"
#include "core/resource_strings.h"
#include "preprocessor.h"
#include "script_parser.h"

namespace orv::rc {

namespace fmt = orv::core::resfmt;

CompileResult compile(const CompileOptions& options) {
    Preprocessor pre(options.include_dirs);
    // Defines are given before the preprocessor runs, so the script sees them from its first line.
    for (const auto& [name, value] : options.defines)
        pre.define(name, value);
    std::vector<Token> tokens = pre.run(options.script);

    ScriptParser parser(tokens, options.script, options.include_dirs);
    CompileResult result;
    result.resources = parser.parse();
    result.blob = layout_blob(result.resources);
    // Dependencies list the files the preprocessor read, followed by those the parser read.
    result.dependencies = pre.files_read();
    result.dependencies.insert(result.dependencies.end(), parser.files_read().begin(),
                               parser.files_read().end());
    return result;
}

std::string verify_blob(const std::vector<std::uint8_t>& blob) {
    using namespace orv::core;
    auto dir = ResourceDirectory::parse(blob);
    if (!dir) return "the directory does not read back";
    for (const auto& e : dir->entries()) {
        if (e.type_is_name) continue; // data of the program's own types is opaque
        bool ok = true;
        switch (e.type_ordinal) {
            case fmt::kTypeDialog: ok = DialogTemplate::parse(e.data).has_value(); break;
            case fmt::kTypeMenu: ok = MenuTemplate::parse(e.data).has_value(); break;
            case fmt::kTypeAccelerator: ok = AcceleratorTable::parse(e.data).has_value(); break;
            case fmt::kTypeBitmap: ok = Picture::parse(e.data, PictureKind::Bitmap).has_value(); break;
            case fmt::kTypeIcon: ok = Picture::parse(e.data, PictureKind::Icon).has_value(); break;
            case fmt::kTypeCursor: ok = Picture::parse(e.data, PictureKind::Cursor).has_value(); break;
            case fmt::kTypeString:
                // Every slot of a string block must read back. The loop stops at the first one
                // that does not.
                for (int i = 0; i < fmt::kStringsPerBlock && ok; ++i)
                    ok = string_in_block(e.data, i).has_value();
                break;
            // Other standard types are not checked.
            default: break;
        }
        if (!ok) {
            // The failing resource is named by its name, else by its ordinal, so ordinal 7 reads
            // "resource 7 of type ...".
            std::string name = e.name_is_name ? std::string(e.name) : std::to_string(e.name_ordinal);
            return "resource " + name + " of type " + std::to_string(e.type_ordinal) + " does not read back";
        }
    }
    // An empty string means every checked resource read back.
    return {};
}

} // namespace orv::rc
