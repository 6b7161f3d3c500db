/*
 * Expands a wsprintf-style format in one scan: plain characters are copied, and each '%' is parsed
 * into a Conversion that consumes the next argument in order. Numbers are read as 16-bit values
 * unless the conversion carries 'l'. They are turned into digits, precision zeros and a sign or 0x
 * prefix before pad_to applies the width. wvsprintf runs the same expansion and copies the result
 * into a caller buffer cut to the target's limit.
 */
#include "core/format.h"

#include <algorithm>
#include <cstring>

#include "core/debug.h"

namespace orv::core {

namespace {

// width 0 means no minimum. precision -1 means none was given, since 0 has a meaning of its own:
// it empties a zero number and truncates %s to nothing.
struct Conversion {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
    bool is_long = false;
    char letter = 0;
};

// fill is how far prefix plus body falls short of width. With width 6, prefix "-" and body "42":
// left gives "-42   ", zero gives "-00042", and otherwise the result is "   -42".
void pad_to(std::string& out, std::string_view body, const Conversion& conv, std::string_view prefix = {}) {
    std::size_t len = prefix.size() + body.size();
    std::size_t fill = conv.width > 0 && static_cast<std::size_t>(conv.width) > len ? conv.width - len : 0;
    if (conv.left) {
        out += prefix;
        out += body;
        out.append(fill, ' ');
    } else if (conv.zero) {
        out += prefix; // the sign or 0x goes before the zeros
        out.append(fill, '0');
        out += body;
    } else {
        out.append(fill, ' ');
        out += prefix;
        out += body;
    }
}

// The do-while emits one digit even for 0, so 0 prints "0". Digits come out least significant
// first and are then reversed.
std::string digits_of(std::uint64_t value, unsigned base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    do {
        s.push_back(digits[value % base]);
        value /= base;
    } while (value != 0);
    std::reverse(s.begin(), s.end());
    return s;
}

void format_number(std::string& out, const win16::FormatArg& arg, const Conversion& conv) {
    std::uint64_t bits = arg.bits();
    bool is_signed = conv.letter == 'd' || conv.letter == 'i';
    unsigned base = conv.letter == 'x' || conv.letter == 'X' ? 16 : 10;
    std::uint64_t magnitude;
    bool negative = false;
    // Only the low 32 or 16 bits count, so a 16-bit 0xFFFF prints -1 under %d and 65535 under %u.
    // Negation goes through a wider signed type, so the most negative value of each width keeps
    // its full magnitude.
    if (conv.is_long) {
        auto v32 = static_cast<std::uint32_t>(bits);
        if (is_signed && static_cast<std::int32_t>(v32) < 0) {
            negative = true;
            magnitude =
                static_cast<std::uint64_t>(-static_cast<std::int64_t>(static_cast<std::int32_t>(v32)));
        } else {
            magnitude = v32;
        }
    } else {
        auto v16 = static_cast<std::uint16_t>(bits);
        if (is_signed && static_cast<std::int16_t>(v16) < 0) {
            negative = true;
            magnitude =
                static_cast<std::uint64_t>(-static_cast<std::int32_t>(static_cast<std::int16_t>(v16)));
        } else {
            magnitude = v16;
        }
    }
    std::string body = digits_of(magnitude, base, conv.letter == 'X');
    if (conv.precision >= 0) {
        // Precision 0 with value 0 prints no digits. Otherwise precision is a minimum digit count:
        // %.4d of 7 gives "0007".
        if (conv.precision == 0 && magnitude == 0) body.clear();
        if (body.size() < static_cast<std::size_t>(conv.precision))
            body.insert(0, conv.precision - body.size(), '0');
    }
    std::string prefix;
    if (negative) prefix = "-";
    // Zero gets no 0x. The prefix is kept apart from the body so that zero padding goes after it.
    if (conv.alternate && base == 16 && magnitude != 0) prefix += conv.letter == 'X' ? "0X" : "0x";
    Conversion padding = conv;
    // The zero flag is dropped when a precision was given.
    padding.zero = conv.zero && conv.precision < 0;
    pad_to(out, body, padding, prefix);
}

// Reads flags, width, precision and size of one conversion; `i` is just after the '%'.
Conversion parse_conversion(std::string_view format, std::size_t& i) {
    Conversion conv;
    for (; i < format.size(); ++i) {
        char c = format[i];
        if (c == '-')
            conv.left = true;
        else if (c == '0')
            conv.zero = true;
        else if (c == '#')
            conv.alternate = true;
        else
            break;
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        // Width and precision are capped at kWsprintfLimit, so a long run of digits cannot
        // overflow int.
        conv.width = std::min(conv.width * 10 + (format[i] - '0'), win16::kWsprintfLimit);
        ++i;
    }
    if (i < format.size() && format[i] == '.') {
        ++i;
        conv.precision = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            conv.precision = std::min(conv.precision * 10 + (format[i] - '0'), win16::kWsprintfLimit);
            ++i;
        }
    }
    if (i < format.size() && (format[i] == 'l' || format[i] == 'L')) {
        conv.is_long = true;
        ++i;
    } else if (i < format.size() && format[i] == 'h') {
        ++i;
    }
    // At the end of the string the letter stays 0, which format_win16 treats as a lone '%' and
    // prints nothing for.
    if (i < format.size()) conv.letter = format[i++];
    return conv;
}

bool expects_string(char letter) {
    return letter == 's';
}

} // namespace

