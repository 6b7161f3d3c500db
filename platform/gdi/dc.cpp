/*
 * Looks up DCs by handle, maps between logical and device coordinates, and writes fills and
 * monochrome masks onto a DC's target bitmap. Device coordinates become target pixels by adding
 * the DC's origin, and clip_rects caches, in target pixels, the intersection of the target bounds
 * with the visible and clip regions. Fills and masks loop over those cached rectangles, so a
 * change of origin, region or target size must mark the clip dirty before the next draw.
 */
#include "gdi/dc.h"

#include <algorithm>
#include <cstdlib>

#include "gdi/font_hooks.h"
#include "gdi/objects.h"
#include "gdi/state.h"

namespace orv::gdi {

DC* dc_from_handle(HDC dc) {
    return state().dcs.get(dc);
}

// Recomputes only when marked dirty or when the target changed size; a DC without a target, or an
// information DC, yields no rectangles, so drawing loops do nothing.
const std::vector<RECT>& DC::clip_rects() {
    if (target == nullptr || kind == DcKind::Info) {
        clip_rects_.clear();
        return clip_rects_;
    }
    if (!clip_dirty_ && target_width_ == target->width() && target_height_ == target->height())
        return clip_rects_;
    target_width_ = target->width();
    target_height_ = target->height();
    Region area(RECT{0, 0, target_width_, target_height_});
    // Each region present is moved from device coordinates to target pixels by origin and
    // intersected in; an absent region does not restrict.
    for (const auto* part : {&visible, &clip}) {
        if (!part->has_value()) continue;
        Region moved = **part;
        moved.offset(origin.x, origin.y);
        area = Region::combine(area, moved, Region::Op::And);
    }
    clip_rects_ = area.rects();
    clip_dirty_ = false;
    return clip_rects_;
}

HDC create_surface_dc(Bitmap& target, POINT origin, const Region& visible) {
    auto dc = std::make_unique<DC>();
    dc->kind = DcKind::Surface;
    dc->target = &target;
    dc->origin = origin;
    dc->visible = visible;
    // Attributes are reset after the target is set, since the reset also marks the clip dirty.
    reset_dc_attributes(*dc);
    return state().dcs.add(std::move(dc));
}

void set_surface(HDC handle, POINT origin, const Region& visible) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return;
    dc->origin = origin;
    dc->visible = visible;
    // Marks the cached clip stale, so the next clip_rects call recomputes it.
    dc->invalidate_clip();
}

void reset_dc_attributes(DC& dc) {
    HBITMAP bitmap = dc.bitmap; // the selected bitmap stays: it is the DC's surface
    // Overwrites the whole DcState base, which would clear the selected bitmap, hence its save and
    // restore around this line.
    static_cast<DcState&>(dc) = DcState{};
    dc.bitmap = bitmap;
    dc.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc.font = default_font();
    dc.saved.clear();
    dc.invalidate_clip();
}

