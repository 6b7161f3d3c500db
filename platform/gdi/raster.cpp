/*
 * Turns brushes and pens into 8 x 8 patterns and span sets, then paints them through the DC's clip
 * rectangles with a ternary raster operation. realise_brush and solid_pattern build a Pattern.
 * stroke_path walks each edge with walk_line and stamps discs into the on and off SpanSets of a
 * PenStroke. paint_rect and paint_spans add the DC's origin to turn device coordinates into target
 * coordinates, cut them by each clip rectangle and pass each row to paint_run. paint_run then
 * fills the row directly, fills a buffer and calls rop_row, or calls rop_row pixel by pixel.
 */
#include "gdi/raster.h"

#include <algorithm>
#include <cmath>

#include "gdi/rop.h"

namespace orv::gdi {

// The solid flag lets paint_run fill from value[0] without indexing the pattern; all_opaque keeps
// its default of true.
Pattern solid_pattern(std::uint32_t value) {
    Pattern p;
    p.value.fill(value);
    p.solid = true;
    return p;
}

namespace {

// Gives cell (x, y) of an 8 x 8 hatch: horizontal lines lie on row 4, vertical lines on column 4,
// the forward diagonal where x equals y and the backward one where x + y is 7. For example, (2, 5)
// is set for HS_BDIAGONAL and HS_DIAGCROSS. Unknown styles give an empty hatch.
bool hatch_bit(int style, int x, int y) {
    const bool horizontal = y == 4, vertical = x == 4, forward = x == y, backward = x + y == 7;
    switch (style) {
        case HS_HORIZONTAL: return horizontal;
        case HS_VERTICAL: return vertical;
        case HS_FDIAGONAL: return forward;
        case HS_BDIAGONAL: return backward;
        case HS_CROSS: return horizontal || vertical;
        case HS_DIAGCROSS: return forward || backward;
        default: return false;
    }
}

} // namespace

std::optional<Pattern> realise_brush(const DC& dc, const Brush& brush) {
    const Bitmap& t = *dc.target;
    Pattern p;
    switch (brush.style) {
        case BS_SOLID: p = solid_pattern(t.value_of(brush.colour)); break;
        case BS_HATCHED: {
            const std::uint32_t line = t.value_of(brush.colour), gap = t.value_of(dc.bk_colour);
            // In TRANSPARENT mode all_opaque is false, so paint_run checks the opaque array and
            // leaves gap cells untouched; in OPAQUE mode gaps get the background colour.
            p.all_opaque = dc.bk_mode == OPAQUE;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    bool on = hatch_bit(brush.hatch, x, y);
                    p.value[static_cast<std::size_t>(y * 8 + x)] = on ? line : gap;
                    // Only the cells on a hatch line are opaque; this array is read only while
                    // all_opaque is false.
                    p.opaque[static_cast<std::size_t>(y * 8 + x)] = on;
                }
            break;
        }
        case BS_PATTERN: {
            // A monochrome pattern takes the DC's colours as a monochrome blit does: 1 is the
            // background colour, 0 the text colour.
            const Bitmap& bits = *brush.pattern;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    std::uint32_t v = bits.value_at(x, y);
                    // A monochrome bit picks a DC colour; any other pixel goes through the pattern
                    // bitmap's colour_of and is then converted to the target's pixel format.
                    COLORREF c = bits.monochrome() ? (v ? dc.bk_colour : dc.text_colour) : bits.colour_of(v);
                    p.value[static_cast<std::size_t>(y * 8 + x)] = t.value_of(c);
                }
            break;
        }
        // Other styles, such as the null brush, give no pattern.
        default: return std::nullopt;
    }
    // Pattern::index subtracts this origin, so the 8 x 8 tile repeats from the brush origin.
    p.origin = dc.brush_origin;
    return p;
}

void SpanSet::add(int y, int x0, int x1) {
    // Empty or reversed runs are dropped before rows_ is touched, so no row entry exists without a
    // run.
    if (x0 >= x1) return;
    // Runs may overlap here; they are merged only when read through rows() or subtract().
    rows_[y].emplace_back(x0, x1);
}

void SpanSet::add_rect(const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y)
        add(y, r.left, r.right);
}

namespace {

// Sorts by start and joins runs that overlap or touch. For example, [2,5), [5,8) and [10,12)
// become [2,8) and [10,12).
std::vector<std::pair<int, int>> merged(std::vector<std::pair<int, int>> runs) {
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<int, int>> out;
    for (auto& r : runs) {
        if (!out.empty() && r.first <= out.back().second)
            out.back().second = std::max(out.back().second, r.second);
        else
            out.push_back(r);
    }
    return out;
}

} // namespace

