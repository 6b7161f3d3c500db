// The graphics panels of the sampler: shapes, pens, brushes, raster operations, blits, mapping
// modes and icons.
#include <array>
#include <vector>

#include "sampler.h"

namespace sampler {

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fills r with a temporary solid brush and deletes it right after. FillRect takes the brush
// directly, so the DC's selected brush is untouched.
void fill(HDC dc, RECT r, COLORREF colour) {
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Four vertical stripes (black, white, red, blue) so raster operations show their truth table.
void stripes(HDC dc, int x, int y, int w, int h) {
    const COLORREF colours[] = {kBlack, kWhite, kRed, kBlue};
    // The edges come from x + i * w / 4, so the four widths add up to w even when w is not a
    // multiple of 4. For example, w = 56 gives edges at 0, 14, 28, 42 and 56.
    for (int i = 0; i < 4; ++i)
        fill(dc, RECT{x + i * w / 4, y, x + (i + 1) * w / 4, y + h}, colours[i]);
}

// A 32 x 32 colour picture: four coloured quadrants crossed by a black diagonal.
HBITMAP make_tile(HDC screen) {
    // The bitmap is made compatible with the screen, so the tile has the screen's colour format
    // and can be blitted to it directly.
    HBITMAP bm = CreateCompatibleBitmap(screen, 32, 32);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bm);
    fill(mem, RECT{0, 0, 16, 16}, kRed);
    fill(mem, RECT{16, 0, 32, 16}, kGreen);
    fill(mem, RECT{0, 16, 16, 32}, kBlue);
    fill(mem, RECT{16, 16, 32, 32}, kWhite);
    HPEN pen = CreatePen(PS_SOLID, 3, kBlack);
    HGDIOBJ old_pen = SelectObject(mem, pen);
    MoveTo(mem, 2, 2);
    LineTo(mem, 30, 30);
    SelectObject(mem, old_pen);
    DeleteObject(pen);
    // The tile is deselected before its DC is deleted. That leaves it free to be selected into
    // blit_from's memory DC later.
    SelectObject(mem, old);
    DeleteDC(mem);
    return bm;
}

// A 32 x 32 monochrome picture: a 4-pixel checkerboard inside a solid frame.
HBITMAP make_mono() {
    // Each row of 32 one-bit pixels takes 4 bytes, most significant bit first. Pixel x = 10 of row
    // y lands in byte y * 4 + 1 under mask 0x20.
    std::vector<BYTE> bits(4 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool frame = x < 3 || y < 3 || x > 28 || y > 28;
            // Cells of 4 x 4 pixels alternate. At (5, 9) the sum 1 + 2 is odd, so that pixel stays
            // 0.
            const bool on = frame || ((x / 4 + y / 4) % 2 == 0);
            if (on) bits[static_cast<std::size_t>(y * 4 + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    return CreateBitmap(32, 32, 1, 1, bits.data());
}

// Blits the whole bitmap from its (0, 0) through a temporary memory DC. The DC's old bitmap is put
// back first, so the caller may delete or reselect the bitmap afterwards.
void blit_from(HDC dc, HBITMAP bitmap, int x, int y, int w, int h, DWORD rop) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(dc, x, y, w, h, mem, 0, 0, rop);
    SelectObject(mem, old);
    DeleteDC(mem);
}

} // namespace

void shapes_and_pens(HDC dc, const RECT& a) {
    const int x = a.left, y = a.top;
    HPEN red = CreatePen(PS_SOLID, 1, kRed);
    HPEN thick = CreatePen(PS_SOLID, 3, kBlue);
    HBRUSH yellow = CreateSolidBrush(kYellow);
    HBRUSH cyan = CreateSolidBrush(kCyan);
    HGDIOBJ old_pen = SelectObject(dc, red);
    HGDIOBJ old_brush = SelectObject(dc, yellow);
    // Each shape uses the pen and brush selected just before it: red on yellow, then thick blue on
    // cyan, then black on light grey.
    Rectangle(dc, x, y, x + 44, y + 36);
    SelectObject(dc, thick);
    SelectObject(dc, cyan);
    Ellipse(dc, x + 50, y, x + 100, y + 36);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    RoundRect(dc, x + 106, y, x + 150, y + 36, 14, 14);
    // A five-pointed star filled by both polygon fill modes.
    const POINT star[] = {{18, 0}, {29, 34}, {0, 13}, {36, 13}, {7, 34}};
    for (int mode = 0; mode < 2; ++mode) {
        POINT pts[5];
        for (int i = 0; i < 5; ++i)
            pts[i] = POINT{star[i].x + x + 158 + mode * 46, star[i].y + y};
        // The star's centre pentagon is enclosed twice, so ALTERNATE leaves it empty while WINDING
        // fills it.
        SetPolyFillMode(dc, mode == 0 ? ALTERNATE : WINDING);
        SelectObject(dc, yellow);
        Polygon(dc, pts, 5);
    }
    // The default mode is restored, so later polygons on this DC fill as usual.
    SetPolyFillMode(dc, ALTERNATE);
    label(dc, x + 158, y + 36, "alternate");
    label(dc, x + 206, y + 36, "winding");

    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    const char* names[] = {"solid", "dash", "dot", "dash dot", "dash dot dot"};
    for (int i = 0; i < 5; ++i) {
        HPEN pen = CreatePen(styles[i], 1, kBlack);
        SelectObject(dc, pen);
        // The lines are 12 pixels apart, starting at y + 58. Each label starts 6 pixels higher so
        // its text sits beside its line.
        MoveTo(dc, x, y + 58 + i * 12);
        LineTo(dc, x + 90, y + 58 + i * 12);
        // The red pen takes the style pen's place before that pen is deleted, because an object
        // still selected in a DC should not be deleted.
        SelectObject(dc, red);
        DeleteObject(pen);
        label(dc, x + 96, y + 52 + i * 12, names[i]);
    }
    SelectObject(dc, thick);
    const POINT zigzag[] = {
        {x + 170, y + 110}, {x + 185, y + 60}, {x + 200, y + 110}, {x + 215, y + 60}, {x + 230, y + 110}};
    Polyline(dc, zigzag, 5);
    SelectObject(dc, red);
    MoveTo(dc, x, y + 124);
    LineTo(dc, x + 120, y + 150); // a slanted line, end point left out
    RECT focus{x + 130, y + 122, x + 240, y + 150};
    // The focus rectangle is drawn by inversion, so drawing it again at the same place would
    // remove it.
    DrawFocusRect(dc, &focus);
    label(dc, x + 140, y + 128, "focus rectangle");
    // The original pen and brush go back in before the four objects are deleted, for the same
    // reason as in the pen loop.
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(red);
    DeleteObject(thick);
    DeleteObject(yellow);
    DeleteObject(cyan);
}

void brushes(HDC dc, const RECT& a) {
    // own marks the brushes created here. The stock brushes are never deleted.
    struct Swatch {
        HBRUSH brush;
        const char* name;
        bool own;
    };
    // The monochrome checkerboard doubles as the bits of the pattern brush. It is deleted only
    // after the loop has deleted that brush.
    HBITMAP pattern_bits = make_mono();
    std::vector<Swatch> swatches = {
        {CreateSolidBrush(kRed), "red", true},
        {CreateSolidBrush(kGreen), "green", true},
        {CreateSolidBrush(kBlue), "blue", true},
        {static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), "gray", false},
        {CreateHatchBrush(HS_HORIZONTAL, kBlue), "horizontal", true},
        {CreateHatchBrush(HS_VERTICAL, kBlue), "vertical", true},
        {CreateHatchBrush(HS_FDIAGONAL, kBlue), "fdiagonal", true},
        {CreateHatchBrush(HS_BDIAGONAL, kBlue), "bdiagonal", true},
        {CreateHatchBrush(HS_CROSS, kRed), "cross", true},
        {CreateHatchBrush(HS_DIAGCROSS, kRed), "diagcross", true},
        {CreatePatternBrush(pattern_bits), "pattern", true},
        {static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)), "dark gray", false},
    };
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        // There are four columns 62 pixels apart, in rows 52 apart. Swatch 10, the pattern, lands
        // at column 2, row 2, at (left + 124, top + 104).
        const int col = static_cast<int>(i % 4), row = static_cast<int>(i / 4);
        const int x = a.left + col * 62, y = a.top + row * 52;
        RECT r{x, y, x + 56, y + 36};
        FillRect(dc, &r, swatches[i].brush);
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        label(dc, x, y + 37, swatches[i].name);
        // Each created brush is deleted right after use; none is ever selected into the DC.
        if (swatches[i].own) DeleteObject(swatches[i].brush);
    }
    DeleteObject(pattern_bits);
}

