/*
 * Turns script text into tokens carrying kind, text, numeric value, source position and whether
 * whitespace came before them. run walks the text once, skipping blanks and comments, emitting a
 * Newline token per line break and handing everything else to token(), which dispatches to the
 * identifier, number, literal and punctuation readers. String and character literals are decoded
 * here: escapes are resolved and each UTF-8 character becomes one ANSI byte. In lenient mode a
 * token that fails to read becomes a one-character punctuation token instead of an error.
 */
#include "lexer.h"

#include <cctype>

#include "core/codepage.h"

namespace orv::rc {

namespace {

bool is_ident_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_ident_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Lexer {
  public:
    Lexer(std::string_view text, std::shared_ptr<const std::string> file, bool lenient)
        : text_(text), file_(std::move(file)), lenient_(lenient) {}

    std::vector<Token> run() {
        // space starts true so the first token counts as preceded by whitespace; it is set again
        // after every blank, line break, continuation and comment.
        bool space = true;
        while (i_ < text_.size()) {
            char c = text_[i_];
            if (c == '\n') {
                push(TokenKind::Newline, "\n", line_, true);
                ++line_;
                ++i_;
                space = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++i_;
                space = true;
            } else if (c == '\\' && continuation()) {
                space = true;
            } else if (c == '/' && peek(1) == '/') {
                while (i_ < text_.size() && text_[i_] != '\n')
                    ++i_;
                space = true;
            } else if (c == '/' && peek(1) == '*') {
                // Line breaks inside a block comment advance the line count but emit no Newline
                // token.
                block_comment();
                space = true;
            } else if (lenient_) {
                lenient_token(space);
                space = false;
            } else {
                token(space);
                space = false;
            }
        }
        return std::move(out_);
    }

  private:
    char peek(std::size_t ahead) const { return i_ + ahead < text_.size() ? text_[i_ + ahead] : '\0'; }

    SourcePos pos(int line) const { return SourcePos{file_, line}; }

    void push(TokenKind kind, std::string text, int line, bool space, std::int64_t value = 0) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.value = value;
        t.pos = pos(line);
        t.space_before = space;
        out_.push_back(std::move(t));
    }

    // A backslash at the end of a line joins it with the next one.
    bool continuation() {
        std::size_t j = i_ + 1;
        // Accepts a line feed directly after the backslash or after a carriage return; the joined
        // line still counts, so later positions keep their true line numbers.
        if (j < text_.size() && text_[j] == '\r') ++j;
        if (j < text_.size() && text_[j] == '\n') {
            i_ = j + 1;
            ++line_;
            return true;
        }
        return false;
    }

    void block_comment() {
        int start = line_;
        i_ += 2;
        while (i_ < text_.size()) {
            if (text_[i_] == '*' && peek(1) == '/') {
                i_ += 2;
                return;
            }
            if (text_[i_] == '\n') ++line_;
            ++i_;
        }
        // Reported at the line where the comment began.
        throw CompileError(pos(start), "unterminated comment");
    }

    // Each failing path in token() throws before pushing anything, so restoring i_ and line_
    // undoes it; the first character of the bad token is then emitted alone and reading resumes
    // right after it. An unterminated string, for example, yields its opening quote as a Punct
    // token.
    void lenient_token(bool space) {
        std::size_t start = i_;
        int line = line_;
        try {
            token(space);
        } catch (const CompileError&) {
            i_ = start + 1;
            line_ = line;
            push(TokenKind::Punct, std::string(1, text_[start]), line_, space);
        }
    }

    void token(bool space) {
        char c = text_[i_];
        if (is_ident_start(c)) {
            std::size_t b = i_;
            while (i_ < text_.size() && is_ident_char(text_[i_]))
                ++i_;
            push(TokenKind::Identifier, std::string(text_.substr(b, i_ - b)), line_, space);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            number(space);
        } else if (c == '"') {
            int line = line_;
            push(TokenKind::String, quoted('"'), line, space);
        } else if (c == '\'') {
            int line = line_;
            std::string s = quoted('\'');
            // The value is the byte read as unsigned, so a literal holding \xFF gives 255; 'ab'
            // and '' are refused.
            if (s.size() != 1) throw CompileError(pos(line), "a character literal holds one character");
            push(TokenKind::CharLiteral, s, line, space, static_cast<unsigned char>(s[0]));
        } else {
            // Two-character operators are tried first so that "<<" is not read as two '<' tokens;
            // anything else is one character.
            static constexpr std::string_view two[] = {
                "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "##", "::"};
            for (auto p : two) {
                if (text_.substr(i_, 2) == p) {
                    push(TokenKind::Punct, std::string(p), line_, space);
                    i_ += 2;
                    return;
                }
            }
            push(TokenKind::Punct, std::string(1, c), line_, space);
            ++i_;
        }
    }

    // Consumes the whole run of letters, digits and underscores, so "12ab" is one bad number
    // instead of 12 followed by an identifier. The token keeps its full spelling, and its value is
    // at most 0xFFFFFFFF.
    void number(bool space) {
        std::size_t b = i_;
        while (i_ < text_.size() && is_ident_char(text_[i_]))
            ++i_;
        std::string spelling(text_.substr(b, i_ - b));
        std::string digits = spelling;
        // The U and L suffixes of C (the target's compiler used L for 32-bit values) change nothing here.
        while (!digits.empty() &&
               (digits.back() == 'L' || digits.back() == 'l' || digits.back() == 'U' || digits.back() == 'u'))
            digits.pop_back();
        // The base comes from the prefix once suffixes are gone: "0x1F" is 31, "017" is octal 15,
        // "0" alone is decimal 0. "0x" is too short for the hex case and is read as octal, where
        // 'x' fails.
        int base = 10;
        std::size_t start = 0;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            start = 2;
        } else if (digits.size() > 1 && digits[0] == '0') {
            base = 8;
            start = 1;
        }
        std::uint64_t value = 0;
        bool ok = start < digits.size();
        for (std::size_t k = start; ok && k < digits.size(); ++k) {
            char d = digits[k];
            // Letters g to z and any other character get 99, which fails every base.
            int v = std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                    : std::isxdigit(static_cast<unsigned char>(d))
                        ? std::tolower(static_cast<unsigned char>(d)) - 'a' + 10
                        : 99;
            if (v >= base) ok = false;
            value = value * base + v;
            if (value > 0xFFFFFFFFull) ok = false;
        }
        if (!ok) throw CompileError(pos(line_), "bad number '" + spelling + "'");
        push(TokenKind::Number, spelling, line_, space, static_cast<std::int64_t>(value));
    }

