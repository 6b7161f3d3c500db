/*
 * Runs a C-style preprocessor over a script and the files it includes, producing one flat token
 * stream for the script parser. run clears out_ and calls process_file, which tokenizes a file and
 * gathers its tokens into logical lines at Newline tokens. Lines starting with '#' go to
 * directive; other lines are macro-expanded into out_ while the current conditional branch is
 * active. State shared across files: the macros_ map, the conditions_ stack of #if frames,
 * file_conditions_ marking where the current file's frames begin, the once_ set, and files_read_.
 * Files with a header extension contribute macros and conditions but never tokens.
 */
#include "preprocessor.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "constants.h"
#include "expr.h"

namespace orv::rc {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxIncludeDepth = 32;

// The test ignores case, so "Res.H" counts. ".c" files are treated as headers as well.
bool is_header(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".h" || ext == ".hh" || ext == ".hpp" || ext == ".hxx" || ext == ".c";
}

bool read_file(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    // A read error sets badbit, which turns into a false result.
    return !in.bad();
}

bool is_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace

Preprocessor::Preprocessor(std::vector<fs::path> include_dirs) : include_dirs_(std::move(include_dirs)) {
    // Predefined so that scripts and shared headers can test for the resource compiler with
    // #ifdef.
    define("RC_INVOKED", "1");
    define("ORVRC", "1");
}

void Preprocessor::define(const std::string& name, const std::string& value) {
    auto file = std::make_shared<const std::string>("<command line>");
    Macro m;
    // An empty value defines the name as 1. Newline tokens are dropped because a macro body is a
    // single line.
    m.body = tokenize(value.empty() ? "1" : value, file);
    std::erase_if(m.body, [](const Token& t) { return t.kind == TokenKind::Newline; });
    m.defined_at = SourcePos{file, 0};
    macros_[name] = std::move(m);
}

std::vector<Token> Preprocessor::run(const fs::path& script) {
    out_.clear();
    process_file(script, nullptr, 0);
    return std::move(out_);
}

void Preprocessor::process_file(const fs::path& path, const SourcePos* included_from, int depth) {
    auto name = std::make_shared<const std::string>(path.lexically_normal().string());
    std::string text;
    if (!read_file(path, text)) {
        if (included_from) throw CompileError(*included_from, "cannot read '" + *name + "'");
        throw CompileError(SourcePos{name, 0}, "cannot read the script");
    }
    std::error_code ec;
    // Different spellings of one file canonicalize alike, so once_ recognizes them; if that fails,
    // the given path is used.
    fs::path canonical = fs::weakly_canonical(path, ec);
    if (ec) canonical = path;
    if (once_.count(canonical)) return;
    files_read_.push_back(path);

    const bool header_only = is_header(path);
    // Frames below this index belong to the including files.
    const std::size_t base_conditions = conditions_.size();
    std::vector<Token> tokens = tokenize(text, name, header_only);
    std::vector<Token> line;
    auto flush = [&] {
        if (line.empty()) return;
        if (line[0].is_punct("#")) {
            // During a directive, file_conditions_ marks this file's first frame, so #else and
            // #endif cannot reach an includer's #if. It is saved and restored because #include
            // recurses into process_file.
            std::size_t saved = file_conditions_;
            file_conditions_ = base_conditions;
            directive(line, path, depth);
            file_conditions_ = saved;
        } else if (active() && !header_only) {
            std::vector<std::string> expanding;
            for (const Token& t : line)
                expand(t, out_, expanding, t.pos);
        }
        line.clear();
    };
    for (Token& t : tokens) {
        if (t.kind == TokenKind::Newline)
            flush();
        else
            line.push_back(std::move(t));
    }
    flush();
    // An #if left open at the end of this file is reported at its own position.
    if (conditions_.size() > base_conditions)
        throw CompileError(conditions_.back().opened_at, "#if without #endif");
}

void Preprocessor::directive(const std::vector<Token>& line, const fs::path& current, int depth) {
    if (line.size() == 1) return; // a lone '#' does nothing
    const Token& name = line[1];
    const std::string& d = name.text;
    if (!name.is_identifier()) {
        // In a skipped branch a malformed directive is ignored, as in C.
        if (!active()) return;
        throw CompileError(name.pos, "bad directive");
    }
    bool parent = active();
    if (d == "if" || d == "ifdef" || d == "ifndef") {
        bool value = false;
        if (parent) {
            if (d == "if") {
                value = evaluate_condition(line, 2);
            } else {
                if (line.size() != 3 || !line[2].is_identifier())
                    throw CompileError(name.pos, "#" + d + " needs one name");
                value = macros_.count(line[2].text) != 0;
                if (d == "ifndef") value = !value;
            }
        }
        // A frame is pushed even under an inactive parent, so nested #endif lines still match. Its
        // condition is then not evaluated, value stays false, and parent_active false keeps every
        // later branch off.
        conditions_.push_back({parent && value, value, parent, false, name.pos});
        return;
    }
    if (d == "elif" || d == "else" || d == "endif") {
        // Only frames opened by this file may be closed or switched here.
        if (conditions_.size() <= file_conditions_) throw CompileError(name.pos, "#" + d + " without #if");
        Condition& c = conditions_.back();
        if (d == "endif") {
            conditions_.pop_back();
            return;
        }
        if (c.seen_else) throw CompileError(name.pos, "#" + d + " after #else");
        if (d == "else") {
            c.seen_else = true;
            // #else turns on only when the parent is active and no earlier branch was taken: after
            // "#if 1", the #else branch is off.
            c.active = c.parent_active && !c.taken;
            c.taken = true;
        } else {
            // && stops early: once a branch is taken, later #elif expressions are not evaluated,
            // so errors in them go unreported.
            bool value = c.parent_active && !c.taken && evaluate_condition(line, 2);
            c.active = value;
            c.taken = c.taken || value;
        }
        return;
    }
    // From here on, directives take effect only in active branches.
    if (!parent) return; // other directives in a skipped branch are not looked at
    if (d == "include") {
        include(line, current, depth);
    } else if (d == "define") {
        define_from(line);
    } else if (d == "undef") {
        if (line.size() != 3 || !line[2].is_identifier())
            throw CompileError(name.pos, "#undef needs one name");
        macros_.erase(line[2].text);
    } else if (d == "pragma") {
        if (line.size() >= 3 && line[2].is_identifier() && line[2].text == "once") {
            std::error_code ec;
            fs::path canonical = fs::weakly_canonical(current, ec);
            // This marks the current file. process_file checks once_ only on entry, so the current
            // pass runs to its end.
            once_.insert(ec ? current : canonical);
        }
        // other pragmas are for other compilers
    } else if (d == "error") {
        std::string text;
        for (std::size_t i = 2; i < line.size(); ++i) {
            // Rebuilds the message from the tokens, with one space where whitespace stood. Strings
            // get their quotes back around the decoded text.
            if (i > 2 && line[i].space_before) text += ' ';
            text += line[i].kind == TokenKind::String ? "\"" + line[i].text + "\"" : line[i].text;
        }
        throw CompileError(name.pos, "#error " + text);
    } else {
        throw CompileError(name.pos, "unknown directive #" + d);
    }
}

void Preprocessor::include(const std::vector<Token>& line, const fs::path& current, int depth) {
    const SourcePos& at = line[1].pos;
    if (line.size() < 3) throw CompileError(at, "#include needs a file name");
    std::string file;
    bool quoted = false;
    // The quoted form must be the only token after "include". The angle form joins the texts of
    // the tokens between < and > with no spaces, and needs at least one such token.
    if (line[2].kind == TokenKind::String && line.size() == 3) {
        file = line[2].text;
        quoted = true;
    } else if (line[2].is_punct("<") && line.back().is_punct(">") && line.size() > 4) {
        for (std::size_t i = 3; i + 1 < line.size(); ++i)
            file += line[i].text;
    } else {
        throw CompileError(at, "#include needs \"file\" or <file>");
    }
    if (depth + 1 > kMaxIncludeDepth) throw CompileError(at, "#include nested too deeply");

    std::vector<fs::path> candidates;
    // A quoted name is first looked for beside the including file, then in each -I directory in
    // order. An angle name searches only the -I directories.
    if (quoted) candidates.push_back(current.parent_path() / file);
    for (const auto& dir : include_dirs_)
        candidates.push_back(dir / file);
    for (const auto& c : candidates) {
        if (is_file(c)) {
            process_file(c, &at, depth + 1);
            return;
        }
    }
    // A windows.h that cannot be found, compared case-insensitively by file name, is skipped
    // without error.
    if (keyword_equal(fs::path(file).filename().string(), "windows.h")) return;
    throw CompileError(at, "cannot find include file '" + file + "'");
}

void Preprocessor::define_from(const std::vector<Token>& line) {
    if (line.size() < 3 || !line[2].is_identifier()) throw CompileError(line[1].pos, "#define needs a name");
    Macro m;
    m.defined_at = line[2].pos;
    std::size_t body = 3;
    // The macro is function-like only when '(' touches the name: "#define F(x) x" is
    // function-like, while "#define F (x)" is object-like with the body "(x)".
    if (line.size() > 3 && line[3].is_punct("(") && !line[3].space_before) {
        // Function-like macros are remembered so that a script that uses one gets a clear error;
        // headers may define them for the program's own use.
        m.function_like = true;
        // Skips the parameter list; the ++body after the loop steps past the ')'.
        while (body < line.size() && !line[body].is_punct(")"))
            ++body;
        ++body;
    }
    for (std::size_t i = body; i < line.size(); ++i)
        m.body.push_back(line[i]);
    // A redefinition silently replaces the earlier macro.
    macros_[line[2].text] = std::move(m);
}

bool Preprocessor::evaluate_condition(const std::vector<Token>& line, std::size_t start) {
    const SourcePos& at = line[1].pos;
    std::vector<Token> resolved;
    for (std::size_t i = start; i < line.size(); ++i) {
        const Token& t = line[i];
        // defined is resolved before expansion, so its operand is not replaced. Both "defined X"
        // and "defined(X)" become the number 1 or 0.
        if (t.is_identifier() && t.text == "defined") {
            bool paren = i + 1 < line.size() && line[i + 1].is_punct("(");
            std::size_t n = i + (paren ? 2 : 1);
            if (n >= line.size() || !line[n].is_identifier())
                throw CompileError(t.pos, "defined needs a name");
            if (paren && (n + 1 >= line.size() || !line[n + 1].is_punct(")")))
                throw CompileError(t.pos, "defined( needs a closing parenthesis");
            Token v = t;
            v.kind = TokenKind::Number;
            v.value = macros_.count(line[n].text) ? 1 : 0;
            v.text = std::to_string(v.value);
            resolved.push_back(v);
            // Moves past the name, and past the ')' when there was one.
            i = n + (paren ? 1 : 0);
            continue;
        }
        std::vector<std::string> expanding;
        expand(t, resolved, expanding, t.pos);
    }
    if (resolved.empty()) throw CompileError(at, "#" + line[1].text + " needs an expression");
    TokenStream in(resolved, at);
    // As in C, a name that is no macro counts as 0 here; the compiler's own names keep their values.
    std::int64_t v = evaluate(
        in, [](const Token& t) { return std::optional<std::int64_t>(builtin_constant(t.text).value_or(0)); });
    // Tokens left over after a full expression are an error: "#if 1 2" fails at '2'.
    if (!in.at_end())
        throw CompileError(in.where(), "unexpected '" + in.peek()->text + "' in #" + line[1].text);
    return v != 0;
}

void Preprocessor::expand(const Token& t, std::vector<Token>& out, std::vector<std::string>& expanding,
                          const SourcePos& use) {
    if (t.is_identifier()) {
        auto it = macros_.find(t.text);
        // A macro already being expanded is left as it is, so with "#define A A + 1" the name A
        // yields the tokens A + 1 and stops there.
        if (it != macros_.end() && std::find(expanding.begin(), expanding.end(), t.text) == expanding.end()) {
            if (it->second.function_like)
                throw CompileError(use, "function-like macro '" + t.text +
                                            "' is not supported in resource scripts");
            expanding.push_back(t.text);
            bool first = true;
            for (const Token& b : it->second.body) {
                Token copy = b;
                copy.pos = use; // errors point at the line that used the macro
                // The first body token takes over the spacing of the name it replaces, so rebuilt
                // #error text keeps its gaps.
                if (first) copy.space_before = t.space_before;
                first = false;
                expand(copy, out, expanding, use);
            }
            expanding.pop_back();
            return;
        }
    }
    // Every token written out carries the position passed in as use. For a token read straight
    // from a line that is its own position; inside a macro it is the using line.
    Token copy = t;
    copy.pos = use;
    out.push_back(std::move(copy));
}

} // namespace orv::rc
