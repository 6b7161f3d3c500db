// DrawText: formatted text in a rectangle.
#include <algorithm>
#include <cstring>

#include "gdi/metafile_recorder.h"
#include "gdi/text_record.h"
#include "gdi/text_render.h"
#include "win16/gdi_text.h"

using namespace orv::gdi;

namespace {

int horizontal_start(UINT format, const RECT& box, int width) {
    if (format & DT_CENTER) return box.left + (box.right - box.left - width) / 2;
    if (format & DT_RIGHT) return box.right - width;
    return box.left;
}

} // namespace

int DrawText(HDC dc, LPCSTR text, int length, RECT* rect, UINT format) {
    TextContext t;
    if (!rect || !text || !text_context(dc, t)) return 0;
    DC& d = *t.dc;
    RealizedFont& font = *t.font;
    // A negative length means the text ends with a NUL.
    const std::size_t size = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);

    // With DT_TABSTOP the high byte holds the characters per tab stop, so the flags that live
    // there cannot be used together with it.
    int tab_chars = 8;
    if (format & DT_TABSTOP) {
        // For example, format 0x0480 gives 4 characters per tab. Clearing the high byte stops
        // those bits from being read as flags.
        tab_chars = (format >> 8) & 0xFF;
        if (tab_chars == 0) tab_chars = 8;
        format &= 0xFF;
    }

    PrefixedText prefixed;
    if (format & DT_NOPREFIX) {
        prefixed.text.assign(text, size);
        // The underline flags are kept the same length as the text, so every line can be sliced
        // from them by its byte range.
        prefixed.underline.assign(size, false);
    } else {
        prefixed = strip_prefixes(std::string_view(text, size));
    }
    const std::string_view body = prefixed.text;

    const RECT box = lp_to_dp_rect(d, *rect);
    TabStops tabs;
    // The step is kept at least 1 so that the tab grid never has a zero step.
    tabs.default_step = std::max(1, tab_chars * font.average_width());
    const bool expand_tabs = (format & DT_EXPANDTABS) != 0;

    LineBreakOptions options;
    options.single_line = (format & DT_SINGLELINE) != 0;
    // DT_WORDBREAK has no effect with DT_SINGLELINE.
    options.word_break = (format & DT_WORDBREAK) != 0 && !options.single_line;
    options.max_width = box.right - box.left;
    options.char_extra = device_char_extra(d);
    options.tabs = expand_tabs ? &tabs : nullptr;
    const std::vector<TextLine> lines = break_lines(font, body, options);

    const int line_height =
        font.height() + ((format & DT_EXTERNALLEADING) ? font.metrics().tmExternalLeading : 0);
    const int total = static_cast<int>(lines.size()) * line_height;

    // With DT_CALCRECT, only the right and bottom edges change, from the widest line and the total
    // height. Nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, line.width);
        const POINT corner = dp_to_lp(d, POINT{box.left + widest, box.top + total});
        rect->right = corner.x;
        rect->bottom = corner.y;
        return dy_to_ly(d, total);
    }

    int y = box.top;
    // Vertical alignment applies only to single-line text. Multi-line text always starts at the
    // top.
    if (options.single_line) {
        if (format & DT_VCENTER)
            y = box.top + (box.bottom - box.top - line_height) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom - line_height;
    }
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &box;
    const bool recording = recorder_of(d) != nullptr;
    for (const TextLine& line : lines) {
        // `line.begin` and `line.end` index the stripped text, so the same range picks that line's
        // underline flags.
        const std::vector<bool> marks(prefixed.underline.begin() + static_cast<std::ptrdiff_t>(line.begin),
                                      prefixed.underline.begin() + static_cast<std::ptrdiff_t>(line.end));
        const PlacedText placed = place_text(font, body.substr(line.begin, line.end - line.begin),
                                             options.char_extra, nullptr, options.tabs, 0, &marks);
        const int x = horizontal_start(format, box, placed.width);
        if (recording) {
            // Prefix underlines are not recorded: the format has no record for them.
            record_placed_line(dc, d, placed, x, y, clip);
            y += line_height;
            continue;
        }
        if (d.bk_mode == OPAQUE && placed.width > 0) {
            // The background cell is one font height tall, even when external leading makes the
            // line taller.
            RECT cell{x, y, x + placed.width, y + font.height()};
            if (clip) {
                cell.left = std::max(cell.left, clip->left);
                cell.top = std::max(cell.top, clip->top);
                cell.right = std::min(cell.right, clip->right);
                cell.bottom = std::min(cell.bottom, clip->bottom);
            }
            if (cell.left < cell.right && cell.top < cell.bottom) fill_device_rect(d, cell, d.bk_colour);
        }
        draw_placed_text(d, font, placed, x, y, d.text_colour, clip);
        y += line_height;
    }
    // The height of the text is returned in logical units.
    return dy_to_ly(d, total);
}
