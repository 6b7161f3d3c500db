// BitBlt and StretchBlt: one routine scales, converts the source to the destination's format,
// and combines pattern, source and destination by the operation's truth table.
//
// Format conversion follows the target: a monochrome source drawn on colour gives the
// destination DC's background colour for 1 bits and its text colour for 0 bits; a colour source
// drawn on monochrome gives 1 where the pixel equals the source DC's background colour, 0 elsewhere.
// When a stretch drops pixels, BLACKONWHITE keeps their AND, WHITEONBLACK their OR, and
// COLORONCOLOR simply leaves them out.
#include <algorithm>
#include <optional>
#include <vector>

#include "gdi/dc.h"
#include "gdi/metafile_recorder.h"
#include "gdi/objects.h"
#include "gdi/raster.h"
#include "gdi/rop.h"

using namespace orv::gdi;

namespace {

DC* drawable(HDC handle) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr || dc->target == nullptr || dc->kind == DcKind::Info) return nullptr;
    return dc;
}

// Source pixels mapped onto the destination's columns or rows: for destination index i the source
// range [first, last), in source target coordinates (already mirrored when the signs differ).
struct Axis {
    std::vector<int> first, last;
    std::vector<bool> valid;
};

Axis map_axis(int dest_len, int src_start, int src_len, bool mirror, int src_limit, bool combine) {
    Axis a;
    a.first.resize(static_cast<std::size_t>(dest_len));
    a.last.resize(static_cast<std::size_t>(dest_len));
    a.valid.resize(static_cast<std::size_t>(dest_len));
    for (int i = 0; i < dest_len; ++i) {
        long long lo = static_cast<long long>(i) * src_len / dest_len;
        long long hi = static_cast<long long>(i + 1) * src_len / dest_len;
        if (!combine || hi <= lo) hi = lo + 1;
        int f, l;
        if (mirror) {
            f = src_start + src_len - static_cast<int>(hi);
            l = src_start + src_len - static_cast<int>(lo);
        } else {
            f = src_start + static_cast<int>(lo);
            l = src_start + static_cast<int>(hi);
        }
        f = std::max(f, 0);
        l = std::min(l, src_limit);
        auto k = static_cast<std::size_t>(i);
        a.first[k] = f;
        a.last[k] = l;
        a.valid[k] = f < l;
    }
    return a;
}

struct Conversion {
    enum class Kind { Same, MonoToColour, ColourToMono, Colour } kind = Kind::Same;
    std::uint32_t one = 0, zero = 0; // mono -> colour values
    COLORREF source_bk = 0;          // colour -> mono
};

Conversion conversion_for(const DC& src, const DC& dest) {
    const Bitmap &s = *src.target, &d = *dest.target;
    Conversion c;
    if (s.monochrome() && d.monochrome()) {
        c.kind = Conversion::Kind::Same;
    } else if (s.monochrome()) {
        c.kind = Conversion::Kind::MonoToColour;
        c.one = d.value_of(dest.bk_colour);
        c.zero = d.value_of(dest.text_colour);
    } else if (d.monochrome()) {
        c.kind = Conversion::Kind::ColourToMono;
        c.source_bk = src.bk_colour & 0xFFFFFF;
    } else if (s.bits_per_pixel() == d.bits_per_pixel() && !s.indexed()) {
        c.kind = Conversion::Kind::Same;
    } else {
        c.kind = Conversion::Kind::Colour;
    }
    return c;
}

// Combined source value of a range, in the space the stretch mode works in: the raw bit for
// monochrome, 0x00RRGGBB for everything else.
std::uint32_t raw_to_space(const Bitmap& s, std::uint32_t v) {
    return s.monochrome() || !s.indexed() ? v : colorref_to_rgb(s.colour_of(v));
}

std::uint32_t space_to_dest(const Bitmap& s, const Bitmap& d, const Conversion& c, std::uint32_t v) {
    switch (c.kind) {
        case Conversion::Kind::Same: return v;
        case Conversion::Kind::MonoToColour: return (v & 1) ? c.one : c.zero;
        case Conversion::Kind::ColourToMono:
            return rgb_to_colorref(s.monochrome() ? v : v & 0xFFFFFF) == c.source_bk ? 1u : 0u;
        case Conversion::Kind::Colour: return d.value_of(rgb_to_colorref(v));
    }
    return v;
}

struct Rect16 {
    int x0, y0, x1, y1; // device corners as given (may run backwards)
};

Rect16 device_corners(const DC& dc, int x, int y, int w, int h) {
    POINT a = lp_to_dp(dc, POINT{x, y}), b = lp_to_dp(dc, POINT{x + w, y + h});
    return Rect16{a.x, a.y, b.x, b.y};
}

