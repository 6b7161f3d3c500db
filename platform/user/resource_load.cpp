// LoadBitmap, LoadIcon and LoadCursor: the program's pictures from its resources, and the system's
// standard icons (drawn here) and cursors (user/cursors.cpp).
#include <cmath>
#include <unordered_map>

#include "core/debug.h"
#include "core/resource_table.h"
#include "gdi/icon.h"
#include "gdi/objects.h"
#include "user/system_pictures.h"
#include "user/window.h"
#include "win16/windows.h"
#include "win16/resource.h"

namespace orv::user {

namespace {

// Pictures of 8 bits per pixel or fewer keep their palette: the colour table is copied and each
// pixel keeps its palette index. Deeper pictures are copied colour by colour.
gdi::Bitmap bitmap_of(const core::Picture& p) {
    int bpp = p.bpp == 24 ? 24 : p.bpp;
    gdi::Bitmap b(p.width, p.height, bpp);
    if (p.bpp <= 8) {
        b.set_colour_table(p.palette);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) b.set_value(x, y, static_cast<std::uint32_t>(p.index_at(x, y)));
    } else {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) b.set_pixel(x, y, p.color_at(x, y));
    }
    return b;
}

// The standard icons: a 32 x 32 round or triangular sign with a mark, drawn from geometry.
gdi::IconImage standard_icon(WORD id) {
    // The AND mask starts all 1 and the XOR image all 0, so every pixel starts transparent. Only
    // pixels passed to `put` become opaque: their mask bit is cleared and their colour set.
    gdi::IconImage img;
    img.and_mask = gdi::Bitmap(32, 32, 1);
    img.xor_image = gdi::Bitmap(32, 32, 32);
    img.and_mask.fill(1);
    img.xor_image.fill(0);
    auto put = [&](int x, int y, COLORREF c) {
        // Points outside the 32 x 32 grid are dropped, so the shapes below may run past the edges.
        if (x < 0 || y < 0 || x >= 32 || y >= 32) return;
        img.and_mask.set_value(x, y, 0);
        img.xor_image.set_pixel(x, y, c);
    };
    COLORREF face = RGB(255, 255, 255), mark = RGB(0, 0, 0);
    switch (id) {
    case IDI_HAND: face = RGB(255, 0, 0); mark = RGB(255, 255, 255); break;
    case IDI_QUESTION: face = RGB(255, 255, 255); mark = RGB(0, 0, 128); break;
    case IDI_EXCLAMATION: face = RGB(255, 255, 0); mark = RGB(0, 0, 0); break;
    case IDI_ASTERISK: face = RGB(255, 255, 255); mark = RGB(0, 0, 255); break;
    default: break;
    }
    // The frame runs from 2 to 29. Caption rows 3 to 7 are blue because `y < 8` and they are not
    // an edge.
    if (id == IDI_APPLICATION) {
        // A window: frame, blue caption, white client.
        for (int y = 2; y < 30; ++y)
            for (int x = 2; x < 30; ++x) {
                bool edge = x == 2 || y == 2 || x == 29 || y == 29;
                put(x, y, edge ? RGB(0, 0, 0) : y < 8 ? RGB(0, 0, 128) : RGB(255, 255, 255));
            }
        return img;
    }
    if (id == IDI_EXCLAMATION) {
        // Row y spans x from 15 - half to 16 + half. Row 2 covers x 15..16; row 29 (half 13)
        // covers x 2..29 and is all black as the base.
        for (int y = 2; y < 30; ++y) {
            int half = (y - 2) / 2;
            for (int x = 16 - half - 1; x <= 16 + half; ++x)
                put(x, y, (x == 16 - half - 1 || x == 16 + half || y == 29) ? RGB(0, 0, 0) : face);
        }
        // The bar covers rows 10 to 21 and the dot rows 24 to 26, both two pixels wide at x 15 and
        // 16.
        for (int y = 10; y < 22; ++y) put(15, y, mark), put(16, y, mark);
        for (int y = 24; y < 27; ++y) put(15, y, mark), put(16, y, mark);
        return img;
    }
    // This draws a disc centred at 15.5 with a one-pixel black ring (13.5 < d <= 14.5). For
    // example, (2,15) is at d ≈ 13.51 and is black, while (1,15) is at ≈ 14.51 and stays
    // transparent.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double d = std::hypot(x - 15.5, y - 15.5);
            if (d <= 14.5) put(x, y, d > 13.5 ? RGB(0, 0, 0) : face);
        }
    // Two strokes three pixels wide cross on rows 9 to 22. Their x values sum to 31, so they
    // mirror about 15.5. Row 9 uses x 8..10 and 21..23.
    if (id == IDI_HAND) {
        for (int i = 9; i < 23; ++i)
            for (int t = 0; t < 3; ++t) put(i + t - 1, i, mark), put(31 - i - t + 1, i, mark);
    } else if (id == IDI_ASTERISK) {
        for (int y = 8; y < 11; ++y) put(15, y, mark), put(16, y, mark);
        for (int y = 13; y < 25; ++y) put(15, y, mark), put(16, y, mark);
    } else if (id == IDI_QUESTION) {
        // Each '#' becomes a 2 x 2 block at (10 + 2c, 8 + 2r), so the glyph fills x 10..21 and y
        // 8..23.
        const char* rows[] = {" #### ", "##  ##", "    ##", "   ## ", "  ##  ", "  ##  ", "      ", "  ##  "};
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c)
                if (rows[r][c] == '#')
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) put(10 + 2 * c + dx, 8 + 2 * r + dy, mark);
    }
    return img;
}

