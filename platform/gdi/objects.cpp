// Pens, brushes and bitmaps as objects, the stock objects, and the calls that select, delete and
// describe any object (fonts are handed to the font code).
#include "gdi/objects.h"

#include <algorithm>
#include <cstring>

#include "core/debug.h"
#include "gdi/dc.h"
#include "gdi/font_hooks.h"
#include "gdi/metafile_recorder.h"
#include "gdi/state.h"

namespace orv::gdi {

// Each lookup asks only its own table, so a handle of another kind gives nullptr; SelectObject,
// DeleteObject and GetObject rely on this to tell an object's kind by trying each table in turn.
Pen* pen_from_handle(HPEN pen) {
    return state().pens.get(pen);
}
Brush* brush_from_handle(HBRUSH brush) {
    return state().brushes.get(brush);
}
BitmapObject* bitmap_from_handle(HBITMAP bitmap) {
    return state().bitmaps.get(bitmap);
}
// Region handles live in their own table, and the caller gets the Region inside the table entry;
// nullptr when the handle is no region.
Region* region_from_handle(HRGN region) {
    RegionObject* r = state().regions.get(region);
    return r == nullptr ? nullptr : &r->region;
}

HBITMAP add_bitmap(Bitmap bitmap) {
    auto object = std::make_unique<BitmapObject>();
    object->bitmap = std::move(bitmap);
    return state().bitmaps.add(std::move(object));
}

namespace {

// Builds the pen or brush for a stock index and adds it to the table. Its stock flag makes
// DeleteObject answer TRUE without removing it. Any index not listed here, such as a font index,
// gives 0.
HGDIOBJ make_stock(int index) {
    GdiState& s = state();
    // Both lambdas add a new object on each call; GetStockObject caches the handle so that each
    // index normally gets one.
    auto brush = [&](int style, COLORREF colour) {
        auto b = std::make_unique<Brush>();
        b->style = style;
        b->colour = colour;
        b->stock = true;
        return s.brushes.add(std::move(b));
    };
    auto pen = [&](int style, COLORREF colour) {
        auto p = std::make_unique<Pen>();
        p->style = style;
        p->colour = colour;
        p->stock = true;
        return s.pens.add(std::move(p));
    };
    switch (index) {
        case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
        case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
        case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
        case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
        case BLACK_BRUSH: return brush(BS_SOLID, RGB(0, 0, 0));
        case NULL_BRUSH: return brush(BS_NULL, 0);
        case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
        case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
        case NULL_PEN: return pen(PS_NULL, 0);
        default: return 0;
    }
}

// Scans every DC, so its cost grows with the number of DCs. DeleteObject uses it to refuse a
// selected object, and select_bitmap uses it to keep a bitmap in one DC at a time.
bool selected_anywhere(HGDIOBJ object) {
    for (HDC h : state().dcs.handles()) {
        const DC* dc = state().dcs.get(h);
        if (dc->pen == object || dc->brush == object || dc->font == object || dc->bitmap == object)
            return true;
    }
    return false;
}

// With a null `out` this returns the structure's size, which answers a size query. Otherwise it
// copies sizeof(T) bytes at most and treats a negative size as 0. For example, size 4 for a LOGPEN
// copies the first 4 bytes and returns 4.
template <class T> int copy_out(const T& value, int size, void* out) {
    if (out == nullptr) return static_cast<int>(sizeof(T));
    int n = std::clamp(size, 0, static_cast<int>(sizeof(T)));
    std::memcpy(out, &value, static_cast<std::size_t>(n));
    return n;
}

// Precondition: `handle` names a bitmap, because `object` is dereferenced without a null check.
// SelectObject calls this only after bitmap_from_handle succeeded.
HGDIOBJ select_bitmap(DC& dc, HBITMAP handle) {
    BitmapObject* object = bitmap_from_handle(handle);
    // Only memory DCs hold bitmaps; for any other DC the selection fails and the previous bitmap
    // stays.
    if (dc.kind != DcKind::Memory) return 0;
    // Reselecting the DC's own bitmap is allowed. A stock bitmap, such as the shared 1 x 1
    // default, may sit in many DCs at once.
    if (handle != dc.bitmap && !object->stock && selected_anywhere(handle)) return 0; // one DC at a time
    HBITMAP previous = dc.bitmap;
    dc.bitmap = handle;
    // Drawing goes straight into the object's bitmap, so the clip is worked out again for the new
    // surface.
    dc.target = &object->bitmap;
    dc.invalidate_clip();
    return previous;
}

} // namespace

// Created lazily, and made again whenever the saved handle no longer names a bitmap. Its stock
// flag lets every new memory DC share it and keeps DeleteObject from removing it.
HBITMAP default_bitmap() {
    GdiState& s = state();
    if (s.default_bitmap == 0 || !s.bitmaps.contains(s.default_bitmap)) {
        auto object = std::make_unique<BitmapObject>();
        object->bitmap = Bitmap(1, 1, 1);
        object->stock = true;
        s.default_bitmap = s.bitmaps.add(std::move(object));
    }
    return s.default_bitmap;
}

// Falls back to the stock black pen when the DC's pen handle no longer names a pen, for example 0.
// GetStockObject creates that pen on first use, so the dereference has an object.
const Pen& selected_pen(const DC& dc) {
    if (const Pen* p = pen_from_handle(dc.pen)) return *p;
    return *pen_from_handle(GetStockObject(BLACK_PEN));
}

// The same fallback, here to the stock white brush.
const Brush& selected_brush(const DC& dc) {
    if (const Brush* b = brush_from_handle(dc.brush)) return *b;
    return *brush_from_handle(GetStockObject(WHITE_BRUSH));
}

} // namespace orv::gdi

