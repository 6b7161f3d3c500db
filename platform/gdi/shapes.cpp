// Rectangles, ellipses, polygons, lines and single pixels, drawn with the DC's pen, brush and ROP2.
// On a recording (metafile) DC each call leaves its record instead of drawing.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "gdi/dc.h"
#include "gdi/metafile_recorder.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
#include "gdi/rop.h"

using namespace orv::gdi;

namespace {

// DCs with no target bitmap and information-only DCs cannot be drawn on.
DC* drawable(HDC handle) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr || dc->target == nullptr || dc->kind == DcKind::Info) return nullptr;
    return dc;
}

// The ROP2 mode is turned into a ternary raster-op index, so all painting takes one kind of code.
std::uint8_t rop2_index(const DC& dc) {
    return rop3_from_rop2(dc.rop2);
}

RECT deflated(RECT r, int by) {
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The band the pen covers around a box: centred on the outermost pixels, or inside the box
// for PS_INSIDEFRAME.
RECT pen_outer_box(const RECT& box, int style, int width) {
    if (style == PS_INSIDEFRAME || width <= 1) return box;
    // A wider pen lays its extra pixel after the edge. Width 4 gives before = 2 and after = 1, so
    // box 0..10 becomes -2..11 and the pen is centred on pixels 0 and 9.
    const int before = width / 2, after = width - 1 - width / 2;
    return RECT{box.left - before, box.top - before, box.right + after, box.bottom + after};
}

using ShapeSpans = SpanSet (*)(const RECT&, int, int);

// This has the same signature as the other span makers, so it can be passed as `ShapeSpans`. The
// corner arguments are ignored.
SpanSet rect_spans(const RECT& box, int, int) {
    SpanSet s;
    s.add_rect(box);
    return s;
}

// Fills the inside with the brush and lays the pen's band around it; the two never overlap, so
// an exclusive-or ROP2 touches every pixel once.
void draw_closed_shape(DC& dc, RECT box, ShapeSpans spans_of, int corner_w, int corner_h) {
    // Normalising first lets inverted coordinates draw the same shape.
    box = rect_normalised(box);
    const Pen& pen = selected_pen(dc);
    const Brush& brush = selected_brush(dc);
    // The same index is used for the fill and, through `paint_stroke`, is expected to match the
    // pen. This index applies to the brush only.
    const std::uint8_t rop = rop2_index(dc);
    if (pen.style == PS_NULL) {
        // Without a pen the shape is one pixel smaller on the right and at the bottom.
        RECT inner{box.left, box.top, box.right - 1, box.bottom - 1};
        if (auto pattern = realise_brush(dc, brush))
            paint_spans(dc, spans_of(inner, corner_w, corner_h), *pattern, rop);
        return;
    }
    const int width = pen_width_pixels(dc, pen);
    const RECT outer = pen_outer_box(box, pen.style, width);
    // The inside starts one full pen width in from the band's outer edge on every side.
    const RECT inner_box = deflated(outer, width);
    SpanSet inside =
        spans_of(inner_box, std::max(0, corner_w - 2 * width), std::max(0, corner_h - 2 * width));
    SpanSet band = spans_of(outer, corner_w, corner_h);
    // Taking the inside away from the band keeps the fill and the pen on separate pixels.
    band.subtract(inside);
    if (auto pattern = realise_brush(dc, brush)) paint_spans(dc, inside, *pattern, rop);
    // The comparison is between function pointers, so only the Rectangle path gets dashes. The
    // path corners sit on the last pixel column and row because the box's right and bottom edges
    // are exclusive.
    if (pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME && width == 1 && spans_of == rect_spans) {
        // Styled outline: walk the box edge so the dashes run round it. Other shapes keep a solid
        // outline.
        std::vector<POINT> path = {{box.left, box.top},
                                   {box.right - 1, box.top},
                                   {box.right - 1, box.bottom - 1},
                                   {box.left, box.bottom - 1}};
        paint_stroke(dc, stroke_path(path, true, pen.style, 1), pen);
        return;
    }
    // The whole band is ink, with no off part.
    PenStroke stroke;
    stroke.on = std::move(band);
    paint_stroke(dc, stroke, pen);
}

// Rectangle's common case, a solid pen: four bands and the inside as plain rectangles, which
// needs no span bookkeeping.
bool draw_solid_rectangle(DC& dc, RECT box) {
    box = rect_normalised(box);
    const Pen& pen = selected_pen(dc);
    // Returns false for styled pens so that `Rectangle` falls back to `draw_closed_shape`.
    if (pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME) return false;
    const int width = pen_width_pixels(dc, pen);
    const RECT outer = pen_outer_box(box, pen.style, width);
    const RECT inner = deflated(outer, width);
    const std::uint8_t rop = rop2_index(dc);
    // The inside is empty when the pen is at least half as wide as the box.
    if (inner.left < inner.right && inner.top < inner.bottom) {
        if (auto pattern = realise_brush(dc, selected_brush(dc))) paint_rect(dc, inner, *pattern, rop);
    }
    const Pattern ink = solid_pattern(dc.target->value_of(pen.colour));
    if (inner.left >= inner.right || inner.top >= inner.bottom) {
        paint_rect(dc, outer, ink, rop); // all pen
        return true;
    }
    // The top and bottom bands span the full width, and the side bands run only between them. Each
    // corner pixel is painted once, which keeps an exclusive-or ROP2 correct.
    paint_rect(dc, RECT{outer.left, outer.top, outer.right, inner.top}, ink, rop);
    paint_rect(dc, RECT{outer.left, inner.bottom, outer.right, outer.bottom}, ink, rop);
    paint_rect(dc, RECT{outer.left, inner.top, inner.left, inner.bottom}, ink, rop);
    paint_rect(dc, RECT{inner.right, inner.top, outer.right, inner.bottom}, ink, rop);
    return true;
}

SpanSet ellipse_spans_of(const RECT& box, int, int) {
    return ellipse_spans(box);
}

std::vector<POINT> to_device(const DC& dc, const POINT* points, int count) {
    std::vector<POINT> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(lp_to_dp(dc, points[i]));
    return out;
}

// Each rectangle is converted to device space on its own.
void paint_region(DC& dc, const Region& logical, const Pattern& pattern, std::uint8_t rop) {
    SpanSet spans;
    for (const RECT& r : logical.rects())
        spans.add_rect(lp_to_dp_rect(dc, r));
    paint_spans(dc, spans, pattern, rop);
}

// On a recording DC, FillRect and friends become pattern blits with the brush selected for them,
// as the target's USER calls did; the DC's own brush is selected again afterwards.
bool record_brush_blits(HDC handle, HBRUSH brush, std::initializer_list<RECT> rects, DWORD rop) {
    MetaRecorder* recorder = recorder_of(handle);
    if (recorder == nullptr) return false;
    // A zero brush, as `InvertRect` passes, selects nothing. The blit then uses whatever brush the
    // recording already has.
    const bool selected = brush != 0 && recorder->select_object(brush);
    for (const RECT& r : rects)
        recorder->record(meta::PatBlt,
                         {LOWORD(rop), HIWORD(rop), r.bottom - r.top, r.right - r.left, r.top, r.left});
    // The DC's own brush is put back only when a different one was selected.
    if (selected) recorder->select_object(dc_from_handle(handle)->brush);
    return true;
}

} // namespace

