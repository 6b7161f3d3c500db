// The process-wide state of the drawing engine in one place, so that reset_module() can return
// all of it to a fresh state between test cases. Fonts keep their own state (font code).
#pragma once

#include <array>

#include "core/handle_table.h"
#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/icon.h"
#include "gdi/objects.h"

namespace orv::gdi {

struct GdiState {
    Bitmap screen{800, 600, 32};
    core::HandleTable<DC> dcs{core::HandleKind::Dc};
    core::HandleTable<Pen> pens{core::HandleKind::Pen};
    core::HandleTable<Brush> brushes{core::HandleKind::Brush};
    core::HandleTable<BitmapObject> bitmaps{core::HandleKind::Bitmap};
    core::HandleTable<RegionObject> regions{core::HandleKind::Region};
    core::HandleTable<IconImage> icons{core::HandleKind::Icon};
    core::HandleTable<IconImage> cursors{core::HandleKind::Cursor};
    std::array<HGDIOBJ, 17> stock{}; // pens, brushes and the default bitmap, made on first use
    HBITMAP default_bitmap = 0;
    int display_depth = 32;
};

GdiState& state();

// Deletes every object and DC (stock objects are made again on first use), forgets the fonts and
// gives the screen its default size.
void reset_module();

} // namespace orv::gdi
