// Splits the text of a resource script or header into tokens.
//
// The lexer knows enough of C to walk through a shared header (char literals, comments, line
// continuations) without tripping over code it will never use; the preprocessor decides which
// lines matter. String literals are decoded here: "" stands for a quote, and the escapes \t, \n,
// \r, \\, \", \xHH and octal \ooo are understood. Scripts are UTF-8; characters beyond ASCII in
// a literal are turned into their byte of the ANSI code page (1252) that the programs use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"

namespace orv::rc {

enum class TokenKind { Identifier, Number, String, CharLiteral, Punct, Newline };

struct Token {
    TokenKind kind = TokenKind::Punct;
    std::string text;       // identifier name, punctuator, decoded string, or a number's spelling
    std::int64_t value = 0; // numbers and char literals
    SourcePos pos;
    bool space_before = false; // whitespace (or a line start) precedes the token

    bool is_punct(std::string_view p) const { return kind == TokenKind::Punct && text == p; }
    bool is_identifier() const { return kind == TokenKind::Identifier; }
};

// Tokenizes a whole file. Newline tokens mark the ends of logical lines (a backslash before the
// line end joins two lines; a block comment swallows the line ends inside it). A lenient lexer
// (for headers, whose C++ code is skipped) turns a literal it cannot read into a punctuator
// instead of stopping: digit separators, raw strings and the like are no concern of a script.
std::vector<Token> tokenize(std::string_view text, std::shared_ptr<const std::string> file,
                            bool lenient = false);

// Case-insensitive comparison for keywords (BEGIN, begin and Begin are one keyword).
bool keyword_equal(std::string_view a, std::string_view b);

} // namespace orv::rc