void binary_rops(HDC dc, const RECT& a) {
    const char* names[] = {"BLACK",   "NOTMERGEPEN", "MASKNOTPEN", "NOTCOPYPEN", "MASKPENNOT", "NOT",
                           "XORPEN",  "NOTMASKPEN",  "MASKPEN",    "NOTXORPEN",  "NOP",        "MERGENOTPEN",
                           "COPYPEN", "MERGEPENNOT", "MERGEPEN",   "WHITE"};
    HBRUSH green = CreateSolidBrush(kGreen);
    HGDIOBJ old_brush = SelectObject(dc, green);
    // With the null pen, each mix combines only the green brush fill with the stripes.
    HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    for (int i = 0; i < 16; ++i) {
        // There are two columns of eight, 126 pixels apart with rows 17 high. Operation 9 goes to
        // the second column, second row, at (left + 126, top + 17).
        const int x = a.left + (i / 8) * 126, y = a.top + (i % 8) * 17;
        stripes(dc, x, y, 40, 14);
        // This relies on the sixteen R2_ codes running consecutively from R2_BLACK, in the same
        // order as names.
        SetROP2(dc, R2_BLACK + i);
        // The fill covers x to x + 40, exactly the 40 stripe pixels, over rows y + 4 to y + 10.
        Rectangle(dc, x, y + 4, x + 41, y + 11); // the null pen leaves the right and bottom edges out
        // The default mix comes back before anything else is drawn, so later drawing on this DC is
        // not combined with what is already there.
        SetROP2(dc, R2_COPYPEN);
        label(dc, x + 44, y + 1, names[i]);
    }
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(green);
}

