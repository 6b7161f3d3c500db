// Making, saving and deleting DCs, their colour and mode attributes, and what the device can do.
#include <algorithm>
#include <cmath>
#include <strings.h>

#include "core/debug.h"
#include "gdi/dc.h"
#include "gdi/font_hooks.h"
#include "gdi/metafile_recorder.h"
#include "gdi/objects.h"
#include "gdi/state.h"

using namespace orv::gdi;

namespace {

// Dots per inch reported for LOGPIXELSX and LOGPIXELSY, and the divisor when screen pixels are
// turned into millimetres.
inline constexpr int kLogPixels = 96;

HDC make_dc(DcKind kind) {
    auto dc = std::make_unique<DC>();
    dc->kind = kind;
    if (kind == DcKind::Memory) {
        // A memory DC starts with the default bitmap selected, so it has a target to draw into
        // before the program selects one of its own.
        dc->bitmap = default_bitmap();
        dc->target = &bitmap_from_handle(dc->bitmap)->bitmap;
    } else {
        // Display, Info and Surface kinds all start on the screen; create_surface_dc is what gives
        // a Surface DC its own origin and visible region.
        dc->target = &screen();
    }
    reset_dc_attributes(*dc);
    return state().dcs.add(std::move(dc));
}

// Only "DISPLAY" is accepted, compared without regard to case. A null driver name is refused
// before it reaches strcasecmp.
bool is_display(LPCSTR driver) {
    return driver != nullptr && strcasecmp(driver, "DISPLAY") == 0;
}

// Brings back a saved state. The bitmap comes back only if it still exists and no other DC holds it.
void restore_state(HDC handle, DC& dc, const DcState& saved) {
    HBITMAP current = dc.bitmap;
    // The assignment overwrites every DcState field, including the bitmap handle and the clip.
    // Putting the current handle back lets SelectObject see the DC's real selection and swap from
    // it.
    static_cast<DcState&>(dc) = saved;
    dc.bitmap = current;
    // Only memory DCs reselect a bitmap, and only when the saved handle still resolves. Otherwise
    // the bitmap selected now stays.
    if (saved.bitmap != current && dc.kind == DcKind::Memory && bitmap_from_handle(saved.bitmap) != nullptr)
        SelectObject(handle, saved.bitmap);
    // The clip has just been replaced by the saved one, so the cached clip rectangles must be
    // rebuilt.
    dc.invalidate_clip();
}

int millimetres(int pixels) {
    // For example, 1024 pixels * 25.4 / 96 = 270.93, which rounds to 271 mm.
    return static_cast<int>(std::lround(pixels * 25.4 / kLogPixels));
}

} // namespace

// The device and output names and the init data are ignored.
HDC CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
    if (!is_display(driver)) {
        orv::core::fixme("CreateDC: only the DISPLAY device exists");
        return 0;
    }
    return make_dc(DcKind::Display);
}

HDC CreateIC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
    if (!is_display(driver)) {
        orv::core::fixme("CreateIC: only the DISPLAY device exists");
        return 0;
    }
    return make_dc(DcKind::Info);
}

HDC CreateCompatibleDC(HDC dc) {
    // A nonzero handle that is not a DC fails. A 0 or valid handle yields a fresh memory DC that
    // takes nothing from the given DC.
    if (dc != 0 && dc_from_handle(dc) == nullptr) return 0;
    return make_dc(DcKind::Memory);
}

BOOL DeleteDC(HDC dc) {
    forget_recording(dc); // a recording DC deleted without CloseMetaFile
    // The result is FALSE when the table has no such handle, so deleting the same handle twice
    // fails the second time.
    return state().dcs.remove(dc) ? TRUE : FALSE;
}

int SaveDC(HDC handle) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return 0;
    meta_record(handle, meta::SaveDC, {});
    // Only the DcState part is copied; target, origin, visible region and the stack itself are not
    // saved. The returned depth is the number a later positive RestoreDC level uses, so the first
    // SaveDC gives 1.
    dc->saved.push_back(static_cast<const DcState&>(*dc));
    return static_cast<int>(dc->saved.size());
}

// A positive level restores the state SaveDC numbered so and drops those saved after it; a
// negative one counts back from the most recent (-1 = the last).
BOOL RestoreDC(HDC handle, int level) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return FALSE;
    meta_record(handle, meta::RestoreDC, {level});
    const int depth = static_cast<int>(dc->saved.size());
    // With depth 3: -1 becomes 3, -3 becomes 1, and -4 becomes 0, which then fails.
    if (level < 0) level = depth + 1 + level;
    if (level < 1 || level > depth) return FALSE;
    // The entry is copied before resize destroys it. Restoring level 2 of 3 leaves only entry 1 on
    // the stack.
    DcState saved = dc->saved[static_cast<std::size_t>(level - 1)];
    dc->saved.resize(static_cast<std::size_t>(level - 1));
    restore_state(handle, *dc, saved);
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
    if (dc_from_handle(handle) == nullptr) return 0;
    // Every DC answers for the display, as memory DCs did on the target.
    const Bitmap& s = screen();
    switch (index) {
        case DRIVERVERSION: return 0x0300;
        case TECHNOLOGY: return DT_RASDISPLAY;
        case HORZSIZE: return millimetres(s.width());
        case VERTSIZE: return millimetres(s.height());
        case HORZRES: return s.width();
        case VERTRES: return s.height();
        case BITSPIXEL: return display_depth();
        case PLANES: return 1;
        case NUMBRUSHES: return -1;
        case NUMPENS: return -1;
        case NUMMARKERS: return 0;
        case NUMFONTS: return 0;
        // A depth of 4 gives 16 and a depth of 8 gives 256.
        case NUMCOLORS: return display_depth() > 8 ? -1 : 1 << display_depth(); // -1: more than a table holds
        case PDEVICESIZE: return 0;
        case CURVECAPS: return 0; // the engine draws curves itself
        case LINECAPS: return 0;
        case POLYGONALCAPS: return 0;
        case TEXTCAPS: return 0;
        case CLIPCAPS: return 1; // CP_RECTANGLE
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT |
                   RC_STRETCHBLT | RC_STRETCHDIB;
        case ASPECTX: return 10;
        case ASPECTY: return 10;
        // 14 is the diagonal of a 10 by 10 pixel, sqrt(200) = 14.14, truncated.
        case ASPECTXY: return 14;
        case LOGPIXELSX: return kLogPixels;
        case LOGPIXELSY: return kLogPixels;
        case SIZEPALETTE: return 0;
        case NUMRESERVED: return 0;
        // 24 bits of colour resolution for true colour, 0 for an indexed display.
        case COLORRES: return display_depth() > 8 ? 24 : 0;
        default: return 0;
    }
}

