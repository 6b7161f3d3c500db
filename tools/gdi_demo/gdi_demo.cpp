// orvantex-gdi-demo: draws a sampler of the drawing engine onto the 800 x 600 screen bitmap and
// writes it as a PNG (default gdi-sampler.png). It is the reference picture of the look.
#include <cstdio>

#include "gdi/bitmap.h"
#include "sampler.h"

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "gdi-sampler.png";
    // The panel rectangles below are laid out for this 800 x 600 screen, in three rows of panels.
    orv::gdi::set_screen_size(800, 600);
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!dc) {
        std::fprintf(stderr, "orvantex-gdi-demo: no display DC\n");
        return 1;
    }
    // A light grey desk lies behind the panels. The brush is deleted as soon as the fill is done.
    const RECT all{0, 0, 800, 600};
    HBRUSH desk = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &all, desk);
    DeleteObject(desk);

    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    // 31 is the length of the title string; TextOut takes a length, not a terminator.
    TextOut(dc, 10, 6, "Orvantex drawing engine sampler", 31);

    using namespace sampler;
    // panel draws the frame and caption and returns the inset rectangle that each section then
    // draws into.
    shapes_and_pens(dc, panel(dc, RECT{8, 26, 268, 206}, "Shapes and pens"));
    brushes(dc, panel(dc, RECT{272, 26, 528, 206}, "Brushes and hatches"));
    binary_rops(dc, panel(dc, RECT{532, 26, 792, 206}, "SetROP2: the 16 binary operations"));
    blits(dc, panel(dc, RECT{8, 210, 268, 380}, "BitBlt raster operations"));
    mono_colour_and_stretch(dc, panel(dc, RECT{272, 210, 528, 380}, "Mono <-> colour, StretchBlt"));
    mapping_modes(dc, panel(dc, RECT{532, 210, 700, 380}, "Mapping modes"));
    icons(dc, panel(dc, RECT{704, 210, 792, 380}, "Icons"));
    fonts(dc, panel(dc, RECT{8, 384, 440, 592}, "Fonts and their metrics"));
    draw_text_layouts(dc, panel(dc, RECT{444, 384, 792, 592}, "DrawText layouts"));

    // The DC is released before writing, because write_png takes the screen bitmap itself and not
    // the DC.
    DeleteDC(dc);
    if (!orv::gdi::write_png(orv::gdi::screen(), out)) {
        std::fprintf(stderr, "orvantex-gdi-demo: cannot write %s\n", out);
        return 1;
    }
    std::printf("%s\n", out);
    return 0;
}
