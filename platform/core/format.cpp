#include "core/format.h"

#include <algorithm>
#include <cstring>

#include "core/debug.h"

namespace orv::core {

namespace {

struct Spec {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
    bool is_long = false;
    char conversion = 0;
};

void pad_to(std::string& out, std::string_view body, const Spec& spec, std::string_view prefix = {}) {
    std::size_t len = prefix.size() + body.size();
    std::size_t fill = spec.width > 0 && static_cast<std::size_t>(spec.width) > len ? spec.width - len : 0;
    if (spec.left) {
        out += prefix;
        out += body;
        out.append(fill, ' ');
    } else if (spec.zero) {
        out += prefix;  // the sign or 0x goes before the zeros
        out.append(fill, '0');
        out += body;
    } else {
        out.append(fill, ' ');
        out += prefix;
        out += body;
    }
}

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

void format_number(std::string& out, const win16::FormatArg& arg, const Spec& spec) {
    std::uint64_t bits = arg.bits();
    bool is_signed = spec.conversion == 'd' || spec.conversion == 'i';
    unsigned base = spec.conversion == 'x' || spec.conversion == 'X' ? 16 : 10;
    std::uint64_t magnitude;
    bool negative = false;
    if (spec.is_long) {
        auto v32 = static_cast<std::uint32_t>(bits);
        if (is_signed && static_cast<std::int32_t>(v32) < 0) {
            negative = true;
            magnitude = static_cast<std::uint64_t>(-static_cast<std::int64_t>(static_cast<std::int32_t>(v32)));
        } else {
            magnitude = v32;
        }
    } else {
        auto v16 = static_cast<std::uint16_t>(bits);
        if (is_signed && static_cast<std::int16_t>(v16) < 0) {
            negative = true;
            magnitude = static_cast<std::uint64_t>(-static_cast<std::int32_t>(static_cast<std::int16_t>(v16)));
        } else {
            magnitude = v16;
        }
    }
    std::string body = digits_of(magnitude, base, spec.conversion == 'X');
    if (spec.precision >= 0) {
        if (spec.precision == 0 && magnitude == 0) body.clear();
        if (body.size() < static_cast<std::size_t>(spec.precision)) body.insert(0, spec.precision - body.size(), '0');
    }
    std::string prefix;
    if (negative) prefix = "-";
    if (spec.alternate && base == 16 && magnitude != 0) prefix += spec.conversion == 'X' ? "0X" : "0x";
    Spec padding = spec;
    padding.zero = spec.zero && spec.precision < 0;
    pad_to(out, body, padding, prefix);
}

// Reads flags, width, precision and size of one conversion; `i` is just after the '%'.
Spec parse_spec(std::string_view format, std::size_t& i) {
    Spec spec;
    for (; i < format.size(); ++i) {
        char c = format[i];
        if (c == '-') spec.left = true;
        else if (c == '0') spec.zero = true;
        else if (c == '#') spec.alternate = true;
        else break;
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        spec.width = std::min(spec.width * 10 + (format[i] - '0'), win16::kWsprintfLimit);
        ++i;
    }
    if (i < format.size() && format[i] == '.') {
        ++i;
        spec.precision = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            spec.precision = std::min(spec.precision * 10 + (format[i] - '0'), win16::kWsprintfLimit);
            ++i;
        }
    }
    if (i < format.size() && (format[i] == 'l' || format[i] == 'L')) {
        spec.is_long = true;
        ++i;
    } else if (i < format.size() && format[i] == 'h') {
        ++i;
    }
    if (i < format.size()) spec.conversion = format[i++];
    return spec;
}

bool expects_string(char conversion) { return conversion == 's'; }

}  // namespace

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
        Spec spec = parse_spec(format, i);
        switch (spec.conversion) {
        case 0:
            break;  // a lone '%' at the end
        case '%':
            out.push_back('%');
            break;
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'c': case 's': {
            if (next_arg >= args.size()) {
                debug_log("format", "missing argument for %" + std::string(1, spec.conversion));
                break;
            }
            const win16::FormatArg& arg = args[next_arg++];
            bool want_string = expects_string(spec.conversion);
            if (want_string != (arg.kind() == win16::FormatArg::Kind::String)) {
                debug_log("format", "argument of the wrong kind for %" + std::string(1, spec.conversion));
                break;
            }
            if (spec.conversion == 's') {
                std::string_view text = arg.is_null_string() ? std::string_view("(null)") : arg.text();
                if (spec.precision >= 0) text = text.substr(0, static_cast<std::size_t>(spec.precision));
                Spec padding = spec;
                padding.zero = false;
                pad_to(out, text, padding);
            } else if (spec.conversion == 'c') {
                char ch = static_cast<char>(arg.bits() & 0xFF);
                Spec padding = spec;
                padding.zero = false;
                pad_to(out, std::string_view(&ch, 1), padding);
            } else {
                format_number(out, arg, spec);
            }
            break;
        }
        default:
            out.push_back(spec.conversion);  // the target printed an unknown conversion's character
            break;
        }
    }
    return out;
}

}  // namespace orv::core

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