void blits(HDC dc, const RECT& a) {
    struct Op {
        DWORD rop;
        const char* name;
    };
    const Op ops[] = {{SRCCOPY, "SRCCOPY"},     {SRCAND, "SRCAND"},         {SRCPAINT, "SRCPAINT"},
                      {SRCINVERT, "SRCINVERT"}, {NOTSRCCOPY, "NOTSRCCOPY"}, {DSTINVERT, "DSTINVERT"},
                      {MERGECOPY, "MERGECOPY"}, {PATINVERT, "PATINVERT"}};
    HBITMAP tile = make_tile(dc);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, kRed);
    // The red cross hatch is selected as the pattern that MERGECOPY and PATINVERT combine with.
    HGDIOBJ old = SelectObject(dc, hatch);
    for (int i = 0; i < 8; ++i) {
        const int x = a.left + (i % 4) * 63, y = a.top + (i / 4) * 72;
        stripes(dc, x, y, 56, 48);
        // The 32-pixel tile runs from x + 12 to x + 44 and crosses the stripe edges at 14, 28 and
        // 42, so every stripe colour meets the source.
        blit_from(dc, tile, x + 12, y + 8, 32, 32, ops[i].rop);
        small_label(dc, x, y + 50, ops[i].name);
    }
    SelectObject(dc, old);
    DeleteObject(hatch);
    DeleteObject(tile);
}

