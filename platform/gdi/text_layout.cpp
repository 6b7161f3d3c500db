/*
 * Positions single-byte characters along a line, with optional tab stops and per-character
 * advances, and breaks text into lines no wider than a limit. `strip_prefixes` turns "&" markers
 * into a text string plus a parallel list of underline flags. `break_lines` splits the text at CR,
 * LF or CR LF, and `break_paragraph` splits each piece at spaces. Both measure through
 * `place_text` whenever tabs are given, so widths match what is later drawn. Each `TextLine` holds
 * a byte range into the text it was given, together with its width.
 */
#include "gdi/text_layout.h"

#include <algorithm>
#include <cstdlib>

namespace orv::gdi {

namespace {

// Floor division, so that grids work the same left of their origin.
int floor_div(int a, int b) {
    // For example, -3 / 8 gives -1, where plain C++ division gives 0.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int next_on_grid(int x, int origin, int step) {
    if (step <= 0) return x + 1;
    // The result is always strictly past x. With origin 0 and step 32, x = 32 gives 64 and x = -1
    // gives 0.
    return origin + (floor_div(x - origin, step) + 1) * step;
}

} // namespace

TabStops TabStops::from(int count, const int* stops, int origin, int average_width) {
    TabStops t;
    t.origin = origin;
    // Absent stops fall back to eight average character widths. Negative stops are used as their
    // absolute value.
    t.default_step = std::max(1, 8 * average_width);
    if (count > 0 && stops) {
        for (int i = 0; i < count; ++i)
            t.stops.push_back(std::abs(stops[i]));
    }
    return t;
}

int TabStops::next(int x) const {
    if (stops.empty()) return next_on_grid(x, origin, default_step);
    // A single stop sets the spacing of a repeating grid. Several stops are used as listed, and
    // the default grid continues after the last one.
    if (stops.size() == 1) return next_on_grid(x, origin, stops[0] > 0 ? stops[0] : default_step);
    for (int stop : stops)
        if (origin + stop > x) return origin + stop;
    return next_on_grid(x, origin, default_step);
}

PlacedText place_text(RealizedFont& font, std::string_view text, int char_extra, const int* dx,
                      const TabStops* tabs, int start, const std::vector<bool>* underline) {
    PlacedText out;
    out.chars.reserve(text.size());
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t' && tabs) {
            // Tabs are found in the caller's coordinates, start + x, and then converted back. A
            // tab adds no character.
            x = tabs->next(start + x) - start;
            continue;
        }
        PlacedChar placed;
        placed.c = c;
        placed.x = x;
        placed.underline = underline && i < underline->size() && (*underline)[i];
        out.chars.push_back(placed);
        // When `dx` is given, it replaces both the font advance and `char_extra` for each
        // character.
        x += dx ? dx[i] : font.advance(c) + char_extra;
    }
    out.width = x;
    return out;
}

int text_width(RealizedFont& font, std::string_view text, int char_extra) {
    int x = 0;
    for (char c : text)
        x += font.advance(static_cast<unsigned char>(c)) + char_extra;
    return x;
}

int PrefixedText::first_underlined() const {
    for (std::size_t i = 0; i < underline.size(); ++i)
        if (underline[i]) return static_cast<int>(i);
    return -1;
}

PrefixedText strip_prefixes(std::string_view text) {
    PrefixedText out;
    out.text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.text.push_back(text[i]);
            out.underline.push_back(false);
            continue;
        }
        if (i + 1 >= text.size()) break; // a lone "&" at the end shows nothing
        ++i;
        out.text.push_back(text[i]);
        // "&&" gives a literal "&" that is not underlined.
        out.underline.push_back(text[i] != '&');
    }
    return out;
}

namespace {

int measure(RealizedFont& font, std::string_view text, const LineBreakOptions& o) {
    if (!o.tabs) return text_width(font, text, o.char_extra);
    return place_text(font, text, o.char_extra, nullptr, o.tabs, 0).width;
}

void break_paragraph(RealizedFont& font, std::string_view text, std::size_t p, std::size_t q,
                     const LineBreakOptions& o, std::vector<TextLine>& lines) {
    auto emit = [&](std::size_t b, std::size_t e) {
        lines.push_back({b, e, measure(font, text.substr(b, e - b), o)});
    };
    // Without word breaking, and for an empty paragraph, the whole piece is one line. An empty
    // paragraph gives an empty line.
    if (!o.word_break || p == q) {
        emit(p, q);
        return;
    }
    std::size_t i = p;
    while (i < q) {
        std::size_t fit_end = i;
        std::size_t j = i;
        while (j < q) {
            std::size_t k = j;
            while (k < q && text[k] != ' ')
                ++k;
            // The width is measured from the start of the line through the end of this word,
            // including the spaces between words.
            const int w = measure(font, text.substr(i, k - i), o);
            // The word does not fit: it starts the next line, unless it is the first of this one
            // (a word longer than the line stays whole and is clipped, as the target did).
            if (w > o.max_width && fit_end > i) break;
            fit_end = k;
            std::size_t m = k;
            // Spaces after a word are skipped, so they are never measured at a line's end and
            // never start the next line.
            while (m < q && text[m] == ' ')
                ++m;
            j = m;
            // An overlong first word ends its line at once.
            if (w > o.max_width) break;
        }
        emit(i, fit_end);
        i = j;
    }
}

} // namespace

std::vector<TextLine> break_lines(RealizedFont& font, std::string_view text,
                                  const LineBreakOptions& options) {
    std::vector<TextLine> lines;
    if (options.single_line) {
        lines.push_back({0, text.size(), measure(font, text, options)});
        return lines;
    }
    std::size_t p = 0;
    // Using `<=` means empty text still produces one empty line.
    while (p <= text.size()) {
        std::size_t q = p;
        while (q < text.size() && text[q] != '\n' && text[q] != '\r')
            ++q;
        break_paragraph(font, text, p, q, options, lines);
        if (q >= text.size()) break;
        // CR LF, LF and a lone CR each end a line; a break at the very end adds no empty line.
        std::size_t next = q + 1;
        if (text[q] == '\r' && next < text.size() && text[next] == '\n') ++next;
        if (next >= text.size()) break;
        p = next;
    }
    return lines;
}

} // namespace orv::gdi
