// A cursor over preprocessed tokens, and the evaluator of numeric expressions.
//
// Expressions follow C: + - * / % << >> & ^ | ~ ! and comparisons, with C's precedence, plus the
// resource-script keyword NOT as a unary complement. An expression ends at the first token that
// cannot continue it, which is how statements end in a resource script.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "lexer.h"

namespace orv::rc {

class TokenStream {
  public:
    TokenStream(const std::vector<Token>& tokens, SourcePos end_pos)
        : tokens_(tokens), end_pos_(std::move(end_pos)) {}

    bool at_end() const { return i_ >= tokens_.size(); }
    const Token* peek(std::size_t ahead = 0) const {
        return i_ + ahead < tokens_.size() ? &tokens_[i_ + ahead] : nullptr;
    }
    const Token& next(); // throws at the end of the input
    // The position to blame: the next token's, or the last line of the input.
    SourcePos where() const;
    [[noreturn]] void error(const std::string& message) const;

    bool accept_punct(std::string_view p);
    void expect_punct(std::string_view p, std::string_view what);
    bool peek_keyword(std::string_view k) const;
    bool accept_keyword(std::string_view k);

    std::size_t index() const { return i_; }

  private:
    const std::vector<Token>& tokens_;
    SourcePos end_pos_;
    std::size_t i_ = 0;
};

// Gives the value of an identifier that is not a macro; nullopt makes the evaluator stop with
// "unknown name".
using NameResolver = std::function<std::optional<std::int64_t>(const Token&)>;

std::int64_t evaluate(TokenStream& in, const NameResolver& names);
// An expression that stops before '|' (and the looser operators), for the operands of a style.
std::int64_t evaluate_operand(TokenStream& in, const NameResolver& names);

// True when the next token can start an expression.
bool starts_expression(const TokenStream& in);

} // namespace orv::rc