using namespace orv::gdi;

// Valid indexes run from 0 to SYSTEM_FIXED_FONT. Font indexes go to the font code first, and
// DEFAULT_PALETTE gives 0. Every other index is cached in `s.stock`. An in-range index that
// make_stock does not know leaves the slot at 0, so each later call tries again and returns 0.
HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > SYSTEM_FIXED_FONT) return 0;
    if (HFONT font = stock_font(index)) return font;
    if (index == DEFAULT_PALETTE) {
        orv::core::fixme("GetStockObject(DEFAULT_PALETTE): the true-colour display has no palettes");
        return 0;
    }
    GdiState& s = state();
    HGDIOBJ& slot = s.stock[static_cast<std::size_t>(index)];
    // This catches both an empty slot and a cached handle whose object has left the pen and brush
    // tables.
    if (!s.pens.contains(slot) && !s.brushes.contains(slot)) slot = make_stock(index);
    return slot;
}

// A style out of range becomes PS_SOLID, and a negative width becomes 0, which means one pixel.
// The top byte of the colour is dropped, so 0x02FF0000 is stored as 0x00FF0000.
HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
    auto pen = std::make_unique<Pen>();
    pen->style = style;
    pen->width = std::max(width, 0);
    pen->colour = colour & 0xFFFFFF;
    return state().pens.add(std::move(pen));
}

// Only lopnWidth.x is used; the y member is ignored.
HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (pen == nullptr) return 0;
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto brush = std::make_unique<Brush>();
    brush->style = BS_SOLID;
    brush->colour = colour & 0xFFFFFF;
    return state().brushes.add(std::move(brush));
}

// An out-of-range hatch style fails with 0; CreatePen substitutes a default instead.
HBRUSH CreateHatchBrush(int style, COLORREF colour) {
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return 0;
    auto brush = std::make_unique<Brush>();
    brush->style = BS_HATCHED;
    brush->hatch = style;
    brush->colour = colour & 0xFFFFFF;
    return state().brushes.add(std::move(brush));
}

// The brush takes its copy at creation, so later changes to the bitmap do not reach it. Copying
// the colour table keeps the pixel values meaning the same colours. For a 3 x 2 bitmap, pattern
// pixel (5, 3) takes source pixel (2, 1). A bitmap larger than 8 x 8 gives only its top-left
// corner.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    const BitmapObject* source = bitmap_from_handle(bitmap);
    if (source == nullptr) return 0;
    const Bitmap& from = source->bitmap;
    if (from.width() == 0 || from.height() == 0) return 0;
    // The brush keeps its own 8 x 8 copy; a smaller bitmap repeats.
    auto pattern = std::make_shared<Bitmap>(8, 8, from.bits_per_pixel());
    pattern->set_colour_table(from.colour_table());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern->set_value(x, y, from.value_at(x % from.width(), y % from.height()));
    auto brush = std::make_unique<Brush>();
    brush->style = BS_PATTERN;
    brush->pattern = std::move(pattern);
    return state().brushes.add(std::move(brush));
}