int FillRect(HDC handle, const RECT* rect, HBRUSH brush_handle) {
    // The recording path is tried before `drawable`, so a recording DC never reaches the drawing
    // code.
    if (rect != nullptr && record_brush_blits(handle, brush_handle, {*rect}, PATCOPY)) return 1;
    DC* dc = drawable(handle);
    const Brush* brush = brush_from_handle(brush_handle);
    if (dc == nullptr || rect == nullptr || brush == nullptr) return 0;
    // 0xF0 is the PATCOPY index, the same operation the recording path stores. It ignores the DC's
    // ROP2. The call still returns 1 when the brush realises no pattern.
    if (auto pattern = realise_brush(*dc, *brush)) paint_rect(*dc, lp_to_dp_rect(*dc, *rect), *pattern, 0xF0);
    return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush_handle) {
    if (rect != nullptr) {
        const RECT& r = *rect;
        // The top and bottom rows span the full width, and the side columns exclude them, so the
        // corners are recorded once.
        if (record_brush_blits(handle, brush_handle,
                               {{r.left, r.top, r.right, r.top + 1},
                                {r.left, r.bottom - 1, r.right, r.bottom},
                                {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                                {r.right - 1, r.top + 1, r.right, r.bottom - 1}},
                               PATCOPY))
            return 1;
    }
    DC* dc = drawable(handle);
    const Brush* brush = brush_from_handle(brush_handle);
    if (dc == nullptr || rect == nullptr || brush == nullptr) return 0;
    const RECT r = lp_to_dp_rect(*dc, *rect);
    // An empty rectangle succeeds without painting.
    if (rect_empty(r)) return 1;
    SpanSet frame;
    frame.add_rect(r);
    SpanSet inside;
    inside.add_rect(deflated(r, 1));
    frame.subtract(inside);
    if (auto pattern = realise_brush(*dc, *brush)) paint_spans(*dc, frame, *pattern, 0xF0);
    return 1;
}

void InvertRect(HDC handle, const RECT* rect) {
    if (rect != nullptr && record_brush_blits(handle, 0, {*rect}, DSTINVERT)) return;
    DC* dc = drawable(handle);
    if (dc == nullptr || rect == nullptr) return;
    // 0x55 is the DSTINVERT index, matching the recorded blit. The pattern has no effect on it.
    paint_rect(*dc, lp_to_dp_rect(*dc, *rect), solid_pattern(0), 0x55);
}

// Every other pixel of the one-pixel frame is inverted (a checkerboard by device position), so
// drawing the same rectangle twice puts the pixels back.
void DrawFocusRect(HDC handle, const RECT* rect) {
    DC* dc = drawable(handle);
    if (dc == nullptr || rect == nullptr) return;
    const RECT r = lp_to_dp_rect(*dc, *rect);
    if (rect_empty(r)) return;
    SpanSet dots;
    auto dot = [&](int x, int y) {
        // Only pixels where x + y is even are taken, so the dots line up with device position and
        // not with the rectangle.
        if (((x + y) & 1) == 0) dots.add(y, x, x + 1);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // A one-pixel-high rectangle would otherwise list its row twice.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The side columns skip the top and bottom rows, which the loop above already covered.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
    paint_spans(*dc, dots, solid_pattern(0), 0x55);
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    // The record's arguments are stored in reverse order, from bottom to left.
    if (meta_record(handle, meta::Rectangle, {bottom, right, top, left})) return TRUE;
    DC* dc = drawable(handle);
    if (dc == nullptr) return FALSE;
    const RECT box = lp_to_dp_rect(*dc, RECT{left, top, right, bottom});
    if (!draw_solid_rectangle(*dc, box)) draw_closed_shape(*dc, box, rect_spans, 0, 0);
    return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) {
    if (meta_record(handle, meta::RoundRect, {ellipse_height, ellipse_width, bottom, right, top, left}))
        return TRUE;
    DC* dc = drawable(handle);
    if (dc == nullptr) return FALSE;
    // The corner's width and height are scaled separately, because the x and y mappings can
    // differ.
    draw_closed_shape(*dc, lp_to_dp_rect(*dc, RECT{left, top, right, bottom}), round_rect_spans,
                      lx_to_dx(*dc, ellipse_width), ly_to_dy(*dc, ellipse_height));
    return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    if (meta_record(handle, meta::Ellipse, {bottom, right, top, left})) return TRUE;
    DC* dc = drawable(handle);
    if (dc == nullptr) return FALSE;
    draw_closed_shape(*dc, lp_to_dp_rect(*dc, RECT{left, top, right, bottom}), ellipse_spans_of, 0, 0);
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    // Two points are accepted. `polygon_spans` fills nothing below three points, so only the
    // outline is drawn.
    if (points != nullptr && count >= 2 && meta_record_points(handle, meta::Polygon, points, count))
        return TRUE;
    DC* dc = drawable(handle);
    if (dc == nullptr || points == nullptr || count < 2) return FALSE;
    const std::vector<POINT> device = to_device(*dc, points, count);
    const Pen& pen = selected_pen(*dc);
    // The path is closed, so the last point joins the first.
    PenStroke outline = stroke_path(device, true, pen.style, pen_width_pixels(*dc, pen));
    SpanSet inside = polygon_spans(device, dc->poly_fill_mode);
    // The fill takes away every outline pixel, dash gaps included, so no pixel is painted twice.
    inside.subtract(outline.on);
    inside.subtract(outline.off);
    if (auto pattern = realise_brush(*dc, selected_brush(*dc)))
        paint_spans(*dc, inside, *pattern, rop2_index(*dc));
    paint_stroke(*dc, outline, pen);
    return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
    if (points != nullptr && count >= 2 && meta_record_points(handle, meta::Polyline, points, count))
        return TRUE;
    DC* dc = drawable(handle);
    if (dc == nullptr || points == nullptr || count < 2) return FALSE;
    const Pen& pen = selected_pen(*dc);
    paint_stroke(
        *dc, stroke_path(to_device(*dc, points, count), false, pen.style, pen_width_pixels(*dc, pen)), pen);
    return TRUE;
}

DWORD MoveTo(HDC handle, int x, int y) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return 0;
    // The call is recorded and the position still moves, so the DC keeps track of it while
    // recording.
    meta_record(handle, meta::MoveTo, {y, x});
    // Each coordinate is cut to 16 bits, with x in the low word and y in the high word. (-1, 2)
    // packs to 0x0002FFFF.
    DWORD previous =
        MAKELONG(static_cast<WORD>(dc->current_position.x), static_cast<WORD>(dc->current_position.y));
    dc->current_position = POINT{x, y};
    return previous;
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    // `dc_from_handle` is used here instead of `drawable`, so information DCs also keep a
    // position.
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return FALSE;
    meta_record(handle, meta::MoveTo, {y, x});
    if (previous != nullptr) *previous = dc->current_position;
    dc->current_position = POINT{x, y};
    return TRUE;
}

DWORD GetCurrentPosition(HDC handle) {
    const DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return 0;
    return MAKELONG(static_cast<WORD>(dc->current_position.x), static_cast<WORD>(dc->current_position.y));
}

// The line runs from the current position to (x, y), without its end point, and moves the position.
BOOL LineTo(HDC handle, int x, int y) {
    if (meta_record(handle, meta::LineTo, {y, x})) {
        // On a recording DC the position still moves, so later `LineTo` records chain from it.
        dc_from_handle(handle)->current_position = POINT{x, y};
        return TRUE;
    }
    DC* dc = drawable(handle);
    if (dc == nullptr) return FALSE;
    const Pen& pen = selected_pen(*dc);
    // Both ends are converted with the current mapping. The stored position stays in logical
    // units.
    std::vector<POINT> path = {lp_to_dp(*dc, dc->current_position), lp_to_dp(*dc, POINT{x, y})};
    paint_stroke(*dc, stroke_path(path, false, pen.style, pen_width_pixels(*dc, pen)), pen);
    dc->current_position = POINT{x, y};
    return TRUE;
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    if (meta_record_blit(handle, x, y, width, height, 0, 0, 0, 0, 0, rop)) return TRUE;
    DC* dc = drawable(handle);
    if (dc == nullptr) return FALSE;
    const std::uint8_t index = rop3_index(rop);
    // Operations that need a source bitmap fail, because `PatBlt` has none.
    if (rop_uses_source(index)) return FALSE;
    auto pattern = realise_brush(*dc, selected_brush(*dc));
    if (!pattern) {
        if (rop_uses_pattern(index)) return TRUE; // a null brush paints nothing
        // When the operation ignores the pattern, a solid 0 pattern stands in so that `paint_rect`
        // has one to take.
        pattern = solid_pattern(0);
    }
    // Width and height become right and bottom. A negative size gives an inverted rectangle.
    paint_rect(*dc, lp_to_dp_rect(*dc, RECT{x, y, x + width, y + height}), *pattern, index);
    return TRUE;
}

namespace {

// The target pixel of a logical point, when the DC may touch it.
std::optional<POINT> visible_pixel(DC& dc, int x, int y) {
    POINT d = lp_to_dp(dc, POINT{x, y});
    // Adding the DC origin moves the point from device space into the target bitmap, where the
    // clip rectangles lie.
    d.x += dc.origin.x;
    d.y += dc.origin.y;
    for (const RECT& r : dc.clip_rects())
        if (r.left <= d.x && d.x < r.right && r.top <= d.y && d.y < r.bottom) return d;
    return std::nullopt;
}

} // namespace

// The colour actually set (the nearest the bitmap holds), or CLR_INVALID outside the clip.
COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
    // When recording, the requested colour comes back with its top byte cleared, since no bitmap
    // exists to match it against.
    if (meta_record(handle, meta::SetPixel, {LOWORD(colour), HIWORD(colour), y, x})) return colour & 0xFFFFFF;
    DC* dc = drawable(handle);
    if (dc == nullptr) return CLR_INVALID;
    auto p = visible_pixel(*dc, x, y);
    if (!p) return CLR_INVALID;
    dc->target->set_pixel(p->x, p->y, colour);
    // The value is read back after the write, so a bitmap with fewer colours reports the nearest
    // colour it stored.
    return dc->target->pixel(p->x, p->y);
}