// Everything a blit needs row by row, worked out once from the two DCs.
struct BlitJob {
    const DC& dest;
    const Bitmap& source;
    Bitmap& target;
    std::uint8_t rop;
    const std::optional<Pattern>& pattern;
    RECT area; // the destination box in target pixels
    Axis cols, rows;
    Conversion conv;
    bool combine;    // a shrinking stretch that merges source pixels
    bool and_mode;   // BLACKONWHITE merges by AND, the others by OR
    bool one_to_one; // every destination column reads one source column, in order
    bool direct;     // ... and in the destination's format, so source rows feed the operation as they are
    std::vector<std::uint32_t> s_row, p_row;
};

// The source box in target pixels of the source bitmap.
RECT source_box_of(const DC& src, int sx, int sy, int sw, int sh) {
    Rect16 s = device_corners(src, sx, sy, sw, sh);
    RECT box = rect_normalised(RECT{s.x0, s.y0, s.x1, s.y1});
    return RECT{box.left + src.origin.x, box.top + src.origin.y, box.right + src.origin.x,
                box.bottom + src.origin.y};
}

void fill_pattern(BlitJob& job, int ty, int from, int to) {
    for (int tx = from; tx < to; ++tx)
        job.p_row[static_cast<std::size_t>(tx - job.area.left)] =
            job.pattern->at(tx - job.dest.origin.x, ty - job.dest.origin.y);
}

// Same format, same size, no mirror: the source row feeds the operation as it is. Valid columns form
// one interval here; false when this row leaves the source, for the general path to take it.
bool blit_row_direct(BlitJob& job, int ty, const RECT& r) {
    const auto row_index = static_cast<std::size_t>(ty - job.area.top);
    const auto first_index = static_cast<std::size_t>(r.left - job.area.left);
    const auto last_index = static_cast<std::size_t>(r.right - 1 - job.area.left);
    if (r.left >= r.right || !job.cols.valid[first_index] || !job.cols.valid[last_index]) return false;
    if (job.pattern) fill_pattern(job, ty, r.left, r.right);
    rop_row(job.rop, job.pattern ? job.p_row.data() + (r.left - job.area.left) : nullptr,
            job.source.row(job.rows.first[row_index]) + job.cols.first[first_index],
            job.target.row(ty) + r.left, r.right - r.left, job.target.value_mask());
    return true;
}

// The source value for destination column `ci` of row `row_index`, before conversion: one pixel, or
// the AND / OR of the pixels a shrinking stretch merges.
std::uint32_t source_value(const BlitJob& job, std::size_t ci, std::size_t row_index) {
    if (!job.combine)
        return raw_to_space(job.source, job.source.value_at(job.cols.first[ci], job.rows.first[row_index]));
    std::uint32_t v = job.and_mode ? 0xFFFFFFFFu : 0u;
    for (int yy = job.rows.first[row_index]; yy < job.rows.last[row_index]; ++yy)
        for (int xx = job.cols.first[ci]; xx < job.cols.last[ci]; ++xx) {
            std::uint32_t sv = raw_to_space(job.source, job.source.value_at(xx, yy));
            v = job.and_mode ? (v & sv) : (v | sv);
        }
    return v;
}

// Source values, in the destination's format, for the clipped part of a row. A monochrome row
// painted in two colours (masks, tiles) skips the general conversion.
void convert_source_row(BlitJob& job, int ty, const RECT& r) {
    const auto row_index = static_cast<std::size_t>(ty - job.area.top);
    const bool two_colours = job.one_to_one && job.conv.kind == Conversion::Kind::MonoToColour;
    for (int tx = r.left; tx < r.right; ++tx) {
        const auto ci = static_cast<std::size_t>(tx - job.area.left);
        if (!job.cols.valid[ci]) continue;
        if (two_colours)
            job.s_row[ci] = job.source.value_at(job.cols.first[ci], job.rows.first[row_index])
                                ? job.conv.one
                                : job.conv.zero;
        else
            job.s_row[ci] = space_to_dest(job.source, job.target, job.conv, source_value(job, ci, row_index));
        if (job.pattern) job.p_row[ci] = job.pattern->at(tx - job.dest.origin.x, ty - job.dest.origin.y);
    }
}

// Applies the operation over the runs of columns whose source exists.
void apply_valid_runs(BlitJob& job, int ty, const RECT& r) {
    auto valid = [&](int tx) { return job.cols.valid[static_cast<std::size_t>(tx - job.area.left)]; };
    int run_start = r.left;
    while (run_start < r.right) {
        while (run_start < r.right && !valid(run_start))
            ++run_start;
        int run_end = run_start;
        while (run_end < r.right && valid(run_end))
            ++run_end;
        if (run_end > run_start) {
            const auto off = static_cast<std::size_t>(run_start - job.area.left);
            rop_row(job.rop, job.pattern ? job.p_row.data() + off : nullptr, job.s_row.data() + off,
                    job.target.row(ty) + run_start, run_end - run_start, job.target.value_mask());
        }
        run_start = run_end;
    }
}