// For BS_PATTERN the lbHatch member carries the bitmap handle. A BS_NULL brush made here is not
// stock, unlike NULL_BRUSH, so DeleteObject really removes it. Any other style fails with 0.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (brush == nullptr) return 0;
    switch (brush->lbStyle) {
        case BS_SOLID: return CreateSolidBrush(brush->lbColor);
        case BS_HATCHED: return CreateHatchBrush(brush->lbHatch, brush->lbColor);
        case BS_PATTERN: return CreatePatternBrush(static_cast<HBITMAP>(brush->lbHatch));
        case BS_NULL: {
            auto b = std::make_unique<Brush>();
            b->style = BS_NULL;
            return state().brushes.add(std::move(b));
        }
        default: return 0;
    }
}

// TRUE only for brushes.
BOOL UnrealizeObject(HGDIOBJ object) {
    // Brush patterns follow the DC's brush origin at every use, so there is nothing to reset.
    return brush_from_handle(object) != nullptr ? TRUE : FALSE;
}

// Negative sizes, more than one plane and formats Bitmap rejects all give 0. A zero width or
// height gives a 1 x 1 monochrome bitmap. When `bits` is given, exactly bits_size() bytes are read
// from it, so the caller's buffer must hold that many.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
    if (width < 0 || height < 0) return 0;
    if (planes != 1) {
        orv::core::fixme("CreateBitmap with more than one plane: only packed-pixel formats are kept");
        return 0;
    }
    if (!Bitmap::valid_format(bits_per_pixel)) return 0;
    if (width == 0 || height == 0) return add_bitmap(Bitmap(1, 1, 1));
    Bitmap bitmap(width, height, bits_per_pixel);
    if (bits != nullptr)
        bitmap.set_bits(
            std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bits), bitmap.bits_size()));
    return add_bitmap(std::move(bitmap));
}

// bmWidthBytes and bmBits are not read; the bitmap always starts without caller bits.
HBITMAP CreateBitmapIndirect(const BITMAP* description) {
    if (description == nullptr) return 0;
    return CreateBitmap(description->bmWidth, description->bmHeight, description->bmPlanes,
                        description->bmBitsPixel, nullptr);
}

// Zero sizes give the same 1 x 1 monochrome bitmap as CreateBitmap.
HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr || width < 0 || height < 0) return 0;
    if (width == 0 || height == 0) return add_bitmap(Bitmap(1, 1, 1));
    // A memory DC's format is its bitmap's (monochrome for a fresh one); every other DC gives the
    // display's format.
    if (dc->kind != DcKind::Memory || dc->target == nullptr)
        return add_bitmap(Bitmap(width, height, display_depth()));
    Bitmap bitmap(width, height, dc->target->bits_per_pixel());
    bitmap.set_colour_table(dc->target->colour_table());
    return add_bitmap(std::move(bitmap));
}

// Nothing is ever discarded; this is a compatible bitmap.
HBITMAP CreateDiscardableBitmap(HDC dc, int width, int height) {
    return CreateCompatibleBitmap(dc, width, height);
}

// Copies min(count, bits_size()) bytes and returns what get_bits reports. For example, count 100
// on a 64-byte bitmap copies 64.
LONG GetBitmapBits(HBITMAP handle, LONG count, void* bits) {
    const BitmapObject* object = bitmap_from_handle(handle);
    if (object == nullptr || bits == nullptr || count <= 0) return 0;
    auto n = std::min(static_cast<std::size_t>(count), object->bitmap.bits_size());
    return static_cast<LONG>(
        object->bitmap.get_bits(std::span<std::uint8_t>(static_cast<std::uint8_t*>(bits), n)));
}

// `count` is unsigned, so only its size against bits_size() limits the copy.
LONG SetBitmapBits(HBITMAP handle, DWORD count, const void* bits) {
    BitmapObject* object = bitmap_from_handle(handle);
    if (object == nullptr || bits == nullptr) return 0;
    auto n = std::min(static_cast<std::size_t>(count), object->bitmap.bits_size());
    return static_cast<LONG>(
        object->bitmap.set_bits(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bits), n)));
}

// Returns the previous size packed with cx in the low word and cy in the high word. Each is cut to
// 16 bits, while the new values are stored whole: a width of 70000 is kept but later reported as
// 4464.
DWORD SetBitmapDimension(HBITMAP handle, int width, int height) {
    BitmapObject* object = bitmap_from_handle(handle);
    if (object == nullptr) return 0;
    DWORD previous =
        MAKELONG(static_cast<WORD>(object->dimension.cx), static_cast<WORD>(object->dimension.cy));
    object->dimension = SIZE{width, height};
    return previous;
}

DWORD GetBitmapDimension(HBITMAP handle) {
    const BitmapObject* object = bitmap_from_handle(handle);
    if (object == nullptr) return 0;
    return MAKELONG(static_cast<WORD>(object->dimension.cx), static_cast<WORD>(object->dimension.cy));
}

