// Painting pixels through a DC: realised brushes and pens, sets of spans, and the clipped loops
// that apply a raster operation to them. Coordinates here are device coordinates of the DC.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "gdi/dc.h"
#include "gdi/objects.h"

namespace orv::gdi {

// An 8 x 8 pattern in the target's pixel format, repeating from the DC's brush origin. Cells that
// are not opaque (gaps of a hatch drawn in TRANSPARENT mode) are left alone.
struct Pattern {
    std::array<std::uint32_t, 64> value{};
    std::array<bool, 64> opaque{};
    bool all_opaque = true;
    bool solid = false; // every cell holds value[0]
    POINT origin{0, 0};

    std::uint32_t at(int x, int y) const { return value[index(x, y)]; }
    bool opaque_at(int x, int y) const { return all_opaque || opaque[index(x, y)]; }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(((y - origin.y) & 7) * 8 + ((x - origin.x) & 7));
    }
};

Pattern solid_pattern(std::uint32_t value);
// The brush as the DC draws it now (colours, background mode, brush origin); nullopt for a null brush.
std::optional<Pattern> realise_brush(const DC& dc, const Brush& brush);

// Horizontal runs of pixels [x0, x1) per row; overlapping runs merge, so each pixel is painted once.
class SpanSet {
  public:
    void add(int y, int x0, int x1);
    void add_rect(const RECT& r);
    void subtract(const SpanSet& other);
    bool empty() const { return rows_.empty(); }
    // Runs of each row, sorted and disjoint.
    std::map<int, std::vector<std::pair<int, int>>> rows() const;

  private:
    std::map<int, std::vector<std::pair<int, int>>> rows_;
};

// Applies `rop3` with pattern P over a device rectangle or a span set, clipped to the DC.
void paint_rect(DC& dc, const RECT& device, const Pattern& pattern, std::uint8_t rop3);
void paint_spans(DC& dc, const SpanSet& spans, const Pattern& pattern, std::uint8_t rop3);

// Pixels of the line from a to b, the end point excluded (Bresenham), in drawing order.
template <class F> void walk_line(POINT a, POINT b, F&& plot) {
    int dx = b.x - a.x, dy = b.y - a.y;
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    int x = a.x, y = a.y;
    if (dx >= dy) {
        int err = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            plot(x, y);
            if (err > 0 || (err == 0 && sx < 0)) { // ties round the same way in both directions
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        }
    } else {
        int err = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            plot(x, y);
            if (err > 0 || (err == 0 && sy < 0)) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            y += sy;
        }
    }
}

// The pixels a pen lays along a path of device points (a polyline; `closed` adds the last edge).
// Styled one-pixel pens split into the dashes (`on`) and the gaps (`off`); a pen wider than one
// pixel is solid and stamps a disc of its width at every pixel of the path, end points included.
struct PenStroke {
    SpanSet on;
    SpanSet off;
};
PenStroke stroke_path(const std::vector<POINT>& points, bool closed, int style, int width_pixels);

// The pen's width in device pixels (0 and 1 give 1).
int pen_width_pixels(const DC& dc, const Pen& pen);
// Paints a pen stroke with the DC's pen colour, background mode and ROP2.
void paint_stroke(DC& dc, const PenStroke& stroke, const Pen& pen);

} // namespace orv::gdi

namespace orv::gdi {

// The pixels of an ellipse inscribed in `box` (right and bottom excluded), by pixel centres.
SpanSet ellipse_spans(const RECT& box);
// A rectangle with corners rounded by an ellipse of `corner_width` x `corner_height`.
SpanSet round_rect_spans(const RECT& box, int corner_width, int corner_height);
// The inside of a polygon by pixel centres, with ALTERNATE or WINDING filling.
SpanSet polygon_spans(const std::vector<POINT>& points, int fill_mode);

} // namespace orv::gdi
