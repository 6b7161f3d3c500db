// Script tokens and the line dispatcher of the automation engine.
#include "session/script_parse.h"

#include <cstdlib>
#include <istream>

#include "session/automation.h"

namespace orv::session {

bool parse_quoted(std::string_view text, std::string* out, std::size_t* used) {
    if (text.empty() || text[0] != '"') return false;
    out->clear();
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            *out += text[++i];
        } else if (c == '"') {
            *used = i + 1;
            return true;
        } else {
            *out += c;
        }
    }
    return false;
}

bool tokenize(std::string_view line, std::vector<std::string>* tokens, std::string* error) {
    tokens->clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A '#' starts a comment only where a token would begin; inside a token such as a#b it is
        // kept.
        if (c == '#') break;
        std::string token;
        // A token runs to a space outside quotes: "Orvantex"/302 is one token.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] == '"') {
                std::string s;
                std::size_t used = 0;
                if (!parse_quoted(line.substr(i), &s, &used)) {
                    *error = "unterminated string";
                    return false;
                }
                // The quoted part is kept raw, quotes and escapes included, so unquote can later
                // check that a token is exactly one string.
                token += std::string(line.substr(i, used));
                i += used;
            } else {
                token += line[i++];
            }
        }
        tokens->push_back(token);
    }
    return true;
}

namespace {

// True only when the whole token is one quoted string: "abc" passes, while "abc"x and a bare abc
// do not.
bool unquote(const std::string& token, std::string* out) {
    std::size_t used = 0;
    return parse_quoted(token, out, &used) && used == token.size();
}

// The whole token must be a base-10 number; a sign is allowed, and each caller checks its own
// range.
bool number(const std::string& token, long long* out) {
    if (token.empty()) return false;
    char* end = nullptr;
    *out = std::strtoll(token.c_str(), &end, 10);
    return *end == '\0';
}

} // namespace