    // Reads a quoted literal starting at the opening quote and returns its decoded contents.
    std::string quoted(char quote) {
        int start = line_;
        ++i_;
        std::string s;
        for (;;) {
            // Strings and character literals must close on the line they opened on, and the error
            // names that line.
            if (i_ >= text_.size() || text_[i_] == '\n')
                throw CompileError(pos(start),
                                   quote == '"' ? "unterminated string" : "unterminated character literal");
            char c = text_[i_];
            if (c == quote) {
                if (quote == '"' && peek(1) == '"') { // "" is a quote inside a string
                    s += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return s;
            }
            if (c == '\\') {
                s += escape();
                continue;
            }
            if (static_cast<unsigned char>(c) >= 0x80) {
                s += ansi_character();
                continue;
            }
            s += c;
            ++i_;
        }
    }

    // Scripts are UTF-8 text; the programs' texts are ANSI (code page 1252), so each character
    // beyond ASCII in a literal becomes its ANSI byte. An \xHH escape gives an ANSI byte directly.
    char ansi_character() {
        // The sequence length comes from the lead byte: 0xC0 to 0xDF gives 2, 0xE0 to 0xEF gives
        // 3, 0xF0 and up gives 4, and a continuation byte as lead gives 1. Too few bytes left or a
        // sequence utf8_is_valid refuses is an error naming the lead byte in hex.
        auto lead = static_cast<unsigned char>(text_[i_]);
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::string_view sequence = text_.substr(i_, length);
        if (sequence.size() != length || !orv::core::utf8_is_valid(sequence)) {
            static const char* hex = "0123456789ABCDEF";
            throw CompileError(pos(line_), std::string("the script is not UTF-8 text (byte 0x") +
                                               hex[lead >> 4] + hex[lead & 15] +
                                               " in a literal); write ANSI bytes as \\xHH");
        }
        auto converted = orv::core::utf8_to_ansi(sequence);
        // The conversion must be exact and give one byte, since the literal is stored as single
        // bytes.
        if (!converted.exact || converted.text.size() != 1)
            throw CompileError(pos(line_),
                               "'" + std::string(sequence) + "' is no character of the ANSI code page 1252");
        i_ += length;
        return converted.text[0];
    }

    char escape() {
        char e = peek(1);
        // Skips the backslash and the escape character together; when the backslash is the last
        // byte, e is the NUL character and the message shows an empty escape.
        i_ += 2;
        switch (e) {
            case 'n': return '\n';
            case 't': return '\t';
            case 'r': return '\r';
            case '\\': return '\\';
            case '"': return '"';
            case '\'': return '\'';
            case 'x':
            case 'X': {
                int v = 0, n = 0;
                // At most two hex digits are taken: \x414 is 'A' followed by '4'.
                while (n < 2 && std::isxdigit(static_cast<unsigned char>(peek(0)))) {
                    char d = static_cast<char>(std::tolower(static_cast<unsigned char>(peek(0))));
                    v = v * 16 + (std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : d - 'a' + 10);
                    ++i_;
                    ++n;
                }
                if (n == 0) throw CompileError(pos(line_), "\\x needs hexadecimal digits");
                return static_cast<char>(v);
            }
            default:
                if (e >= '0' && e <= '7') {
                    int v = e - '0', n = 1;
                    // Up to three octal digits counting e: \101 is 65, while \777 is 511 and is
                    // refused as over 255.
                    while (n < 3 && peek(0) >= '0' && peek(0) <= '7') {
                        v = v * 8 + (peek(0) - '0');
                        ++i_;
                        ++n;
                    }
                    if (v > 255) throw CompileError(pos(line_), "octal escape out of range");
                    return static_cast<char>(v);
                }
                throw CompileError(pos(line_),
                                   std::string("unknown escape '\\") + (e ? std::string(1, e) : "") + "'");
        }
    }

    std::string_view text_;
    std::shared_ptr<const std::string> file_;
    bool lenient_ = false;
    std::size_t i_ = 0;
    int line_ = 1;
    std::vector<Token> out_;
};

} // namespace

std::vector<Token> tokenize(std::string_view text, std::shared_ptr<const std::string> file, bool lenient) {
    return Lexer(text, std::move(file), lenient).run();
}

// ASCII case-insensitive comparison: equal lengths and equal bytes after toupper, so "Begin"
// matches "BEGIN".
bool keyword_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace orv::rc