void mono_colour_and_stretch(HDC dc, const RECT& a) {
    const int x = a.left, y = a.top;
    HBITMAP mono = make_mono();
    HBITMAP tile = make_tile(dc);

    // Monochrome to colour: 1 becomes the background colour, 0 the text colour.
    const COLORREF text = SetTextColor(dc, kRed);
    const COLORREF bk = SetBkColor(dc, kYellow);
    // With red text and a yellow background, the frame and the checker cells (1 bits) come out
    // yellow and the 0 cells red.
    blit_from(dc, mono, x, y, 32, 32, SRCCOPY);
    // The previous colours go back, so the labels and later panels see the DC as it was.
    SetTextColor(dc, text);
    SetBkColor(dc, bk);
    label(dc, x, y + 34, "mono");
    label(dc, x, y + 46, "to colour");

    // Colour to monochrome: pixels equal to the source background colour become 1 (white).
    HDC colour_dc = CreateCompatibleDC(dc);
    HGDIOBJ old_colour = SelectObject(colour_dc, tile);
    // Only the red quadrant of the tile matches, so it becomes the white part of the monochrome
    // copy and the rest becomes black.
    SetBkColor(colour_dc, kRed);
    // No initial bits are given, because the next blit overwrites all 32 x 32 pixels.
    HBITMAP mono_out = CreateBitmap(32, 32, 1, 1, nullptr);
    HDC mono_dc = CreateCompatibleDC(dc);
    HGDIOBJ old_mono = SelectObject(mono_dc, mono_out);
    BitBlt(mono_dc, 0, 0, 32, 32, colour_dc, 0, 0, SRCCOPY);
    BitBlt(dc, x + 60, y, 32, 32, mono_dc, 0, 0, SRCCOPY);
    BitBlt(dc, x + 96, y, 32, 32, colour_dc, 0, 0, SRCCOPY); // the source, for comparison
    label(dc, x + 60, y + 34, "colour to mono");
    label(dc, x + 60, y + 46, "(red = 1)");

    // Stretching, both ways, and mirrored.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y + 62, 64, 64, colour_dc, 0, 0, 32, 32, SRCCOPY);
    // Shrinking 32 x 32 into 15 x 15 roughly halves the tile, so rows and columns are dropped.
    StretchBlt(dc, x + 70, y + 62, 15, 15, colour_dc, 0, 0, 32, 32, SRCCOPY);
    // A negative width makes the destination run leftwards from x + 133, mirroring the tile left
    // to right.
    StretchBlt(dc, x + 70 + 63, y + 62, -64, 64, colour_dc, 0, 0, 32, 32, SRCCOPY);
    // BLACKONWHITE favours black pixels over white where rows and columns are dropped. The second
    // 15 x 15 copy, below the first, can be compared with the COLORONCOLOR copy above it.
    SetStretchBltMode(dc, BLACKONWHITE);
    StretchBlt(dc, x + 70, y + 82, 15, 15, colour_dc, 0, 0, 32, 32, SRCCOPY);
    // The monochrome copy is stretched unevenly, from 32 x 32 into 40 x 64. Its bits are mapped to
    // the DC's current text and background colours.
    StretchBlt(dc, x + 200, y + 62, 40, 64, mono_dc, 0, 0, 32, 32, SRCCOPY);
    label(dc, x, y + 128, "x2          1/2          mirrored     stretched mono");

    // Both bitmaps are deselected before their DCs are deleted, and only then are the bitmaps
    // deleted.
    SelectObject(mono_dc, old_mono);
    SelectObject(colour_dc, old_colour);
    DeleteDC(mono_dc);
    DeleteDC(colour_dc);
    DeleteObject(mono_out);
    DeleteObject(mono);
    DeleteObject(tile);
}

void mapping_modes(HDC dc, const RECT& a) {
    HBRUSH cyan = CreateSolidBrush(kCyan);
    HGDIOBJ old = SelectObject(dc, cyan);
    struct Box {
        int mode;
        const char* name;
    };
    const Box boxes[] = {{MM_TEXT, "MM_TEXT"},
                         {MM_LOMETRIC, "LOMETRIC 1cm"},
                         {MM_ISOTROPIC, "ISOTROPIC"},
                         {MM_ANISOTROPIC, "ANISOTROPIC"}};
    for (int i = 0; i < 4; ++i) {
        // The boxes form a 2 x 2 grid of 76 x 52 frames, spaced 80 pixels across and 70 down.
        const int bx = a.left + (i % 2) * 80, by = a.top + (i / 2) * 70;
        RECT frame{bx, by, bx + 76, by + 52};
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        label(dc, bx, by + 53, boxes[i].name);
        // SaveDC and RestoreDC(dc, -1) bracket each box. This undoes its map mode, origin and
        // extents before the next box.
        SaveDC(dc);
        SetMapMode(dc, boxes[i].mode);
        // The viewport origin is in device pixels, so logical (0, 0) falls 4 pixels inside the
        // frame whatever the mode.
        SetViewportOrg(dc, bx + 4, by + 4);
        switch (boxes[i].mode) {
            case MM_TEXT:
                Rectangle(dc, 0, 0, 40, 30);
                Ellipse(dc, 30, 20, 68, 44);
                break;
            case MM_LOMETRIC: // y grows upwards, 0.1 mm a unit
                // 100 units of 0.1 mm make a 1 cm square. The negative bottom keeps the square
                // below the origin on the screen.
                Rectangle(dc, 0, 0, 100, -100);
                break;
            case MM_ISOTROPIC: // a 100 x 100 window in a 68 x 44 viewport stays round
            case MM_ANISOTROPIC:
                // The window extent is set before the viewport extent because ISOTROPIC fits the
                // viewport to the window's aspect. Mapping 100 x 100 into 68 x 44 scales both axes
                // by 0.44 and gives a 44 x 44 circle, while ANISOTROPIC stretches it to 68 x 44.
                SetWindowExt(dc, 100, 100);
                SetViewportExt(dc, 68, 44);
                Ellipse(dc, 0, 0, 100, 100);
                break;
        }
        RestoreDC(dc, -1);
    }
    SelectObject(dc, old);
    DeleteObject(cyan);
}

