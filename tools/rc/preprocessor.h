// The preprocessor of resource scripts: #include, #define (object-like), #undef, the conditional
// directives and #pragma once.
//
// As on the target, a header included from a script (a file ending in .h, .hh, .hpp, .hxx or .c)
// contributes only its directives: its C or C++ declarations are skipped, so one header of ids
// serves both the program and its script. <windows.h> is accepted and ignored when no such file is
// on the include path: the compiler knows the style, id and key names itself.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lexer.h"

namespace orv::rc {

struct Macro {
    std::vector<Token> body;
    bool function_like = false;
    SourcePos defined_at;
};

class Preprocessor {
  public:
    explicit Preprocessor(std::vector<std::filesystem::path> include_dirs);

    // Predefines NAME as "value" (or 1), as -D does.
    void define(const std::string& name, const std::string& value);

    // The script's tokens after directives and macro expansion, without line ends.
    std::vector<Token> run(const std::filesystem::path& script);

    // Every file read, the script first: the build re-runs the compiler when one changes.
    const std::vector<std::filesystem::path>& files_read() const { return files_read_; }

  private:
    struct Condition {
        bool active; // lines in this branch are used
        bool taken;  // some branch of this #if has been used
        bool parent_active;
        bool seen_else;
        SourcePos opened_at;
    };

    void process_file(const std::filesystem::path& path, const SourcePos* included_from, int depth);
    void directive(const std::vector<Token>& line, const std::filesystem::path& current, int depth);
    void include(const std::vector<Token>& line, const std::filesystem::path& current, int depth);
    void define_from(const std::vector<Token>& line);
    bool evaluate_condition(const std::vector<Token>& line, std::size_t start);
    void expand(const Token& t, std::vector<Token>& out, std::vector<std::string>& expanding,
                const SourcePos& use);
    bool active() const { return conditions_.empty() || conditions_.back().active; }

    std::vector<std::filesystem::path> include_dirs_;
    std::map<std::string, Macro> macros_;
    std::vector<Condition> conditions_;
    std::size_t file_conditions_ = 0; // conditions opened by the files that include the current one
    std::set<std::filesystem::path> once_;
    std::vector<std::filesystem::path> files_read_;
    std::vector<Token> out_;
};

} // namespace orv::rc