// Both sides are merged first, so the holes are sorted and disjoint. Each run is then cut hole by
// hole from its left end. For example, run [0,10) with holes [2,4) and [6,7) keeps [0,2), [4,6)
// and [7,10).
void SpanSet::subtract(const SpanSet& other) {
    for (auto& [y, cut] : other.rows_) {
        auto it = rows_.find(y);
        if (it == rows_.end()) continue;
        std::vector<std::pair<int, int>> kept;
        auto holes = merged(cut);
        for (auto run : merged(it->second)) {
            for (auto& h : holes) {
                if (h.second <= run.first || h.first >= run.second) continue;
                if (h.first > run.first) kept.emplace_back(run.first, h.first);
                run.first = std::max(run.first, h.second);
                // The run is used up, so the later holes cannot touch it.
                if (run.first >= run.second) break;
            }
            if (run.first < run.second) kept.push_back(run);
        }
        // A row left with no runs is erased, which keeps empty() exact.
        if (kept.empty())
            rows_.erase(it);
        else
            it->second = std::move(kept);
    }
}

// Returns merged copies; rows_ itself stays unmerged.
std::map<int, std::vector<std::pair<int, int>>> SpanSet::rows() const {
    std::map<int, std::vector<std::pair<int, int>>> out;
    for (auto& [y, runs] : rows_)
        out[y] = merged(runs);
    return out;
}

namespace {

// One run of pixels in target coordinates, already clipped.
void paint_run(Bitmap& t, int y, int x0, int x1, const Pattern& pattern, std::uint8_t rop, POINT origin) {
    // x0 and x1 are target columns with x0 < x1, already inside a clip rectangle.
    std::uint32_t* d = t.row(y) + x0;
    const int n = x1 - x0;
    // Subtracting the DC origin turns the target row back into a device row, so the pattern stays
    // fixed to device coordinates.
    const int dev_y = y - origin.y;
    // PATCOPY with a solid pattern is a plain fill.
    if (pattern.solid && rop == 0xF0) {
        std::fill_n(d, n, pattern.value[0] & t.value_mask());
        return;
    }
    if (pattern.all_opaque) {
        // Runs of up to 64 pixels use this stack buffer; longer runs use the heap vector.
        std::uint32_t ps[64 + 8];
        std::uint32_t* buffer = nullptr;
        std::vector<std::uint32_t> big;
        if (n <= 64) {
            buffer = ps;
        } else {
            big.resize(static_cast<std::size_t>(n));
            buffer = big.data();
        }
        if (pattern.solid)
            std::fill_n(buffer, n, pattern.value[0]);
        else
            for (int i = 0; i < n; ++i)
                buffer[i] = pattern.at(x0 + i - origin.x, dev_y);
        // The pattern row is P, there is no source, and the destination is changed in place.
        rop_row(rop, buffer, nullptr, d, n, t.value_mask());
        return;
    }
    // Transparent cells are skipped one by one, so the destination keeps its pixel there.
    for (int i = 0; i < n; ++i) {
        int dev_x = x0 + i - origin.x;
        if (!pattern.opaque_at(dev_x, dev_y)) continue;
        std::uint32_t p = pattern.at(dev_x, dev_y);
        rop_row(rop, &p, nullptr, d + i, 1, t.value_mask());
    }
}

} // namespace

void paint_rect(DC& dc, const RECT& device, const Pattern& pattern, std::uint8_t rop) {
    if (dc.target == nullptr || rect_empty(device)) return;
    // Device to target coordinates; the clip rectangles are in target coordinates.
    const RECT area{device.left + dc.origin.x, device.top + dc.origin.y, device.right + dc.origin.x,
                    device.bottom + dc.origin.y};
    for (const RECT& clip : dc.clip_rects()) {
        // A clip rectangle that does not meet the area gives an all-zero rectangle, so no row is
        // painted for it.
        RECT r = rect_intersection(area, clip);
        for (int y = r.top; y < r.bottom; ++y)
            paint_run(*dc.target, y, r.left, r.right, pattern, rop, dc.origin);
    }
}