COLORREF GetNearestColor(HDC handle, COLORREF colour) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return CLR_INVALID;
    // True colour answers with the colour itself; an indexed memory bitmap, or a display of few
    // colours, with its nearest entry.
    if (dc->kind == DcKind::Memory) {
        // Without an indexed target, the colour comes back as given, with only its top byte
        // cleared.
        if (dc->target == nullptr || !dc->target->indexed()) return colour & 0xFFFFFF;
        // value_of maps the colour to a pixel value of the bitmap's table, and colour_of reads
        // that entry back, so the answer is a colour the table can hold.
        return dc->target->colour_of(dc->target->value_of(colour));
    }
    if (display_depth() > 8) return colour & 0xFFFFFF;
    // A 1 by 1 bitmap of the display depth is built on each call, only for its colour table.
    const Bitmap table(1, 1, display_depth());
    return table.colour_of(table.value_of(colour));
}

namespace {

// Stores `value` in the DcState member and returns the old value, or `failure` for an unknown
// handle. It checks no ranges; the setters validate before calling it.
template <class T> T swap_attribute(HDC handle, T DcState::*member, T value, T failure) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return failure;
    T previous = dc->*member;
    dc->*member = value;
    return previous;
}

template <class T> T read_attribute(HDC handle, T DcState::*member, T failure) {
    const DC* dc = dc_from_handle(handle);
    return dc == nullptr ? failure : dc->*member;
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF c) {
    meta_record(dc, meta::SetTextColor, {LOWORD(c), HIWORD(c)});
    // The metafile gets the caller's value split into two words. The stored value has its top byte
    // cleared, so GetTextColor returns a plain RGB.
    return swap_attribute(dc, &DcState::text_colour, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) {
    return read_attribute(dc, &DcState::text_colour, CLR_INVALID);
}
COLORREF SetBkColor(HDC dc, COLORREF c) {
    meta_record(dc, meta::SetBkColor, {LOWORD(c), HIWORD(c)});
    return swap_attribute(dc, &DcState::bk_colour, c & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) {
    return read_attribute(dc, &DcState::bk_colour, CLR_INVALID);
}

int SetBkMode(HDC dc, int mode) {
    // A bad mode returns 0 before anything is recorded, the same 0 an unknown handle gives.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    meta_record(dc, meta::SetBkMode, {mode});
    return swap_attribute(dc, &DcState::bk_mode, mode, 0);
}
int GetBkMode(HDC dc) {
    return read_attribute(dc, &DcState::bk_mode, 0);
}

int SetROP2(HDC dc, int rop2) {
    // Accepts only codes from R2_BLACK to R2_WHITE, the sixteen binary raster operations.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    meta_record(dc, meta::SetROP2, {rop2});
    return swap_attribute(dc, &DcState::rop2, rop2, 0);
}
int GetROP2(HDC dc) {
    return read_attribute(dc, &DcState::rop2, 0);
}

int SetStretchBltMode(HDC dc, int mode) {
    if (mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
    meta_record(dc, meta::SetStretchBltMode, {mode});
    return swap_attribute(dc, &DcState::stretch_mode, mode, 0);
}
int GetStretchBltMode(HDC dc) {
    return read_attribute(dc, &DcState::stretch_mode, 0);
}

int SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    meta_record(dc, meta::SetPolyFillMode, {mode});
    return swap_attribute(dc, &DcState::poly_fill_mode, mode, 0);
}
int GetPolyFillMode(HDC dc) {
    return read_attribute(dc, &DcState::poly_fill_mode, 0);
}

DWORD SetBrushOrg(HDC handle, int x, int y) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return 0;
    // The origin is kept as full ints but returned cut to 16 bits each, x in the low word and y in
    // the high word; for example, -1 reads back as 0xFFFF. Brush origins are not recorded to a
    // metafile.
    DWORD previous = MAKELONG(static_cast<WORD>(dc->brush_origin.x), static_cast<WORD>(dc->brush_origin.y));
    dc->brush_origin = POINT{x, y};
    return previous;
}

DWORD GetBrushOrg(HDC handle) {
    const DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return 0;
    return MAKELONG(static_cast<WORD>(dc->brush_origin.x), static_cast<WORD>(dc->brush_origin.y));
}

DWORD GetDCOrg(HDC handle) {
    const DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return 0;
    // The DC's origin in target pixels, packed the same 16-bit way as the brush origin.
    return MAKELONG(static_cast<WORD>(dc->origin.x), static_cast<WORD>(dc->origin.y));
}
