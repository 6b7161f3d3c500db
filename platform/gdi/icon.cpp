/*
 * Icons and cursors are IconImages held in two handle tables of the GDI state. CreateIcon and
 * CreateCursor turn raw mask bits into an image whose XOR part is widened to 32 bits per pixel,
 * then register it through add_icon or add_cursor. DrawIcon converts its logical point to device
 * pixels, adds the DC's origin, and draws once per clip rectangle through draw_icon_image, which
 * applies the AND/XOR rule pixel by pixel. DestroyIcon and DestroyCursor drop the handle from its
 * table.
 */
#include "gdi/icon.h"

#include <span>

#include "gdi/dc.h"
#include "gdi/region.h"
#include "gdi/state.h"

namespace orv::gdi {

const IconImage* icon_image(HICON icon) {
    return state().icons.get(icon);
}
const IconImage* cursor_image(HCURSOR cursor) {
    return state().cursors.get(cursor);
}
HICON add_icon(IconImage image) {
    return state().icons.add(std::make_unique<IconImage>(std::move(image)));
}
HCURSOR add_cursor(IconImage image) {
    return state().cursors.add(std::make_unique<IconImage>(std::move(image)));
}

// The drawn area is the image rectangle cut by both the clip and the target's bounds. Every write
// therefore lands inside the target, and ix and iy stay inside the image.
void draw_icon_image(Bitmap& target, int x, int y, const IconImage& image, const RECT& clip) {
    const RECT area = rect_intersection(RECT{x, y, x + image.width(), y + image.height()},
                                        rect_intersection(clip, RECT{0, 0, target.width(), target.height()}));
    const bool true_colour = !target.indexed();
    for (int ty = area.top; ty < area.bottom; ++ty) {
        std::uint32_t* out = target.row(ty);
        for (int tx = area.left; tx < area.right; ++tx) {
            const int ix = tx - x, iy = ty - y;
            // An AND bit of 1 keeps every bit of the target pixel, and 0 clears it before the XOR.
            const std::uint32_t keep = image.and_mask.value_at(ix, iy) ? target.value_mask() : 0;
            std::uint32_t flip = image.xor_image.value_at(ix, iy);
            // An indexed target cannot hold RGB values, so the XOR colour is replaced by the
            // target's own value for that colour.
            if (!true_colour) flip = target.value_of(rgb_to_colorref(flip));
            out[tx] = ((out[tx] & keep) ^ flip) & target.value_mask();
        }
    }
}

namespace {

// Builds an image from the two masks in the GetBitmapBits layout; nullopt for a bad format.
std::optional<IconImage> image_from_bits(int width, int height, int planes, int bpp, const void* and_bits,
                                         const void* xor_bits) {
    // The two masks must hold at least bits_size() bytes each, in the layout set_bits reads.
    if (width <= 0 || height <= 0 || planes != 1 || !Bitmap::valid_format(bpp) || and_bits == nullptr ||
        xor_bits == nullptr)
        return std::nullopt;
    IconImage image;
    image.and_mask = Bitmap(width, height, 1);
    image.and_mask.set_bits(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(and_bits),
                                                          image.and_mask.bits_size()));
    Bitmap colours(width, height, bpp);
    colours.set_bits(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(xor_bits), colours.bits_size()));
    // Widening the colours to 32 bits lets drawing read an RGB value whatever the source depth
    // was.
    image.xor_image = Bitmap(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.xor_image.set_pixel(x, y, colours.pixel(x, y));
    return image;
}

} // namespace

} // namespace orv::gdi

using namespace orv::gdi;

HICON CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bits_per_pixel, const void* and_bits,
                 const void* xor_bits) {
    auto image = image_from_bits(width, height, planes, bits_per_pixel, and_bits, xor_bits);
    return image ? add_icon(std::move(*image)) : HICON{0};
}

BOOL DestroyIcon(HICON icon) {
    return state().icons.remove(icon) ? TRUE : FALSE;
}

BOOL DrawIcon(HDC handle, int x, int y, HICON icon) {
    DC* dc = dc_from_handle(handle);
    const IconImage* image = icon_image(icon);
    // Information DCs and DCs without a target bitmap refuse to draw.
    if (dc == nullptr || image == nullptr || dc->target == nullptr || dc->kind == DcKind::Info) return FALSE;
    POINT d = lp_to_dp(*dc, POINT{x, y});
    for (const RECT& clip : dc->clip_rects())
        draw_icon_image(*dc->target, d.x + dc->origin.x, d.y + dc->origin.y, *image, clip);
    return TRUE;
}

HCURSOR CreateCursor(HINSTANCE, int hot_x, int hot_y, int width, int height, const void* and_bits,
                     const void* xor_bits) {
    // A cursor is always built from monochrome bits, one plane at 1 bit per pixel.
    auto image = image_from_bits(width, height, 1, 1, and_bits, xor_bits);
    if (!image) return 0;
    image->hot_spot = POINT{hot_x, hot_y};
    return add_cursor(std::move(*image));
}

BOOL DestroyCursor(HCURSOR cursor) {
    return state().cursors.remove(cursor) ? TRUE : FALSE;
}
