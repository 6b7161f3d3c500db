// A small hand-written reader over the execute text: one position, one function per part.
#include "execute_parser.h"

#include <cctype>

namespace progman {

namespace {

// Holds a view of the caller's text, so the text must outlive the reader; ParseExecute uses it
// only within its own call. Each Read function moves pos_ past what it consumed and returns false
// after setting error_.
class Reader {
  public:
    // Cutting at the first zero means "[A]\0junk" is read as "[A]"; with no zero, find gives npos
    // and substr keeps the whole text.
    explicit Reader(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

    ParsedExecute ReadAll() {
        ParsedExecute result;
        SkipBlanks();
        // Blank-only text, such as " \r\n", holds no command and is refused.
        if (AtEnd()) return Fail("no command");
        while (!AtEnd()) {
            ExecuteCommand command;
            // One bad command discards the commands already read, because Fail builds a fresh
            // result that holds only the error. For "[A][B" the message is "']' expected at offset
            // 5".
            if (!ReadCommand(command)) return Fail(error_);
            result.commands.push_back(std::move(command));
            SkipBlanks();
        }
        return result;
    }

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void SkipBlanks() {
        while (!AtEnd() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }
    // The offset is pos_ at the moment of the error, counted from the start of the text after it
    // was cut at its first zero.
    bool Error(const std::string& what) {
        error_ = what + " at offset " + std::to_string(pos_);
        return false;
    }
    static ParsedExecute Fail(const std::string& error) {
        ParsedExecute failed;
        failed.error = error;
        return failed;
    }

    // "[" Name [ "(" arguments ")" ] "]"
    bool ReadCommand(ExecuteCommand& command) {
        if (Peek() != '[') return Error("'[' expected");
        ++pos_;
        SkipBlanks();
        // Names are letters and digits only, so "[Add-Item]" stops at '-' and then fails with "']'
        // expected".
        while (!AtEnd() && std::isalnum(static_cast<unsigned char>(Peek())))
            command.name += text_[pos_++];
        if (command.name.empty()) return Error("command name expected");
        SkipBlanks();
        if (Peek() == '(') {
            ++pos_;
            if (!ReadArguments(command.args)) return false;
            SkipBlanks();
        }
        if (Peek() != ']') return Error("']' expected");
        ++pos_;
        return true;
    }

    // After "(": arguments separated by commas, up to and including ")".
    bool ReadArguments(std::vector<std::string>& args) {
        SkipBlanks();
        // "[Name()]" yields no arguments, while "[Name( , )]" yields two empty ones through the
        // loop below.
        if (Peek() == ')') {
            ++pos_;
            return true;
        }
        for (;;) {
            std::string arg;
            if (!ReadArgument(arg)) return false;
            args.push_back(std::move(arg));
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ')') {
                ++pos_;
                return true;
            }
            return Error(AtEnd() ? "')' missing" : "',' or ')' expected");
        }
    }

    // One argument, leaving the position on the comma or parenthesis that ends it.
    bool ReadArgument(std::string& arg) {
        SkipBlanks();
        if (Peek() == '"') {
            ++pos_;
            // There is no escape, so the next quote closes the argument; blanks, commas and
            // brackets inside are kept as written.
            const std::size_t close = text_.find('"', pos_);
            if (close == std::string_view::npos) return Error("closing '\"' missing");
            arg.assign(text_.substr(pos_, close - pos_));
            pos_ = close + 1;
            // Skipping blanks here lets '"a" ,' through; anything else after the quote, as in
            // '"a"b', fails in ReadArguments with "',' or ')' expected".
            SkipBlanks();
            return true;
        }
        // Leading blanks were skipped above, so only trailing blanks need trimming below: "( a b
        // ,)" gives "a b".
        while (!AtEnd() && Peek() != ',' && Peek() != ')') {
            const char c = Peek();
            if (c == '"' || c == '(' || c == '[' || c == ']')
                return Error(std::string("'") + c + "' inside an unquoted argument");
            arg += c;
            ++pos_;
        }
        while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t'))
            arg.pop_back();
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

ParsedExecute ParseExecute(std::string_view text) {
    return Reader(text).ReadAll();
}

} // namespace progman