// The recorder is asked first, so a handle it rejects returns 0 before the DC changes. On a
// recording DC that includes bitmaps and regions. A handle of no known kind leaves the DC as it
// was and returns 0.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DC* dc = dc_from_handle(handle);
    if (dc == nullptr || object == 0) return 0;
    if (MetaRecorder* recorder = recorder_of(*dc)) {
        // A recording writes the object the first time and selects its slot; the DC keeps the
        // handle too, so that the next selection can answer with the previous one.
        if (!recorder->select_object(object)) return 0;
    }
    HGDIOBJ previous = 0;
    if (pen_from_handle(object) != nullptr) {
        previous = dc->pen;
        dc->pen = object;
    } else if (brush_from_handle(object) != nullptr) {
        previous = dc->brush;
        dc->brush = object;
    } else if (bitmap_from_handle(object) != nullptr) {
        previous = select_bitmap(*dc, object);
    } else if (region_from_handle(object) != nullptr) {
        // A region returns SelectClipRgn's result cast to a handle, not a previously selected
        // object.
        return static_cast<HGDIOBJ>(SelectClipRgn(handle, object));
    } else if (is_font(object)) {
        previous = dc->font;
        dc->font = object;
    }
    return previous;
}

// Stock objects are never removed, and a pen, brush, bitmap or font selected in any DC is refused.
// Regions are removed without a selection check.
BOOL DeleteObject(HGDIOBJ object) {
    GdiState& s = state();
    // Recordings that hold the object write their delete record just before it goes.
    auto gone = [&](auto& table) {
        meta_object_deleted(object);
        return table.remove(object) ? TRUE : FALSE;
    };
    if (Pen* p = pen_from_handle(object)) {
        if (p->stock) return TRUE; // stock objects live on; the target answered TRUE
        if (selected_anywhere(object)) return FALSE;
        return gone(s.pens);
    }
    if (Brush* b = brush_from_handle(object)) {
        if (b->stock) return TRUE;
        if (selected_anywhere(object)) return FALSE;
        return gone(s.brushes);
    }
    if (BitmapObject* bm = bitmap_from_handle(object)) {
        if (bm->stock) return TRUE;
        if (selected_anywhere(object)) return FALSE;
        return gone(s.bitmaps);
    }
    if (s.regions.contains(object)) return gone(s.regions);
    if (is_font(object)) {
        if (selected_anywhere(object)) return FALSE;
        meta_object_deleted(object);
        return delete_font(object);
    }
    return FALSE;
}

// With a null `out` each branch returns the size of its structure. A handle of no known kind
// returns 0.
int GetObject(HGDIOBJ object, int size, void* out) {
    if (const Pen* p = pen_from_handle(object)) {
        LOGPEN lp;
        lp.lopnStyle = static_cast<UINT>(p->style);
        lp.lopnWidth = POINT{p->width, 0};
        lp.lopnColor = p->colour;
        return copy_out(lp, size, out);
    }
    if (const Brush* b = brush_from_handle(object)) {
        LOGBRUSH lb;
        lb.lbStyle = static_cast<UINT>(b->style);
        lb.lbColor = b->colour;
        // A pattern brush reports 0 here, since it keeps its own copy and no bitmap handle.
        lb.lbHatch = b->style == BS_HATCHED ? b->hatch : 0;
        return copy_out(lb, size, out);
    }
    if (const BitmapObject* bm = bitmap_from_handle(object)) {
        BITMAP d;
        d.bmType = 0;
        // Sizes are cast to INT16, so a width above 32767 does not survive the cast.
        d.bmWidth = static_cast<INT16>(bm->bitmap.width());
        d.bmHeight = static_cast<INT16>(bm->bitmap.height());
        d.bmWidthBytes = static_cast<INT16>(bm->bitmap.bytes_per_line());
        d.bmPlanes = 1;
        d.bmBitsPixel = static_cast<BYTE>(bm->bitmap.bits_per_pixel());
        d.bmBits = 0;
        return copy_out(d, size, out);
    }
    if (is_font(object)) return get_font_object(object, size, out);
    return 0;
}

// Returns the handle the DC stores; any other type, such as a region, gives 0.
HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    const DC* dc = dc_from_handle(handle);
    if (dc == nullptr) return 0;
    switch (type) {
        case OBJ_PEN: return dc->pen;
        case OBJ_BRUSH: return dc->brush;
        case OBJ_FONT: return dc->font;
        case OBJ_BITMAP: return dc->bitmap;
        default: return 0;
    }
}
