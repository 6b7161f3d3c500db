// Icons and cursors: an AND mask and an XOR image of the same size, and a hot spot for cursors.
//
// Drawing keeps the target pixel where the AND bit is 1 and clears it where it is 0, then
// exclusive-ors the XOR image over it: AND 0 / XOR colour paints the colour, AND 1 / XOR black
// leaves the screen alone, AND 1 / XOR white inverts it.
#pragma once

#include "gdi/bitmap.h"
#include "win16/types.h"

namespace orv::core {
struct Picture;
}

namespace orv::gdi {

struct IconImage {
    Bitmap and_mask{1, 1, 1};   // 1 bit per pixel
    Bitmap xor_image{1, 1, 32}; // 32 bits per pixel
    POINT hot_spot{0, 0};       // cursors
    int width() const { return and_mask.width(); }
    int height() const { return and_mask.height(); }
};

// The one rule for a pixel of a picture made into an icon: a transparent pixel gets AND 1 and XOR
// black, so it leaves the screen as it is whatever colour the picture kept under it; an opaque
// pixel gets AND 0 and its colour. `image` must already have its size.
void set_icon_pixel(IconImage& image, int x, int y, COLORREF colour, bool transparent);
// A resource picture or icon-file image (icon or cursor) as an icon image, hot spot included.
// LoadIcon, LoadCursor and ExtractIcon all convert through here, so the same picture draws the
// same pixels whichever call loaded it.
IconImage icon_from_picture(const core::Picture& picture);

// The image of an icon or cursor handle, or nullptr.
const IconImage* icon_image(HICON icon);
const IconImage* cursor_image(HCURSOR cursor);
// Makes handles for images built elsewhere (resources, the windowing layer's system cursors).
HICON add_icon(IconImage image);
HCURSOR add_cursor(IconImage image);
// Draws an image with its corner at target pixel (x, y), cut to `clip` (target coordinates);
// the compositor draws the mouse cursor with it.
void draw_icon_image(Bitmap& target, int x, int y, const IconImage& image, const RECT& clip);

} // namespace orv::gdi