// Runs one script line and returns the empty string on success or an error message; blank and
// comment-only lines succeed without doing anything. The first token picks the command, and the
// remaining tokens are checked for count, quoting and known words before the matching Automation
// method runs, whose own answer is returned.
std::string Automation::run_line(std::string_view line) {
    std::vector<std::string> t;
    std::string error;
    if (!tokenize(line, &t, &error)) return error;
    if (t.empty()) return {};
    const std::string& cmd = t[0];
    std::size_t n = t.size();
    // Both helpers return an error message, empty when the token at k exists and parses.
    auto target_at = [&](std::size_t k, Target* out) -> std::string {
        if (k >= n) return cmd + ": a target is missing";
        std::string e;
        return parse_target(t[k], out, &e) ? std::string() : e;
    };
    auto string_at = [&](std::size_t k, std::string* out) -> std::string {
        if (k >= n || !unquote(t[k], out)) return cmd + ": a quoted string is expected";
        return {};
    };
    std::string s;
    Target target;
    if (cmd == "run") {
        if (!(error = string_at(1, &s)).empty()) return error;
        return run(s);
    }
    if (cmd == "idle") {
        idle();
        return {};
    }
    if (cmd == "advance") {
        long long ms = 0;
        if (n != 2 || !number(t[1], &ms) || ms < 0) return "advance: milliseconds expected";
        return advance(static_cast<std::uint64_t>(ms));
    }
    if (cmd == "wait") {
        long long ms = 0;
        if (n != 2 || !number(t[1], &ms) || ms < 0) return "wait: milliseconds expected";
        return wait(static_cast<std::uint64_t>(ms));
    }
    if (cmd == "click" || cmd == "dblclick" || cmd == "rclick") {
        if (!(error = target_at(1, &target)).empty()) return error;
        if (n != 2) return cmd + ": unexpected text after the target";
        return cmd == "click" ? click(target) : cmd == "dblclick" ? dblclick(target) : rclick(target);
    }
    if (cmd == "item") {
        if (!(error = target_at(1, &target)).empty()) return error;
        if (!(error = string_at(2, &s)).empty()) return error;
        bool dbl = false, ctrl = false, shift = false;
        for (std::size_t k = 3; k < n; ++k) {
            if (t[k] == "double")
                dbl = true;
            else if (t[k] == "ctrl")
                ctrl = true;
            else if (t[k] == "shift")
                shift = true;
            else
                return "item: unknown word " + t[k];
        }
        return item(target, s, dbl, ctrl, shift);
    }
    // "move by DX DY" falls through to the relative form below; any other move names a target, as
    // press does.
    if (cmd == "press" || (cmd == "move" && !(n > 1 && t[1] == "by"))) {
        if (!(error = target_at(1, &target)).empty()) return error;
        std::size_t k = 2;
        std::string item_text;
        // An optional quoted item text may follow the target; after it come only modifier words,
        // with right accepted for press alone.
        if (k < n && unquote(t[k], &item_text)) ++k;
        bool right = false, ctrl = false, shift = false;
        for (; k < n; ++k) {
            if (t[k] == "right" && cmd == "press")
                right = true;
            else if (t[k] == "ctrl")
                ctrl = true;
            else if (t[k] == "shift")
                shift = true;
            else
                return cmd + ": unknown word " + t[k];
        }
        return cmd == "press" ? press(target, item_text, right, ctrl, shift)
                              : move(target, item_text, ctrl, shift);
    }
    if (cmd == "move") {
        long long dx = 0, dy = 0;
        // "move by 10 -5 shift" gives dx 10, dy -5 and shift.
        if (n < 4 || !number(t[2], &dx) || !number(t[3], &dy)) return "move by: two distances expected";
        bool ctrl = false, shift = false;
        for (std::size_t k = 4; k < n; ++k) {
            if (t[k] == "ctrl")
                ctrl = true;
            else if (t[k] == "shift")
                shift = true;
            else
                return "move: unknown word " + t[k];
        }
        return move_by(static_cast<int>(dx), static_cast<int>(dy), ctrl, shift);
    }
    if (cmd == "release") {
        if (n != 1) return "release: unexpected text";
        return release();
    }
    if (cmd == "key") {
        if (n != 2) return "key: one key combination expected, such as Alt+A";
        return key(t[1]);
    }
    if (cmd == "type") {
        if (!(error = string_at(1, &s)).empty()) return error;
        return type(s);
    }
    if (cmd == "command") {
        if (!(error = target_at(1, &target)).empty()) return error;
        long long id = 0;
        if (n != 3 || !number(t[2], &id)) return "command: an id is expected after the target";
        return command(target, static_cast<int>(id));
    }
    if (cmd == "answer") {
        if (!(error = string_at(1, &s)).empty()) return error;
        return answer(s);
    }
    if (cmd == "drop") {
        if (!(error = target_at(1, &target)).empty()) return error;
        std::vector<std::string> paths;
        for (std::size_t k = 2; k < n; ++k) {
            // Every token after the target must be a quoted path, and at least one is needed.
            if (!unquote(t[k], &s)) return "drop: quoted paths expected";
            paths.push_back(s);
        }
        if (paths.empty()) return "drop: no path";
        return drop(target, paths);
    }
    if (cmd == "clip-text") {
        if (!(error = string_at(1, &s)).empty()) return error;
        // string_at has already read the string, so this only refuses extra tokens after it.
        if (n != 2) return "clip-text: one quoted string expected";
        return clip_text(s);
    }
    if (cmd == "dump" || cmd == "screenshot") {
        if (!(error = string_at(1, &s)).empty()) return error;
        return cmd == "dump" ? dump(s) : screenshot(s);
    }
    return "unknown command \"" + cmd + "\"";
}

// Runs the lines in order and stops at the first that fails, reporting it as "line N: message"; N
// counts every line read, blank or comment ones too, and lines already run keep their effects.
bool Automation::run_script(std::istream& script, std::string* error) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::string e = run_line(line);
        if (!e.empty()) {
            *error = "line " + std::to_string(number) + ": " + e;
            return false;
        }
    }
    return true;
}

} // namespace orv::session
