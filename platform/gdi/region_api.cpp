// Region objects and the DC's clip region.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/metafile_recorder.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
#include "gdi/state.h"

using namespace orv::gdi;

namespace {

// Classifies by rectangle count: none, one, or more.
int complexity(const Region& r) {
    if (r.empty()) return NULLREGION;
    return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The region object goes into the shared region table, and the handle from that table is returned.
HRGN add_region(Region region) {
    auto object = std::make_unique<RegionObject>();
    object->region = std::move(region);
    return state().regions.add(std::move(object));
}

// The rows of an ellipse inscribed in `box`, the same pixels Ellipse fills.
Region ellipse_region(RECT box) {
    std::vector<RECT> rows;
    for (auto& [y, runs] : ellipse_spans(rect_normalised(box)).rows())
        for (auto [l, r] : runs)
            rows.push_back(RECT{l, y, r, y + 1});
    return Region(rows);
}

// The clip region a DC has now, in device coordinates (its visible area when the program set none).
Region current_clip(const DC& dc) {
    if (dc.clip) return *dc.clip;
    if (dc.visible) return *dc.visible;
    if (dc.target == nullptr) return Region{};
    return Region(RECT{-dc.origin.x, -dc.origin.y, dc.target->width() - dc.origin.x,
                       dc.target->height() - dc.origin.y});
}

int set_clip(DC& dc, Region clip) {
    dc.clip = std::move(clip);
    // The DC is told its clip changed after the new region is stored.
    dc.invalidate_clip();
    return complexity(*dc.clip);
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    // Normalising makes reversed corners give the same region.
    return add_region(Region(rect_normalised(RECT{left, top, right, bottom})));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    // A null rectangle gives handle 0.
    return rect == nullptr ? 0 : CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return add_region(ellipse_region(RECT{left, top, right, bottom}));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
    return rect == nullptr ? 0 : CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

void SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    // An unknown handle leaves nothing changed.
    if (Region* r = region_from_handle(handle)) *r = Region(rect_normalised(RECT{left, top, right, bottom}));
}

int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
    Region* out = region_from_handle(dest);
    const Region* a = region_from_handle(source1);
    if (out == nullptr || a == nullptr) return ERROR;
    // RGN_COPY needs only source1; source2 is looked up only for the other modes.
    if (mode == RGN_COPY) {
        *out = *a;
        return complexity(*out);
    }
    const Region* b = region_from_handle(source2);
    if (b == nullptr) return ERROR;
    Region::Op op;
    switch (mode) {
        case RGN_AND: op = Region::Op::And; break;
        case RGN_OR: op = Region::Op::Or; break;
        case RGN_XOR: op = Region::Op::Xor; break;
        case RGN_DIFF: op = Region::Op::Diff; break;
        default: return ERROR;
    }
    *out = Region::combine(*a, *b, op);
    return complexity(*out);
}

BOOL EqualRgn(HRGN a, HRGN b) {
    const Region *ra = region_from_handle(a), *rb = region_from_handle(b);
    // An unknown handle gives ERROR rather than FALSE.
    if (ra == nullptr || rb == nullptr) return ERROR;
    return *ra == *rb ? TRUE : FALSE;
}

int OffsetRgn(HRGN handle, int dx, int dy) {
    Region* r = region_from_handle(handle);
    if (r == nullptr) return ERROR;
    r->offset(dx, dy);
    return complexity(*r);
}

int GetRgnBox(HRGN handle, RECT* box) {
    const Region* r = region_from_handle(handle);
    if (r == nullptr || box == nullptr) return ERROR;
    *box = r->bounds();
    return complexity(*r);
}

BOOL PtInRegion(HRGN handle, int x, int y) {
    const Region* r = region_from_handle(handle);
    return r != nullptr && r->contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
    const Region* r = region_from_handle(handle);
    // The rectangle is normalised before testing, so reversed corners still match.
    return r != nullptr && rect != nullptr && r->intersects(rect_normalised(*rect)) ? TRUE : FALSE;
}

int SelectClipRgn(HDC handle, HRGN region) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return ERROR;
    if (region == 0) { // back to the whole visible area
        dc->clip.reset();
        dc->invalidate_clip();
        // Reports the complexity of the area that now clips, usually the visible region.
        return complexity(current_clip(*dc));
    }
    const Region* r = region_from_handle(region);
    if (r == nullptr) return ERROR;
    return set_clip(*dc, *r); // the DC keeps its own copy
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    // When meta_record returns true, the call is only recorded, with its arguments in reverse
    // order, and SIMPLEREGION is reported.
    if (meta_record(handle, meta::IntersectClipRect, {bottom, right, top, left})) return SIMPLEREGION;
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return ERROR;
    RECT device = lp_to_dp_rect(*dc, RECT{left, top, right, bottom});
    // With no clip set, the intersection starts from the visible area or the whole target.
    return set_clip(*dc, current_clip(*dc).intersected(device));
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
    if (meta_record(handle, meta::ExcludeClipRect, {bottom, right, top, left})) return SIMPLEREGION;
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return ERROR;
    RECT device = lp_to_dp_rect(*dc, RECT{left, top, right, bottom});
    // The rectangle is removed from the current clip.
    return set_clip(*dc, Region::combine(current_clip(*dc), Region(device), Region::Op::Diff));
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
    if (meta_record(handle, meta::OffsetClipRgn, {dy, dx})) return SIMPLEREGION;
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return ERROR;
    Region clip = current_clip(*dc);
    clip.offset(lx_to_dx(*dc, dx) * (dx < 0 ? -1 : 1), ly_to_dy(*dc, dy) * (dy < 0 ? -1 : 1));
    return set_clip(*dc, std::move(clip));
}

int GetClipBox(HDC handle, RECT* box) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr || box == nullptr) return ERROR;
    // clip_rects are in target coordinates; shifting by -origin brings them back to device
    // coordinates before the bounds are taken.
    Region drawable(dc->clip_rects());
    drawable.offset(-dc->origin.x, -dc->origin.y);
    RECT device = drawable.bounds();
    POINT a = dp_to_lp(*dc, POINT{device.left, device.top});
    POINT b = dp_to_lp(*dc, POINT{device.right, device.bottom});
    *box = rect_normalised(RECT{a.x, a.y, b.x, b.y});
    return complexity(drawable);
}

BOOL PtVisible(HDC handle, int x, int y) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return FALSE;
    // The point is mapped to device coordinates, then the origin is added to compare it with the
    // clip rectangles in target coordinates.
    POINT d = lp_to_dp(*dc, POINT{x, y});
    for (const RECT& r : dc->clip_rects())
        if (r.left <= d.x + dc->origin.x && d.x + dc->origin.x < r.right && r.top <= d.y + dc->origin.y &&
            d.y + dc->origin.y < r.bottom)
            return TRUE;
    return FALSE;
}

BOOL RectVisible(HDC handle, const RECT* rect) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr || rect == nullptr) return FALSE;
    RECT d = lp_to_dp_rect(*dc, *rect);
    // The rectangle is shifted by the origin, as in PtVisible.
    d = RECT{d.left + dc->origin.x, d.top + dc->origin.y, d.right + dc->origin.x, d.bottom + dc->origin.y};
    for (const RECT& r : dc->clip_rects())
        if (!rect_empty(rect_intersection(r, d))) return TRUE;
    return FALSE;
}