COLORREF GetPixel(HDC handle, int x, int y) {
    DC* dc = drawable(handle);
    if (dc == nullptr) return CLR_INVALID;
    auto p = visible_pixel(*dc, x, y);
    return p ? dc->target->pixel(p->x, p->y) : CLR_INVALID;
}

BOOL FillRgn(HDC handle, HRGN region, HBRUSH brush_handle) {
    DC* dc = drawable(handle);
    const Region* r = region_from_handle(region);
    const Brush* brush = brush_from_handle(brush_handle);
    if (dc == nullptr || r == nullptr || brush == nullptr) return FALSE;
    // Fills with PATCOPY, ignoring the DC's ROP2, unlike `PaintRgn`.
    if (auto pattern = realise_brush(*dc, *brush)) paint_region(*dc, *r, *pattern, 0xF0);
    return TRUE;
}

BOOL PaintRgn(HDC handle, HRGN region) {
    DC* dc = drawable(handle);
    const Region* r = region_from_handle(region);
    if (dc == nullptr || r == nullptr) return FALSE;
    if (auto pattern = realise_brush(*dc, selected_brush(*dc)))
        paint_region(*dc, *r, *pattern, rop2_index(*dc));
    return TRUE;
}

BOOL InvertRgn(HDC handle, HRGN region) {
    DC* dc = drawable(handle);
    const Region* r = region_from_handle(region);
    if (dc == nullptr || r == nullptr) return FALSE;
    paint_region(*dc, *r, solid_pattern(0), 0x55);
    return TRUE;
}

// The frame is the part of the region within `width` / `height` of its border.
BOOL FrameRgn(HDC handle, HRGN region, HBRUSH brush_handle, int width, int height) {
    DC* dc = drawable(handle);
    const Region* r = region_from_handle(region);
    const Brush* brush = brush_from_handle(brush_handle);
    if (dc == nullptr || r == nullptr || brush == nullptr) return FALSE;
    Region core = *r;
    // A pixel stays in the core only if the pixels `width` away on both sides and `height` away
    // above and below are also in the region. For a rectangle 0..10 with width 2, the core's
    // columns are 2..8, so the frame is columns 0, 1, 8 and 9.
    for (auto [dx, dy] : {std::pair{width, 0}, {-width, 0}, {0, height}, {0, -height}}) {
        Region moved = *r;
        moved.offset(dx, dy);
        core = Region::combine(core, moved, Region::Op::And);
    }
    if (auto pattern = realise_brush(*dc, *brush))
        paint_region(*dc, Region::combine(*r, core, Region::Op::Diff), *pattern, 0xF0);
    return TRUE;
}
