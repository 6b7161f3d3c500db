// Mapping modes: how logical coordinates become device pixels.
//
// device = (logical - window origin) * viewport extent / window extent + viewport origin.
// The metric modes fix the extents from the display's 96 pixels an inch, with y growing upwards;
// MM_ISOTROPIC starts from the MM_LOMETRIC extents and keeps one unit equally long on both axes
// by shrinking the viewport extent on the axis that would scale more.
#include <cstdlib>

#include "gdi/dc.h"
#include "gdi/metafile_recorder.h"

using namespace orv::gdi;

namespace {

inline constexpr int kPixelsPerInch = 96;

DWORD pack(int x, int y) {
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}
DWORD pack(POINT p) {
    return pack(p.x, p.y);
}
DWORD pack(SIZE s) {
    return pack(s.cx, s.cy);
}

// Logical units in one inch of the fixed modes.
int units_per_inch(int mode) {
    switch (mode) {
        case MM_LOMETRIC: return 254;
        case MM_HIMETRIC: return 2540;
        case MM_LOENGLISH: return 100;
        case MM_HIENGLISH: return 1000;
        case MM_TWIPS: return 1440;
        default: return 0;
    }
}

void fit_isotropic(DC& dc) {
    if (dc.map_mode != MM_ISOTROPIC) return;
    const long long wx = std::llabs(dc.window_ext.cx), wy = std::llabs(dc.window_ext.cy);
    const long long vx = std::llabs(dc.viewport_ext.cx), vy = std::llabs(dc.viewport_ext.cy);
    if (wx == 0 || wy == 0 || vx == 0 || vy == 0) return;
    // Compare vx/wx with vy/wy without division; the larger scale gives way.
    if (vx * wy < vy * wx) {
        long long y = (wy * vx + wx / 2) / wx;
        dc.viewport_ext.cy = static_cast<int>(dc.viewport_ext.cy < 0 ? -y : y);
    } else if (vx * wy > vy * wx) {
        long long x = (wx * vy + wy / 2) / wy;
        dc.viewport_ext.cx = static_cast<int>(dc.viewport_ext.cx < 0 ? -x : x);
    }
}

bool scalable(const DC& dc) {
    return dc.map_mode == MM_ISOTROPIC || dc.map_mode == MM_ANISOTROPIC;
}

template <class F> DWORD with_dc(HDC handle, F&& f) {
    DC* dc = dc_from_handle(handle);
    return dc == nullptr ? 0 : f(*dc);
}

} // namespace

int SetMapMode(HDC handle, int mode) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    meta_record(handle, meta::SetMapMode, {mode});
    int previous = dc->map_mode;
    dc->map_mode = mode;
    if (mode == MM_TEXT) {
        dc->window_ext = SIZE{1, 1};
        dc->viewport_ext = SIZE{1, 1};
    } else if (int units = units_per_inch(mode); units != 0 || mode == MM_ISOTROPIC) {
        if (units == 0) units = units_per_inch(MM_LOMETRIC);
        dc->window_ext = SIZE{units, units};
        dc->viewport_ext = SIZE{kPixelsPerInch, -kPixelsPerInch};
    } // MM_ANISOTROPIC keeps the extents it finds
    dc->invalidate_clip();
    return previous;
}

int GetMapMode(HDC handle) {
    const DC* dc = dc_from_handle(handle);
    return dc == nullptr ? 0 : dc->map_mode;
}

DWORD SetWindowOrg(HDC handle, int x, int y) {
    meta_record(handle, meta::SetWindowOrg, {y, x});
    return with_dc(handle, [&](DC& dc) {
        DWORD previous = pack(dc.window_org);
        dc.window_org = POINT{x, y};
        return previous;
    });
}

DWORD GetWindowOrg(HDC handle) {
    return with_dc(handle, [](DC& dc) { return pack(dc.window_org); });
}

DWORD OffsetWindowOrg(HDC handle, int dx, int dy) {
    meta_record(handle, meta::OffsetWindowOrg, {dy, dx});
    return with_dc(handle, [&](DC& dc) {
        DWORD previous = pack(dc.window_org);
        dc.window_org = POINT{dc.window_org.x + dx, dc.window_org.y + dy};
        return previous;
    });
}

DWORD SetViewportOrg(HDC handle, int x, int y) {
    meta_record(handle, meta::SetViewportOrg, {y, x});
    return with_dc(handle, [&](DC& dc) {
        DWORD previous = pack(dc.viewport_org);
        dc.viewport_org = POINT{x, y};
        return previous;
    });
}

DWORD GetViewportOrg(HDC handle) {
    return with_dc(handle, [](DC& dc) { return pack(dc.viewport_org); });
}

DWORD OffsetViewportOrg(HDC handle, int dx, int dy) {
    meta_record(handle, meta::OffsetViewportOrg, {dy, dx});
    return with_dc(handle, [&](DC& dc) {
        DWORD previous = pack(dc.viewport_org);
        dc.viewport_org = POINT{dc.viewport_org.x + dx, dc.viewport_org.y + dy};
        return previous;
    });
}

// Extents change only in the two scalable modes; elsewhere the call reports the extent and keeps it.
DWORD SetWindowExt(HDC handle, int x, int y) {
    // A picture sets its window extent whatever mode the recording DC is in.
    if (meta_record(handle, meta::SetWindowExt, {y, x})) return 1;
    return with_dc(handle, [&](DC& dc) {
        DWORD previous = pack(dc.window_ext);
        if (!scalable(dc)) return previous;
        if (x == 0 || y == 0) return DWORD{0};
        dc.window_ext = SIZE{x, y};
        fit_isotropic(dc);
        return previous;
    });
}

DWORD GetWindowExt(HDC handle) {
    return with_dc(handle, [](DC& dc) { return pack(dc.window_ext); });
}

DWORD SetViewportExt(HDC handle, int x, int y) {
    if (meta_record(handle, meta::SetViewportExt, {y, x})) return 1;
    return with_dc(handle, [&](DC& dc) {
        DWORD previous = pack(dc.viewport_ext);
        if (!scalable(dc)) return previous;
        if (x == 0 || y == 0) return DWORD{0};
        dc.viewport_ext = SIZE{x, y};
        fit_isotropic(dc);
        return previous;
    });
}

DWORD GetViewportExt(HDC handle) {
    return with_dc(handle, [](DC& dc) { return pack(dc.viewport_ext); });
}

BOOL DPtoLP(HDC handle, POINT* points, int count) {
    const DC* dc = dc_from_handle(handle);
    if (dc == nullptr || (points == nullptr && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = dp_to_lp(*dc, points[i]);
    return TRUE;
}

BOOL LPtoDP(HDC handle, POINT* points, int count) {
    const DC* dc = dc_from_handle(handle);
    if (dc == nullptr || (points == nullptr && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = lp_to_dp(*dc, points[i]);
    return TRUE;
}
