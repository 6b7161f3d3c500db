// Where the characters of a text go: widths, tab stops, "&" prefixes and the lines of DrawText.
//
// Everything here works in device pixels on a realised font and draws nothing, so measuring and
// drawing share one layout and can never disagree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/font_object.h"

namespace orv::gdi {

// Tab stops of TabbedTextOut, DrawText and the list boxes. Positions are relative to `origin`.
// No stops: every `default_step` pixels; one stop n: every n pixels; more: at each stop, then on
// the default grid past the last one.
struct TabStops {
    std::vector<int> stops;
    int origin = 0;
    int default_step = 8;

    static TabStops from(int count, const int* stops, int origin, int average_width);
    // The first stop right of the absolute position `x`.
    int next(int x) const;
};

// One character placed on a line: its byte and the pen position of its cell, from the line start.
struct PlacedChar {
    unsigned char c = 0;
    int x = 0;
    bool underline = false; // the "&" prefix marked it
};

struct PlacedText {
    std::vector<PlacedChar> chars;
    int width = 0;
};

// Lays out one line. `char_extra` is added to every advance; `dx` (may be null) replaces the
// advances; `tabs` (may be null: tabs are characters then) expands tabs, with the line starting
// at absolute position `start`. `underline` (may be null) marks characters per byte.
PlacedText place_text(RealizedFont& font, std::string_view text, int char_extra, const int* dx,
                      const TabStops* tabs, int start, const std::vector<bool>* underline = nullptr);

int text_width(RealizedFont& font, std::string_view text, int char_extra);

// A text with its "&" prefixes taken out: "&&" is a plain "&", "&x" marks x to be underlined.
struct PrefixedText {
    std::string text;
    std::vector<bool> underline; // one per byte of `text`
    int first_underlined() const;
};
PrefixedText strip_prefixes(std::string_view text);

// The lines DrawText breaks a text into. `begin`/`end` index the (prefix-stripped) text.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    int width = 0;
};
struct LineBreakOptions {
    bool single_line = false;
    bool word_break = false;
    int max_width = 0; // for word breaks
    int char_extra = 0;
    const TabStops* tabs = nullptr;
};
std::vector<TextLine> break_lines(RealizedFont& font, std::string_view text, const LineBreakOptions& options);

} // namespace orv::gdi
