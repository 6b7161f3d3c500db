// Pictures to icon images: the one conversion behind LoadIcon, LoadCursor and ExtractIcon.
#include "core/resource_picture.h"
#include "gdi/icon.h"

namespace orv::gdi {

void set_icon_pixel(IconImage& image, int x, int y, COLORREF colour, bool transparent) {
    image.and_mask.set_value(x, y, transparent ? 1 : 0);
    image.xor_image.set_pixel(x, y, transparent ? RGB(0, 0, 0) : colour);
}

// Both masks are sized to the picture before any pixel is set, as set_icon_pixel requires. The hot
// spot is copied even for icons, where it is unused.
IconImage icon_from_picture(const core::Picture& picture) {
    IconImage image;
    image.and_mask = Bitmap(picture.width, picture.height, 1);
    image.xor_image = Bitmap(picture.width, picture.height, 32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            set_icon_pixel(image, x, y, picture.color_at(x, y), picture.transparent_at(x, y));
    image.hot_spot = picture.hotspot;
    return image;
}

} // namespace orv::gdi