void icons(HDC dc, const RECT& a) {
    // AND 0 paints the XOR colour, AND 1 with XOR black keeps the background, AND 1 with XOR
    // white inverts it.
    auto make_icon = [](int size) {
        // AND rows are padded to a multiple of 16 bits: size 32 gives 4 bytes a row and size 16
        // gives 2.
        const int and_line = ((size + 15) / 16) * 2;
        std::vector<BYTE> and_bits(static_cast<std::size_t>(and_line * size), 0);
        // The colour image takes 4 bytes a pixel, matching the 32 bits per pixel passed to
        // CreateIcon.
        std::vector<BYTE> xor_bits(static_cast<std::size_t>(size * size * 4), 0);
        const int c = size / 2;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int dx = x - c, dy = y - c;
                // With c = size / 2, the disc is every pixel within c of the centre, and the ring
                // is its outer 3 pixels. For size 32 the ring covers squared distances from 169 up
                // to 255.
                const bool disc = dx * dx + dy * dy < c * c;
                const bool ring = disc && dx * dx + dy * dy >= (c - 3) * (c - 3);
                // Outside the disc, each pixel on a diagonal where x + y is a multiple of 6 is
                // inverted, and the rest stays transparent.
                const bool invert = !disc && (x + y) % 6 == 0;
                BYTE* px = &xor_bits[static_cast<std::size_t>((y * size + x) * 4)];
                if (disc) {
                    px[0] = ring ? 0 : 255; // blue, green, red, 0
                    // Green rises and red falls down the disc: at y = 16 of 32, green is 127 and
                    // red is 128.
                    px[1] = ring ? 0 : static_cast<BYTE>(y * 255 / size);
                    px[2] = ring ? 0 : static_cast<BYTE>(255 - y * 255 / size);
                } else {
                    // Every pixel outside the disc gets an AND bit of 1, so only the disc is
                    // painted opaquely.
                    and_bits[static_cast<std::size_t>(y * and_line + x / 8)] |=
                        static_cast<BYTE>(0x80 >> (x % 8));
                    if (invert) px[0] = px[1] = px[2] = 255;
                }
            }
        return CreateIcon(0, size, size, 1, 32, and_bits.data(), xor_bits.data());
    };
    HICON big = make_icon(32);
    HICON small = make_icon(16);
    // A navy band lies behind the second row of icons, so each icon is seen both on the white
    // panel face and on a dark ground.
    fill(dc, RECT{a.left, a.top + 40, a.right, a.top + 80}, RGB(0, 0, 128));
    DrawIcon(dc, a.left + 4, a.top + 2, big);
    // The 16-pixel icon is moved 8 pixels down to centre it beside the 32-pixel one.
    DrawIcon(dc, a.left + 44, a.top + 10, small);
    DrawIcon(dc, a.left + 4, a.top + 44, big);
    DrawIcon(dc, a.left + 44, a.top + 52, small);
    label(dc, a.left, a.top + 84, "32 and 16");
    label(dc, a.left, a.top + 96, "on light and");
    label(dc, a.left, a.top + 108, "dark ground");
    DestroyIcon(big);
    DestroyIcon(small);
}

} // namespace sampler