void blit_clip_rect(BlitJob& job, const RECT& clip) {
    const RECT r = rect_intersection(job.area, clip);
    for (int ty = r.top; ty < r.bottom; ++ty) {
        if (!job.rows.valid[static_cast<std::size_t>(ty - job.area.top)]) continue;
        if (job.direct && blit_row_direct(job, ty, r)) continue;
        convert_source_row(job, ty, r);
        apply_valid_runs(job, ty, r);
    }
}

// StretchBlt mirrors when the logical width (or height) signs of the two sides differ; BitBlt never does.
BOOL blit(HDC dest_handle, int x, int y, int w, int h, HDC src_handle, int sx, int sy, int sw, int sh,
          DWORD code, bool may_mirror) {
    DC* dest = drawable(dest_handle);
    if (dest == nullptr) return FALSE;
    const std::uint8_t rop = rop3_index(code);
    const bool uses_source = rop_uses_source(rop);
    DC* src = uses_source ? drawable(src_handle) : nullptr;
    if (uses_source && src == nullptr) return FALSE;

    Rect16 d = device_corners(*dest, x, y, w, h);
    RECT dest_box = rect_normalised(RECT{d.x0, d.y0, d.x1, d.y1});
    if (rect_empty(dest_box)) return TRUE;
    const int dw = dest_box.right - dest_box.left, dh = dest_box.bottom - dest_box.top;

    std::optional<Pattern> pattern;
    if (rop_uses_pattern(rop)) {
        pattern = realise_brush(*dest, selected_brush(*dest));
        if (!pattern) pattern = solid_pattern(0); // a null brush acts as black
    }
    if (!uses_source) {
        paint_rect(*dest, dest_box, pattern.value_or(solid_pattern(0)), rop);
        return TRUE;
    }

    const RECT src_box = source_box_of(*src, sx, sy, sw, sh);
    const bool mirror_x = may_mirror && (w < 0) != (sw < 0);
    const bool mirror_y = may_mirror && (h < 0) != (sh < 0);
    const int sw_abs = src_box.right - src_box.left, sh_abs = src_box.bottom - src_box.top;
    if (sw_abs == 0 || sh_abs == 0) return TRUE;

    // Reading and writing the same bitmap: read from a copy so that overlapping areas move whole.
    std::optional<Bitmap> copy;
    if (src->target == dest->target) copy = *src->target;
    const Bitmap& source = copy ? *copy : *src->target;

    const int mode = dest->stretch_mode;
    const bool combine = mode != COLORONCOLOR && (sw_abs > dw || sh_abs > dh);
    const Conversion conv = conversion_for(*src, *dest);
    const bool one_to_one = !combine && !mirror_x && sw_abs == dw;
    BlitJob job{*dest,
                source,
                *dest->target,
                rop,
                pattern,
                RECT{dest_box.left + dest->origin.x, dest_box.top + dest->origin.y,
                     dest_box.right + dest->origin.x, dest_box.bottom + dest->origin.y},
                map_axis(dw, src_box.left, sw_abs, mirror_x, source.width(), combine),
                map_axis(dh, src_box.top, sh_abs, mirror_y, source.height(), combine),
                conv,
                combine,
                mode == BLACKONWHITE,
                one_to_one,
                one_to_one && conv.kind == Conversion::Kind::Same,
                std::vector<std::uint32_t>(static_cast<std::size_t>(dw)),
                std::vector<std::uint32_t>(static_cast<std::size_t>(dw))};
    for (const RECT& clip : dest->clip_rects())
        blit_clip_rect(job, clip);
    return TRUE;
}

} // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x, int source_y,
            DWORD rop) {
    if (meta_record_blit(dest, x, y, width, height, rop_uses_source(rop3_index(rop)) ? source : HDC{0},
                         source_x, source_y, width, height, rop))
        return TRUE;
    // The same logical size on both sides; different mapping modes make it a stretch.
    const DC* s = dc_from_handle(source);
    const DC* d = dc_from_handle(dest);
    if (s == nullptr || d == nullptr || s->map_mode == MM_TEXT)
        return blit(dest, x, y, width, height, source, source_x, source_y, width, height, rop, false);
    // Convert the destination extent to device pixels, then to the source's logical units.
    POINT a = lp_to_dp(*d, POINT{x, y}), b = lp_to_dp(*d, POINT{x + width, y + height});
    POINT sa = lp_to_dp(*s, POINT{source_x, source_y});
    POINT sb = dp_to_lp(*s, POINT{sa.x + (b.x - a.x), sa.y + (b.y - a.y)});
    return blit(dest, x, y, width, height, source, source_x, source_y, sb.x - source_x, sb.y - source_y, rop,
                false);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x, int source_y,
                int source_width, int source_height, DWORD rop) {
    if (meta_record_blit(dest, x, y, width, height, rop_uses_source(rop3_index(rop)) ? source : HDC{0},
                         source_x, source_y, source_width, source_height, rop))
        return TRUE;
    return blit(dest, x, y, width, height, source, source_x, source_y, source_width, source_height, rop,
                true);
}
