// The pixels inside ellipses, rounded rectangles and polygons, sampled at pixel centres so that
// the right and bottom edges of a bounding box stay outside, as the target drew them.
#include <algorithm>
#include <cmath>

#include "gdi/raster.h"

namespace orv::gdi {

namespace {

// Half the width of the ellipse row through pixel row y, or a negative value outside it.
double ellipse_half_width(double a, double b, double cy, int y) {
    // Row y is sampled at its centre, y + 0.5, and measured from the centre in units of b, so t =
    // 1 - dy² follows from the ellipse equation. For example, with a = b = 5, cy = 5 and y = 0: dy
    // = -0.9, t = 0.19 and the half width is about 2.18.
    double dy = (y + 0.5 - cy) / b;
    double t = 1.0 - dy * dy;
    return t < 0 ? -1.0 : a * std::sqrt(t);
}

} // namespace

SpanSet ellipse_spans(const RECT& box) {
    SpanSet out;
    const double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
    // An empty or inverted box gives an empty set, so callers must pass a normalised box.
    if (a <= 0 || b <= 0) return out;
    const double cx = box.left + a, cy = box.top + b;
    for (int y = box.top; y < box.bottom; ++y) {
        double half = ellipse_half_width(a, b, cy, y);
        if (half < 0) continue;
        // Both ends are rounded, and the end is exclusive. For a box 0..10 with cx = 5, row 0 has
        // a half width of about 2.18, which gives l = lround(2.82) = 3 and r = lround(7.18) = 7,
        // so pixels 3 to 6.
        int l = static_cast<int>(std::lround(cx - half)), r = static_cast<int>(std::lround(cx + half));
        out.add(y, l, r);
    }
    return out;
}

SpanSet round_rect_spans(const RECT& box, int corner_width, int corner_height) {
    SpanSet out;
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (w <= 0 || h <= 0) return out;
    // The corner may not be larger than the box. A corner under 2 pixels in either direction makes
    // a plain rectangle.
    corner_width = std::clamp(corner_width, 0, w);
    corner_height = std::clamp(corner_height, 0, h);
    if (corner_width < 2 || corner_height < 2) {
        out.add_rect(box);
        return out;
    }
    const double a = corner_width / 2.0, b = corner_height / 2.0;
    // The corner's height is split between the top and bottom rows, with the odd row going to the
    // bottom. For corner_height 5 this gives 2 top rows and 3 bottom rows.
    const int top_rows = corner_height / 2, bottom_rows = corner_height - corner_height / 2;
    for (int y = box.top; y < box.bottom; ++y) {
        int inset = 0;
        int row_in_corner = -1;
        // Bottom rows are numbered from the lower half of the corner ellipse. For example, with
        // box.bottom 20 and corner_height 5, row 19 maps to corner row 4.
        if (y - box.top < top_rows)
            row_in_corner = y - box.top;
        else if (box.bottom - 1 - y < bottom_rows)
            row_in_corner = corner_height - 1 - (box.bottom - 1 - y);
        if (row_in_corner >= 0) {
            // The corner ellipse is centred at b inside its own corner_height rows, and the inset
            // is how far its edge lies from the box side. For a 10×10 corner, row 0 has a half
            // width of about 2.18, so the inset is lround(2.82) = 3.
            double half = ellipse_half_width(a, b, b, row_in_corner);
            inset = half < 0 ? corner_width / 2 : static_cast<int>(std::lround(a - half));
        }
        out.add(y, box.left + inset, box.right - inset);
    }
    return out;
}

SpanSet polygon_spans(const std::vector<POINT>& points, int fill_mode) {
    SpanSet out;
    // Fewer than three vertices give an empty set.
    if (points.size() < 3) return out;
    int top = points[0].y, bottom = points[0].y;
    for (const POINT& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (int y = top; y < bottom; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const POINT& p = points[i];
            const POINT& q = points[(i + 1) % points.size()];
            // Each scanline is sampled at y + 0.5, and an edge crosses it only when its ends lie
            // on opposite sides. A horizontal edge never crosses, and a vertex that two edges
            // share is counted once.
            if ((p.y <= yc) == (q.y <= yc)) continue;
            double x = p.x + (yc - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y);
            // The direction is +1 for an edge going down and -1 for one going up; WINDING sums
            // these.
            crossings.push_back({x, q.y > p.y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](auto& l, auto& r) { return l.x < r.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            // Under WINDING, the gap after crossing i is inside when the running sum is non-zero.
            // Otherwise the gaps inside alternate: 0–1 and 2–3 are inside, 1–2 is not.
            bool inside = fill_mode == WINDING ? winding != 0 : i % 2 == 0;
            if (!inside) continue;
            // ceil(x - 0.5) gives the first pixel whose centre lies at or right of the crossing. A
            // crossing at 2.3 gives ceil(1.8) = 2.
            int x0 = static_cast<int>(std::ceil(crossings[i].x - 0.5));
            int x1 = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
            out.add(y, x0, x1);
        }
    }
    return out;
}

} // namespace orv::gdi
