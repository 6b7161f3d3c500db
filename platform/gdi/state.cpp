/*
 * Keeps all drawing-engine state in one `GdiState` that is created on the first call to `state()`.
 * The other functions here read and change its fields. `reset_module` empties every handle table
 * and returns the screen and display depth to the same values as the struct's own defaults.
 */
#include "gdi/state.h"

#include "gdi/font_hooks.h"
#include "gdi/metafile_recorder.h"

namespace orv::gdi {

GdiState& state() {
    static GdiState s;
    return s;
}

Bitmap& screen() {
    return state().screen;
}

void set_screen_size(int width, int height) {
    state().screen.resize(width, height); // DCs notice the new size when they next draw
}

bool set_display_depth(int bits_per_pixel) {
    if (!Bitmap::valid_format(bits_per_pixel)) return false;
    state().display_depth = bits_per_pixel;
    return true;
}

int display_depth() {
    return state().display_depth;
}

void reset_module() {
    GdiState& s = state();
    reset_metafiles();
    s.dcs.clear();
    s.pens.clear();
    s.brushes.clear();
    s.bitmaps.clear();
    s.regions.clear();
    s.icons.clear();
    s.cursors.clear();
    s.stock.fill(0);
    s.default_bitmap = 0;
    // These match the initial values in `GdiState`, so a reset state and a fresh one look the
    // same.
    s.screen.resize(800, 600);
    s.display_depth = 32;
    reset_fonts();
}

} // namespace orv::gdi
