/*
 * Turns a laid-out line into one ExtTextOut record. Each character's recorded width is the gap to
 * the next character's pen position, or to the line width for the last one, so tab expansion and
 * extra spacing travel in the widths array.
 */
#include "gdi/text_record.h"

#include <string>
#include <vector>

#include "gdi/metafile_recorder.h"
#include "win16/gdi_text.h"

namespace orv::gdi {

void record_placed_line(HDC dc, const DC& d, const PlacedText& placed, int left, int top, const RECT* clip) {
    // An empty line leaves nothing in the recording.
    if (placed.chars.empty()) return;
    std::string text;
    std::vector<int> dx;
    text.reserve(placed.chars.size());
    for (std::size_t i = 0; i < placed.chars.size(); ++i) {
        text.push_back(static_cast<char>(placed.chars[i].c));
        // Characters at x 0, 7 and 40 on a line of width 48 give device widths 7, 33 and 8, which
        // are then converted to logical units.
        const int next = i + 1 < placed.chars.size() ? placed.chars[i + 1].x : placed.width;
        dx.push_back(dx_to_lx(d, next - placed.chars[i].x));
    }
    // A line that starts with a tab starts at its first character.
    const POINT at = dp_to_lp(d, POINT{left + placed.chars.front().x, top});
    RECT logical_clip{};
    if (clip) {
        const POINT a = dp_to_lp(d, POINT{clip->left, clip->top});
        const POINT b = dp_to_lp(d, POINT{clip->right, clip->bottom});
        logical_clip = RECT{a.x, a.y, b.x, b.y};
    }
    meta_record_ext_text(dc, at.x, at.y, clip ? ETO_CLIPPED : 0, clip ? &logical_clip : nullptr, text,
                         dx.data());
}

} // namespace orv::gdi
