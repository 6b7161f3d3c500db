// Invalidation, WM_PAINT, window DCs and scrolling.
//
// Windows draw straight into the screen bitmap through DCs cut to their visible region (what no
// window above covers), as on the target: nothing keeps a copy of a covered window, so whatever a
// move or a hide uncovers is invalidated and repainted by its owner. Each window keeps its invalid
// area as a region (a list of rectangles), so validating part of it leaves the rest to paint;
// BeginPaint clips the paint DC to that region and hands out its bounding box as the paint
// rectangle.
#include <algorithm>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/region.h"
#include "user/frame.h"
#include "user/paint.h"
#include "user/queue.h"
#include "win16/gdi.h"

namespace orv::user {

namespace {

using orv::gdi::Region;

bool rect_empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT offset(RECT r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

RECT unite(const RECT& a, const RECT& b) {
    if (rect_empty(a)) return b;
    if (rect_empty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Where a shown top-level window covers the screen: its rectangle, or its icon and title.
Region top_level_cover(const Window& w) {
    if (w.minimized) return Region(std::vector<RECT>{icon_rect_screen(w), icon_title_rect_screen(w)});
    return Region(window_rect_screen(w));
}

Region shifted(Region r, int dx, int dy) {
    r.offset(dx, dy);
    return r;
}

// Adds `area` (client coordinates) to the window's update region.
void add_to_update(Window& w, const Region& area, bool erase) {
    if (area.empty()) return;
    w.update.add(area);
    w.needs_paint = true;
    if (erase) w.needs_erase = true;
}

// Takes `area` (client coordinates, all of it when null) out of the update region. A window
// whose frame still waits for WM_NCPAINT keeps its WM_PAINT.
void remove_from_update(Window& w, const Region* area) {
    if (area)
        w.update.subtract(*area);
    else
        w.update.set(Region());
    if (w.update.empty()) {
        w.needs_erase = false;
        w.needs_paint = w.needs_ncpaint;
    }
}

void invalidate_window_area(Window& w, const Region& screen_area, bool erase) {
    RECT c = client_rect_screen(w);
    RECT wr = window_rect_screen(w);
    add_to_update(w, shifted(screen_area.intersected(c), -c.left, -c.top), erase);
    Region in_window = screen_area.intersected(wr);
    bool touches_frame =
        !in_window.empty() && !Region::combine(in_window, Region(c), Region::Op::Diff).empty();
    if (touches_frame) {
        w.needs_ncpaint = true;
        w.needs_paint = true;
    }
}

void invalidate_tree(HWND hwnd, const Region& area) {
    Window* w = window(hwnd);
    if (!w || !paintable(*w)) return;
    if (!area.intersects(window_rect_screen(*w))) return;
    invalidate_window_area(*w, area, true);
    for (HWND k : w->children)
        invalidate_tree(k, area);
}

// A window without WS_CLIPCHILDREN erases and paints over its children, so an invalidation of it
// reaches the children under the area (and theirs, by the same rule).
void invalidate_children(const Window& w, const Region& screen_area, bool erase) {
    if (w.style & WS_CLIPCHILDREN) return;
    for (HWND k : w.children) {
        Window* kw = window(k);
        if (!kw || !paintable(*kw)) continue;
        if (!screen_area.intersects(window_rect_screen(*kw))) continue;
        invalidate_window_area(*kw, screen_area, erase);
        invalidate_children(*kw, screen_area, erase);
    }
}

// Invalidates part of a window's client area (client coordinates, all of it when null).
void invalidate_client(HWND hwnd, const Region* area, bool erase) {
    Window* w = window(hwnd);
    if (!w || !paintable(*w)) return;
    RECT c = client_rect_screen(*w);
    Region r = area ? shifted(*area, c.left, c.top).intersected(c) : Region(c);
    if (r.empty()) return;
    add_to_update(*w, shifted(r, -c.left, -c.top), erase);
    invalidate_children(*w, r, erase);
}

// The program's region behind a handle, or null for handle 0 (the whole client area).
// `*bad` is set for a handle that is not a live region.
const Region* program_region(HRGN handle, bool* bad) {
    *bad = false;
    if (!handle) return nullptr;
    const Region* r = orv::gdi::region_from_handle(handle);
    if (!r) *bad = true;
    return r;
}

// Sends WM_ERASEBKGND for the update region now, as GetUpdateRect and GetUpdateRgn do when asked.
void erase_now(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w || !w->needs_erase || w->update.empty() || !paintable(*w)) return;
    w->needs_erase = false;
    HDC dc = make_window_dc(hwnd, true, &w->update.region());
    SendMessage(hwnd, WM_ERASEBKGND, dc, 0);
    DeleteDC(dc);
}

} // namespace

bool paintable(const Window& w) {
    if (w.hwnd == state().desktop) return true;
    if (!(w.style & WS_VISIBLE) || !w.redraw) return false;
    Window* p = window(w.parent);
    if (!p) return false;
    if (p->hwnd == state().desktop) return true;
    if (p->minimized) return false;
    return paintable(*p);
}

Region visible_region(const Window& w, bool client_only) {
    auto& s = state();
    if (!paintable(w)) return Region();
    RECT base = client_only ? client_rect_screen(w) : window_rect_screen(w);
    if (w.minimized && is_top_level(w)) base = icon_rect_screen(w);
    Region vis(base);
    vis = vis.intersected(RECT{0, 0, s.screen_width, s.screen_height});
    // Up the tree: cut to each ancestor's client area and remove the siblings stacked above.
    const Window* cur = &w;
    while (cur && cur->hwnd != s.desktop) {
        Window* parent = window(cur->parent);
        if (!parent) break;
        if (parent->hwnd != s.desktop) vis = vis.intersected(client_rect_screen(*parent));
        bool clip_siblings = parent->hwnd == s.desktop || (cur->style & WS_CLIPSIBLINGS);
        if (clip_siblings) {
            for (HWND sib : parent->children) {
                if (sib == cur->hwnd) break;
                Window* o = window(sib);
                if (!o || !paintable(*o)) continue;
                Region cover =
                    parent->hwnd == s.desktop ? top_level_cover(*o) : Region(window_rect_screen(*o));
                vis = Region::combine(vis, cover, Region::Op::Diff);
            }
        }
        cur = parent;
    }
    if (w.hwnd == s.desktop) {
        for (HWND h : w.children) {
            Window* o = window(h);
            if (o && paintable(*o) && !o->minimized)
                vis = Region::combine(vis, Region(window_rect_screen(*o)), Region::Op::Diff);
        }
    } else if ((w.style & WS_CLIPCHILDREN) || !client_only) {
        if (w.style & WS_CLIPCHILDREN) {
            for (HWND h : w.children) {
                Window* o = window(h);
                if (o && paintable(*o))
                    vis = Region::combine(vis, Region(window_rect_screen(*o)), Region::Op::Diff);
            }
        }
    }
    return vis;
}

void invalidate_screen_area(const RECT& area) {
    auto& s = state();
    RECT a = orv::gdi::rect_intersection(area, RECT{0, 0, s.screen_width, s.screen_height});
    if (rect_empty(a)) return;
    mark_dirty(a);
    Window* d = window(s.desktop);
    Region invalid(a);
    add_to_update(*d, invalid, true);
    for (HWND h : top_level_list()) {
        Window* w = window(h);
        if (!w || !paintable(*w)) continue;
        if (w->minimized) continue; // the desktop draws icons
        invalidate_tree(h, invalid);
    }
}

void invalidate_below(const Window& w) {
    invalidate_screen_area(window_rect_screen(w));
}

HWND window_to_paint(const Task& t, HWND filter) {
    // Parents paint before their children: a walk by levels from the top-level windows. With a
    // filter only the filter window's part of that walk is taken, which keeps its order; a loop
    // that peeks at its dialog's messages after every block of a file so looks at a handful of
    // windows, not at all of them. The list is kept between calls, which never nest.
    thread_local std::vector<HWND> order;
    order.clear();
    if (filter == 0 || filter == state().desktop) {
        order.assign(top_level_list().begin(), top_level_list().end());
    } else {
        const Window* f = window(filter);
        if (!f) return 0;
        // The whole walk never goes below a minimized window.
        for (const Window* a = window(f->parent); a && a->hwnd != state().desktop; a = window(a->parent))
            if (a->minimized) return 0;
        order.push_back(filter);
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        Window* w = window(order[i]);
        if (!w) continue;
        if (w->task == t.htask && w->needs_paint && !w->minimized && paintable(*w)) return w->hwnd;
        if (!w->minimized)
            for (HWND k : w->children)
                order.push_back(k);
    }
    return 0;
}

HDC make_window_dc(HWND hwnd, bool client_only, const Region* extra_clip_client) {
    Window* w = window(hwnd);
    if (!w) return 0;
    RECT origin_rect = client_only ? client_rect_screen(*w) : window_rect_screen(*w);
    if (w->minimized && is_top_level(*w)) origin_rect = icon_rect_screen(*w);
    Region vis = visible_region(*w, client_only);
    if (extra_clip_client) {
        RECT c = client_rect_screen(*w);
        vis = Region::combine(vis, shifted(*extra_clip_client, c.left, c.top), Region::Op::And);
    }
    vis.offset(-origin_rect.left, -origin_rect.top);
    HDC dc = orv::gdi::create_surface_dc(orv::gdi::screen(), POINT{origin_rect.left, origin_rect.top}, vis);
    if (orv::gdi::DC* d = orv::gdi::dc_from_handle(dc)) d->window = hwnd;
    // Whatever the DC draws will change the screen there.
    RECT b = vis.bounds();
    mark_dirty(offset(b, origin_rect.left, origin_rect.top));
    return dc;
}

HBRUSH class_brush(const Window& w, bool* temporary) {
    *temporary = false;
    HBRUSH b = w.cls ? w.cls->background : 0;
    // A system colour index + 1 stands for a brush of that colour. Handles start at 1, so a small
    // value can also be a live object of another kind: only a live brush is taken as a brush.
    bool live_brush = core::HandleSpace::instance().kind_of(b) == core::HandleKind::Brush;
    if (b != 0 && b <= COLOR_ENDCOLORS + 1 && !live_brush) {
        *temporary = true;
        return CreateSolidBrush(GetSysColor(b - 1));
    }
    return b;
}

void paint_desktop() {
    auto& s = state();
    Window* d = window(s.desktop);
    if (!d->needs_paint) return;
    d->needs_paint = false;
    d->needs_erase = false;
    Region invalid = d->update.take();
    RECT area = invalid.bounds();
    HDC dc = make_window_dc(s.desktop, true, &invalid);
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    ReleaseDC(0, dc);
    // Minimized windows: their icon and title.
    for (auto it = top_level_list().rbegin(); it != top_level_list().rend(); ++it) {
        Window* w = window(*it);
        if (!w || !w->minimized || !paintable(*w)) continue;
        RECT ir = icon_title_rect_screen(*w);
        RECT pic = icon_rect_screen(*w);
        if (rect_empty(orv::gdi::rect_intersection(unite(ir, pic), area))) continue;
        draw_desktop_icon(*w);
    }
}

} // namespace orv::user

using namespace orv::user;

// Adds to the window's update region (the whole screen for window 0 or the desktop). A window
// without WS_CLIPCHILDREN passes the area on to the children under it, since it paints over them.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    auto& s = state();
    if (hwnd == 0 || hwnd == s.desktop) {
        RECT all{0, 0, s.screen_width, s.screen_height};
        invalidate_screen_area(rect ? *rect : all);
        return;
    }
    if (!rect) {
        invalidate_client(hwnd, nullptr, erase != FALSE);
        return;
    }
    Region area(*rect);
    invalidate_client(hwnd, &area, erase != FALSE);
}

void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    bool bad = false;
    const Region* area = program_region(region, &bad);
    if (bad) return;
    auto& s = state();
    if (hwnd == 0 || hwnd == s.desktop) {
        if (!area) {
            invalidate_screen_area(RECT{0, 0, s.screen_width, s.screen_height});
            return;
        }
        for (const RECT& r : area->rects())
            invalidate_screen_area(r);
        return;
    }
    invalidate_client(hwnd, area, erase != FALSE);
}

