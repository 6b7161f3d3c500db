// The drawing objects behind pen, brush, bitmap and region handles.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gdi/bitmap.h"
#include "gdi/region.h"
#include "win16/gdi.h"

namespace orv::gdi {

struct DC;

struct Pen {
    int style = PS_SOLID;
    int width = 1; // logical units; 0 means one pixel
    COLORREF colour = 0;
    bool stock = false;
};

struct Brush {
    int style = BS_SOLID;
    COLORREF colour = 0;
    int hatch = 0;
    // BS_PATTERN: an 8 x 8 copy of the bitmap, taken at creation as the target did.
    std::shared_ptr<const Bitmap> pattern;
    bool stock = false;
};

struct BitmapObject {
    Bitmap bitmap;
    SIZE dimension{0, 0}; // SetBitmapDimension, in tenths of a millimetre
    bool stock = false;
};

struct RegionObject {
    Region region;
};

Pen* pen_from_handle(HPEN pen);
Brush* brush_from_handle(HBRUSH brush);
BitmapObject* bitmap_from_handle(HBITMAP bitmap);
Region* region_from_handle(HRGN region);

// A new bitmap object; 0 when no handle is free.
HBITMAP add_bitmap(Bitmap bitmap);

// The DC's pen and brush, falling back to the defaults when the selected one has gone.
const Pen& selected_pen(const DC& dc);
const Brush& selected_brush(const DC& dc);

// The stock 1 x 1 monochrome bitmap every new memory DC holds.
HBITMAP default_bitmap();

} // namespace orv::gdi
