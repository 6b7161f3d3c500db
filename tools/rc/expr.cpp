/*
 * Implements the token cursor and a recursive-descent evaluator for the integer expressions of
 * resource scripts. TokenStream reads a shared token vector by index and turns each failure into a
 * CompileError at the position where() picks. Evaluator parses binary operators by precedence
 * climbing over a ten-level table, with unary operators and parentheses below, and asks a
 * NameResolver for identifiers. Each evaluation leaves the cursor on the first token that cannot
 * continue the expression.
 */
#include "expr.h"

namespace orv::rc {

const Token& TokenStream::next() {
    if (at_end()) error("unexpected end of file");
    return tokens_[i_++];
}

// Blames the next token, else the last token of the input, else end_pos_ when there are no tokens
// at all.
SourcePos TokenStream::where() const {
    if (!at_end()) return tokens_[i_].pos;
    if (!tokens_.empty()) return tokens_.back().pos;
    return end_pos_;
}

void TokenStream::error(const std::string& message) const {
    throw CompileError(where(), message);
}

bool TokenStream::accept_punct(std::string_view p) {
    if (!at_end() && tokens_[i_].is_punct(p)) {
        ++i_;
        return true;
    }
    return false;
}

void TokenStream::expect_punct(std::string_view p, std::string_view what) {
    if (!accept_punct(p)) error("expected '" + std::string(p) + "' " + std::string(what));
}

// Matches identifiers only, ignoring ASCII case, so a string token "BEGIN" is not the keyword.
bool TokenStream::peek_keyword(std::string_view k) const {
    return !at_end() && tokens_[i_].is_identifier() && keyword_equal(tokens_[i_].text, k);
}

bool TokenStream::accept_keyword(std::string_view k) {
    if (!peek_keyword(k)) return false;
    ++i_;
    return true;
}

// Mirrors what primary and unary accept first; NOT is an identifier, so the identifier case covers
// it.
bool starts_expression(const TokenStream& in) {
    const Token* t = in.peek();
    if (!t) return false;
    if (t->kind == TokenKind::Number || t->kind == TokenKind::Identifier || t->kind == TokenKind::CharLiteral)
        return true;
    return t->is_punct("(") || t->is_punct("-") || t->is_punct("+") || t->is_punct("~") || t->is_punct("!");
}

namespace {

class Evaluator {
  public:
    Evaluator(TokenStream& in, const NameResolver& names) : in_(in), names_(names) {}

    // Level 3 is '^': everything that binds tighter than '|'.
    std::int64_t operand() { return binary(3); }

    // The condition and both branches are always evaluated, so an error such as division by zero
    // in the branch not taken still stops the compile. Nesting goes to the right: a ? b : c ? d :
    // e reads as a ? b : (c ? d : e).
    std::int64_t conditional() {
        std::int64_t c = binary(0);
        if (!in_.accept_punct("?")) return c;
        std::int64_t a = conditional();
        in_.expect_punct(":", "in a conditional expression");
        std::int64_t b = conditional();
        return c ? a : b;
    }

  private:
    // Binary operators by precedence level, loosest first.
    static int level_of(const Token& t) {
        // Rows with fewer than four operators are padded with empty views, which the search skips.
        static constexpr std::string_view levels[][4] = {
            {"||"},       {"&&"},     {"|"},           {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="},
            {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"},
        };
        if (t.kind != TokenKind::Punct) return -1;
        for (int l = 0; l < 10; ++l)
            for (auto op : levels[l])
                if (!op.empty() && t.text == op) return l;
        return -1;
    }

    // Parses operators at min_level or tighter; the right operand is parsed at level + 1, which
    // makes operators left-associative. For 1 - 2 - 3 the first '-' takes only 2, giving -1, and
    // the loop then subtracts 3 for -4.
    std::int64_t binary(int min_level) {
        std::int64_t left = unary();
        for (;;) {
            const Token* t = in_.peek();
            int level = t ? level_of(*t) : -1;
            if (level < min_level) return left;
            std::string op = in_.next().text;
            std::int64_t right = binary(level + 1);
            left = apply(op, left, right);
        }
    }

    std::int64_t apply(const std::string& op, std::int64_t a, std::int64_t b) {
        // Both operands are already evaluated, so || and && do not short-circuit; they and the
        // comparisons give 0 or 1.
        if (op == "||") return (a || b) ? 1 : 0;
        if (op == "&&") return (a && b) ? 1 : 0;
        if (op == "|") return a | b;
        if (op == "^") return a ^ b;
        if (op == "&") return a & b;
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == ">") return a > b;
        if (op == "<=") return a <= b;
        if (op == ">=") return a >= b;
        if (op == "<<" || op == ">>") {
            if (b < 0 || b > 62) in_.error("shift count out of range");
            // The left shift goes through uint64 so that shifting a negative value is well
            // defined; the right shift works on the signed value.
            return op == "<<" ? static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << b) : a >> b;
        }
        if (op == "+") return a + b;
        if (op == "-") return a - b;
        if (op == "*") return a * b;
        // Reached only for '/' and '%', and both refuse a zero divisor.
        if (b == 0) in_.error("division by zero");
        return op == "/" ? a / b : a % b;
    }

    std::int64_t unary() {
        // Values are kept to 32 bits, as the target's compiler did, so that ~0 and -1 stay small.
        if (in_.accept_punct("-")) return wrap(-unary());
        if (in_.accept_punct("+")) return unary();
        if (in_.accept_punct("~") || in_.accept_keyword("NOT")) return wrap(~unary());
        if (in_.accept_punct("!")) return unary() == 0 ? 1 : 0;
        return primary();
    }

    static std::int64_t wrap(std::int64_t v) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }

    std::int64_t primary() {
        if (in_.at_end()) in_.error("expected a number");
        const Token& t = *in_.peek();
        if (t.is_punct("(")) {
            in_.next();
            std::int64_t v = conditional();
            in_.expect_punct(")", "to close the parenthesis");
            return v;
        }
        if (t.kind == TokenKind::Number || t.kind == TokenKind::CharLiteral) {
            in_.next();
            return t.value;
        }
        if (t.kind == TokenKind::Identifier) {
            auto v = names_(t);
            if (!v) in_.error("unknown name '" + t.text + "'");
            in_.next();
            return *v;
        }
        if (t.kind == TokenKind::String) in_.error("expected a number, found the string \"" + t.text + "\"");
        in_.error("expected a number, found '" + t.text + "'");
    }

    TokenStream& in_;
    const NameResolver& names_;
};

} // namespace

std::int64_t evaluate(TokenStream& in, const NameResolver& names) {
    return Evaluator(in, names).conditional();
}

std::int64_t evaluate_operand(TokenStream& in, const NameResolver& names) {
    return Evaluator(in, names).operand();
}

} // namespace orv::rc