// Takes the rectangle (client coordinates; the whole area when null) out of the update region;
// the rest still gets WM_PAINT.
void ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = window(hwnd);
    if (!w) return;
    if (!rect) {
        remove_from_update(*w, nullptr);
        return;
    }
    Region area(*rect);
    remove_from_update(*w, &area);
}

void ValidateRgn(HWND hwnd, HRGN region) {
    Window* w = window(hwnd);
    bool bad = false;
    const Region* area = program_region(region, &bad);
    if (!w || bad) return;
    remove_from_update(*w, area);
}

// The update region's bounding box (client coordinates), erased first when asked and due.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    if (!window(hwnd)) return FALSE;
    if (erase) erase_now(hwnd);
    Window* w = window(hwnd);
    if (!w) return FALSE;
    RECT box = w->update.bounds();
    if (rect) *rect = box;
    return w->update.empty() ? FALSE : TRUE;
}

// Copies the update region into `region` (client coordinates); returns its kind, or ERROR.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    Region* out = orv::gdi::region_from_handle(region);
    if (!window(hwnd) || !out) return ERROR;
    if (erase) erase_now(hwnd);
    Window* w = window(hwnd);
    if (!w) return ERROR;
    *out = w->update.region();
    if (out->empty()) return NULLREGION;
    return out->rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void UpdateWindow(HWND hwnd) {
    Window* w = window(hwnd);
    if (!w) return;
    if (w->needs_paint && paintable(*w) && !w->minimized) SendMessage(hwnd, WM_PAINT, 0, 0);
    w = window(hwnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids)
        UpdateWindow(k);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = window(hwnd);
    if (!w || !ps) return 0;
    // The caret leaves the screen while its owner paints, and comes back at EndPaint.
    caret_step_aside(hwnd);
    if (w->needs_ncpaint) {
        w->needs_ncpaint = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = window(hwnd))) return 0;
    }
    Region area = w->update.take();
    bool erase = w->needs_erase;
    w->needs_paint = false;
    w->needs_erase = false;
    w->in_paint = true;
    HDC dc = make_window_dc(hwnd, true, &area);
    ps->hdc = dc;
    ps->rcPaint = area.empty() ? RECT{} : area.bounds();
    ps->fErase = TRUE;
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    return dc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (Window* w = window(hwnd)) w->in_paint = false;
    if (ps && ps->hdc) DeleteDC(ps->hdc);
    caret_step_back(hwnd);
}

