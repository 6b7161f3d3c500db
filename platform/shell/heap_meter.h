// The measure that stands in for the 64 KB local heaps of USER and GDI: each live object of the
// layer's handle space is charged roughly the bytes the same object took in its heap on the target.
#pragma once

namespace orv::shell {

// Each measured heap is one full segment.
inline constexpr long kSystemHeapBytes = 65535;

struct HeapUse {
    long user = 0; // windows, menus, accelerator tables, icons and cursors
    long gdi = 0;  // device contexts, pens, brushes, fonts, bitmaps, regions and palettes
};

HeapUse heap_use();

// Free bytes of a heap with `used` bytes charged, never below 0.
long heap_free(long used);

} // namespace orv::shell