namespace {

// v * num / den rounded to the nearest integer, halves away from zero.
int scale(int v, int num, int den) {
    // A zero denominator returns the value unscaled rather than dividing by zero.
    if (den == 0) return v;
    long long p = static_cast<long long>(v) * num;
    long long q = p / den, r = p % den;
    // Rounds halves away from zero: scale(5, 1, 2) gives q = 2, r = 1, and 2 >= 2 makes it 3;
    // scale(-5, 1, 2) likewise gives -3.
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(den))) q += ((p < 0) != (den < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

} // namespace

POINT lp_to_dp(const DC& dc, POINT p) {
    // MM_TEXT is a pure translation between origins, with the extents ignored.
    if (dc.map_mode == MM_TEXT)
        return POINT{p.x - dc.window_org.x + dc.viewport_org.x, p.y - dc.window_org.y + dc.viewport_org.y};
    // Other modes subtract the window origin, scale by viewport extent over window extent, then
    // add the viewport origin.
    return POINT{scale(p.x - dc.window_org.x, dc.viewport_ext.cx, dc.window_ext.cx) + dc.viewport_org.x,
                 scale(p.y - dc.window_org.y, dc.viewport_ext.cy, dc.window_ext.cy) + dc.viewport_org.y};
}

POINT dp_to_lp(const DC& dc, POINT p) {
    if (dc.map_mode == MM_TEXT)
        return POINT{p.x - dc.viewport_org.x + dc.window_org.x, p.y - dc.viewport_org.y + dc.window_org.y};
    return POINT{scale(p.x - dc.viewport_org.x, dc.window_ext.cx, dc.viewport_ext.cx) + dc.window_org.x,
                 scale(p.y - dc.viewport_org.y, dc.window_ext.cy, dc.viewport_ext.cy) + dc.window_org.y};
}

int lx_to_dx(const DC& dc, int n) {
    // Lengths drop the sign, so a negative extent flips coordinates but not sizes.
    return std::abs(scale(n, dc.viewport_ext.cx, dc.window_ext.cx));
}
int ly_to_dy(const DC& dc, int n) {
    return std::abs(scale(n, dc.viewport_ext.cy, dc.window_ext.cy));
}
int dx_to_lx(const DC& dc, int n) {
    return std::abs(scale(n, dc.window_ext.cx, dc.viewport_ext.cx));
}
int dy_to_ly(const DC& dc, int n) {
    return std::abs(scale(n, dc.window_ext.cy, dc.viewport_ext.cy));
}

RECT lp_to_dp_rect(const DC& dc, const RECT& r) {
    POINT a = lp_to_dp(dc, POINT{r.left, r.top});
    POINT b = lp_to_dp(dc, POINT{r.right, r.bottom});
    // Normalised because a flipped axis can put the corners in reverse order.
    return rect_normalised(RECT{a.x, a.y, b.x, b.y});
}

void fill_device_rect(DC& dc, const RECT& device, COLORREF colour) {
    if (dc.target == nullptr) return;
    // Shifts the device rectangle into target pixels to match the clip rectangles.
    RECT area{device.left + dc.origin.x, device.top + dc.origin.y, device.right + dc.origin.x,
              device.bottom + dc.origin.y};
    const std::uint32_t value = dc.target->value_of(colour);
    for (const RECT& clip : dc.clip_rects()) {
        RECT r = rect_intersection(area, clip);
        for (int y = r.top; y < r.bottom; ++y)
            std::fill(dc.target->row(y) + r.left, dc.target->row(y) + r.right, value);
    }
}

void draw_mono_mask(DC& dc, int x, int y, const std::uint8_t* bits, int width, int height, int pitch,
                    COLORREF colour, const RECT* extra_clip) {
    // A null mask or a non-positive size draws nothing.
    if (dc.target == nullptr || bits == nullptr || width <= 0 || height <= 0) return;
    const int left = x + dc.origin.x, top = y + dc.origin.y;
    RECT area{left, top, left + width, top + height};
    if (extra_clip != nullptr)
        area =
            rect_intersection(area, RECT{extra_clip->left + dc.origin.x, extra_clip->top + dc.origin.y,
                                         extra_clip->right + dc.origin.x, extra_clip->bottom + dc.origin.y});
    const std::uint32_t value = dc.target->value_of(colour);
    for (const RECT& clip : dc.clip_rects()) {
        RECT r = rect_intersection(area, clip);
        for (int py = r.top; py < r.bottom; ++py) {
            // Mask rows are indexed from the unclipped top and left, so clipping never shifts the
            // mask; pitch is the byte length of one mask row.
            const std::uint8_t* mask_row = bits + static_cast<std::ptrdiff_t>(py - top) * pitch;
            std::uint32_t* out = dc.target->row(py);
            for (int px = r.left; px < r.right; ++px) {
                int mx = px - left;
                // Bits are read most significant first: mask column 10 is byte 1, shifted right by
                // 5. Set bits paint the colour; clear bits leave the target untouched.
                if ((mask_row[mx >> 3] >> (7 - (mx & 7))) & 1) out[px] = value;
            }
        }
    }
}

} // namespace orv::gdi