std::string format_win16(std::string_view format, std::span<const win16::FormatArg> args) {
    std::string out;
    std::size_t next_arg = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i++];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        Conversion conv = parse_conversion(format, i);
        switch (conv.letter) {
            case 0: break; // a lone '%' at the end
            case '%': out.push_back('%'); break;
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'c':
            case 's': {
                // A missing argument, or one of the wrong kind, produces no output for this
                // conversion, only a line on the "format" channel. A wrong-kind argument has
                // already been consumed, so later conversions take the arguments after it.
                if (next_arg >= args.size()) {
                    debug_log("format", "missing argument for %" + std::string(1, conv.letter));
                    break;
                }
                const win16::FormatArg& arg = args[next_arg++];
                bool want_string = expects_string(conv.letter);
                if (want_string != (arg.kind() == win16::FormatArg::Kind::String)) {
                    debug_log("format", "argument of the wrong kind for %" + std::string(1, conv.letter));
                    break;
                }
                if (conv.letter == 's') {
                    // A null string argument prints as "(null)". A precision truncates the text
                    // before padding, and the zero flag never applies to %s or %c.
                    std::string_view text = arg.is_null_string() ? std::string_view("(null)") : arg.text();
                    if (conv.precision >= 0) text = text.substr(0, static_cast<std::size_t>(conv.precision));
                    Conversion padding = conv;
                    padding.zero = false;
                    pad_to(out, text, padding);
                } else if (conv.letter == 'c') {
                    // %c prints the low byte of the argument's bits.
                    char ch = static_cast<char>(arg.bits() & 0xFF);
                    Conversion padding = conv;
                    padding.zero = false;
                    pad_to(out, std::string_view(&ch, 1), padding);
                } else {
                    format_number(out, arg, conv);
                }
                break;
            }
            default:
                out.push_back(conv.letter); // the target printed an unknown conversion's letter
                break;
        }
    }
    return out;
}

} // namespace orv::core

// Returns the count of characters written, without the terminator. Longer output is cut at
// kWsprintfLimit - 1 characters, so the buffer needs kWsprintfLimit bytes. A null output writes
// nothing, and a null format writes an empty string.
int wvsprintf(LPSTR output, LPCSTR format, std::span<const win16::FormatArg> args) {
    if (!output) return 0;
    if (!format) {
        output[0] = '\0';
        return 0;
    }
    std::string text = orv::core::format_win16(format, args);
    std::size_t n = std::min<std::size_t>(text.size(), win16::kWsprintfLimit - 1);
    std::memcpy(output, text.data(), n);
    output[n] = '\0';
    return static_cast<int>(n);
}