void paint_spans(DC& dc, const SpanSet& spans, const Pattern& pattern, std::uint8_t rop) {
    if (dc.target == nullptr) return;
    const auto& clips = dc.clip_rects();
    // The rows come from rows(), so they are merged and each pixel of a row is listed once.
    for (auto& [dev_y, runs] : spans.rows()) {
        const int y = dev_y + dc.origin.y;
        for (auto [a, b] : runs) {
            const int x0 = a + dc.origin.x, x1 = b + dc.origin.x;
            for (const RECT& clip : clips) {
                if (y < clip.top || y >= clip.bottom) continue;
                int l = std::max(x0, clip.left), r = std::min(x1, clip.right);
                if (l < r) paint_run(*dc.target, y, l, r, pattern, rop, dc.origin);
            }
        }
    }
}

namespace {

// On/off run lengths of the styled pens, in pixels.
std::vector<int> dash_pattern(int style) {
    // Lengths alternate between on and off, starting with on; solid and unknown styles give an
    // empty list.
    switch (style) {
        case PS_DASH: return {18, 6};
        case PS_DOT: return {3, 3};
        case PS_DASHDOT: return {9, 6, 3, 6};
        case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
        default: return {};
    }
}

// Width 1 or less stamps a single pixel. Otherwise there are width rows starting at cy - width/2,
// and each row's half-width comes from the circle through the pixel centres. For width 4 at (10,
// 10): r=2, rows 8..11 give [11,12), [9,12), [9,13), [9,12).
void add_disc(SpanSet& set, int cx, int cy, int width) {
    if (width <= 1) {
        set.add(cy, cx, cx + 1);
        return;
    }
    const double r = width / 2.0;
    const int top = cy - width / 2;
    for (int y = top; y < top + width; ++y) {
        double dy = y + 0.5 - (cy + 0.5);
        double half = std::sqrt(std::max(0.0, r * r - dy * dy));
        int l = static_cast<int>(std::lround(cx + 0.5 - half)),
            rr = static_cast<int>(std::lround(cx + 0.5 + half));
        // Each row keeps at least one pixel, even where half is zero.
        if (rr <= l) rr = l + 1;
        set.add(y, l, rr);
    }
}

} // namespace

PenStroke stroke_path(const std::vector<POINT>& points, bool closed, int style, int width) {
    PenStroke stroke;
    if (points.empty() || style == PS_NULL) return stroke;
    // Only pens of one pixel are dashed; wider pens ignore the style.
    const std::vector<int> dashes = width <= 1 ? dash_pattern(style) : std::vector<int>{};
    std::size_t dash = 0;
    int left_in_dash = dashes.empty() ? 0 : dashes[0];
    auto plot = [&](int x, int y) {
        bool on = true;
        if (!dashes.empty()) {
            // Even entries of the dash list are dashes and odd ones are gaps. With PS_DOT, pixels
            // 1-3 are on, 4-6 off, and so on. The count carries over from one edge to the next.
            on = dash % 2 == 0;
            if (--left_in_dash == 0) {
                dash = (dash + 1) % dashes.size();
                left_in_dash = dashes[dash];
            }
        }
        add_disc(on ? stroke.on : stroke.off, x, y, width);
    };
    // A closed path also walks from the last point back to the first. An open path with one point
    // walks no edge.
    const std::size_t edges = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < edges; ++i)
        walk_line(points[i], points[(i + 1) % points.size()], plot);
    // A wide pen has round ends: the last point gets its disc too.
    if (width > 1 && !closed) add_disc(stroke.on, points.back().x, points.back().y, width);
    return stroke;
}

int pen_width_pixels(const DC& dc, const Pen& pen) {
    // Widths 0 and 1 give 1 without any mapping; wider pens are converted to device pixels and
    // kept at least 1.
    if (pen.width <= 1) return 1;
    return std::max(1, lx_to_dx(dc, pen.width));
}

void paint_stroke(DC& dc, const PenStroke& stroke, const Pen& pen) {
    // The ROP2 becomes the ternary operation that ignores S, with the pen colour as P.
    const std::uint8_t rop = rop3_from_rop2(dc.rop2);
    paint_spans(dc, stroke.on, solid_pattern(dc.target->value_of(pen.colour)), rop);
    // Gaps exist only for styled one-pixel pens, and they are painted only in OPAQUE mode.
    if (dc.bk_mode == OPAQUE && !stroke.off.empty())
        paint_spans(dc, stroke.off, solid_pattern(dc.target->value_of(dc.bk_colour)), rop);
}

} // namespace orv::gdi