// Handles of the drawn standard icons, keyed by id, kept for the life of the program.
std::unordered_map<WORD, HICON>& standard_icons() {
    static std::unordered_map<WORD, HICON> icons;
    return icons;
}

// A name whose value passes IS_INTRESOURCE is an ordinal, and `id` takes that value. A string name
// gives false.
bool is_ordinal(LPCSTR name, WORD* id) {
    if (!IS_INTRESOURCE(name)) return false;
    *id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    return true;
}

}  // namespace

HICON system_icon(WORD id) {
    auto& icons = standard_icons();
    auto it = icons.find(id);
    // A cached handle is reused only while gdi still knows its image. Otherwise the icon is drawn
    // again and the cache entry is replaced.
    if (it != icons.end() && gdi::icon_image(it->second)) return it->second;
    // Ids outside IDI_APPLICATION..IDI_ASTERISK give 0 and are never cached.
    if (id < IDI_APPLICATION || id > IDI_ASTERISK) return 0;
    HICON h = gdi::add_icon(standard_icon(id));
    icons[id] = h;
    return h;
}

}  // namespace orv::user

using namespace orv::user;

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    // Instance 0 selects the system pictures, which are found only by ordinal.
    if (instance == 0) {
        WORD id = 0;
        return is_ordinal(name, &id) ? system_bitmap(id) : 0;
    }
    auto p = orv::core::find_picture(instance, name, orv::core::PictureKind::Bitmap);
    if (!p) return 0;
    // Each successful call adds a new bitmap handle. Unlike system icons, program pictures are not
    // cached here.
    return orv::gdi::add_bitmap(bitmap_of(*p));
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    WORD id = 0;
    // For a program instance, each call builds and adds a new icon from the resource picture.
    if (instance == 0) return is_ordinal(name, &id) ? system_icon(id) : 0;
    auto p = orv::core::find_picture(instance, name, orv::core::PictureKind::Icon);
    if (!p) return 0;
    return orv::gdi::add_icon(orv::gdi::icon_from_picture(*p));
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    WORD id = 0;
    if (instance == 0) {
        // A string name with instance 0 gives 0.
        if (!is_ordinal(name, &id)) return 0;
        // Every standard cursor the layer knows; others fall back to the arrow.
        return system_cursor(id);
    }
    auto p = orv::core::find_picture(instance, name, orv::core::PictureKind::Cursor);
    if (!p) return 0;
    return orv::gdi::add_cursor(orv::gdi::icon_from_picture(*p));
}