HDC GetDC(HWND hwnd) {
    if (hwnd == 0) return make_window_dc(state().desktop, false, nullptr);
    return make_window_dc(hwnd, true, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
    if (hwnd == 0) return make_window_dc(state().desktop, false, nullptr);
    return make_window_dc(hwnd, false, nullptr);
}

int ReleaseDC(HWND, HDC dc) {
    return DeleteDC(dc) ? 1 : 0;
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    Window* w = window(hwnd);
    if (!w || (dx == 0 && dy == 0)) return;
    RECT c = client_rect_screen(*w);
    RECT area = scroll ? offset(*scroll, c.left, c.top) : c;
    area = orv::gdi::rect_intersection(area, c);
    if (clip) area = orv::gdi::rect_intersection(area, offset(*clip, c.left, c.top));
    if (rect_empty(area)) return;
    // The caret must not be copied along with the pixels.
    bool caret_aside = caret_step_aside(hwnd);
    orv::gdi::Region vis = visible_region(*w, true).intersected(area);
    // Pixels move only where both their old and their new place are visible.
    orv::gdi::Region src = vis;
    src.offset(dx, dy);
    orv::gdi::Region moved = orv::gdi::Region::combine(src, vis, orv::gdi::Region::Op::And);
    auto& bmp = orv::gdi::screen();
    RECT mb = moved.bounds();
    if (!moved.empty()) {
        int bw = mb.right - mb.left, bh = mb.bottom - mb.top;
        std::vector<std::uint32_t> copy(static_cast<std::size_t>(bw) * bh);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                int sx = mb.left + x - dx, sy = mb.top + y - dy;
                copy[static_cast<std::size_t>(y) * bw + x] = bmp.contains(sx, sy) ? bmp.value_at(sx, sy) : 0;
            }
        for (const RECT& r : moved.rects())
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    if (bmp.contains(x, y))
                        bmp.set_value(x, y, copy[static_cast<std::size_t>(y - mb.top) * bw + (x - mb.left)]);
        mark_dirty(mb);
    }
    // The uncovered strip (and whatever could not be copied) is repainted.
    orv::gdi::Region exposed =
        orv::gdi::Region::combine(orv::gdi::Region(area), moved, orv::gdi::Region::Op::Diff);
    // What was invalid moves with the pixels, cut to the scrolled area where it lands.
    if (w->needs_paint && !w->update.empty()) {
        RECT area_client = offset(area, -c.left, -c.top);
        const Region& invalid = w->update.region();
        Region moved_part = shifted(invalid.intersected(area_client), dx, dy).intersected(area_client);
        Region outside = Region::combine(invalid, Region(area_client), Region::Op::Diff);
        w->update.set(Region::combine(outside, moved_part, Region::Op::Or));
    }
    for (const RECT& r : exposed.rects()) {
        RECT rc = offset(r, -c.left, -c.top);
        InvalidateRect(hwnd, &rc, TRUE);
    }
    if (!scroll) {
        for (HWND k : std::vector<HWND>(w->children)) {
            Window* kw = window(k);
            if (kw)
                SetWindowPos(k, 0, kw->rect.left + dx, kw->rect.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (caret_aside) caret_step_back(hwnd);
}
