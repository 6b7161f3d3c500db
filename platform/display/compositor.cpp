// Desktop painting, the cursor overlay and presenting dirty rectangles.
#include "display/compositor.h"

#include <algorithm>

#include "gdi/icon.h"
#include "gdi/region.h"
#include "user/module.h"
#include "user/window.h"
#include "win16/user.h"

namespace orv::display {

namespace {

// Returns null while user::state().cursor_count is negative, so a hidden cursor gives an empty
// cursor_rect and is never drawn. A cursor handle of 0, or one with no image, falls back to the
// system arrow.
const gdi::IconImage* current_cursor() {
    if (user::state().cursor_count < 0) return nullptr;
    HCURSOR h = GetCursor();
    const gdi::IconImage* img = h ? gdi::cursor_image(h) : nullptr;
    if (!img) img = gdi::cursor_image(user::system_cursor(IDC_ARROW));
    return img;
}

} // namespace

// Places the image so that its hot spot sits on the cursor position. For example, with the cursor
// at (100, 50), a hot spot of (5, 3) and a 32x32 image, the result is {95, 47, 127, 79}.
RECT cursor_rect() {
    const gdi::IconImage* img = current_cursor();
    if (!img) return RECT{};
    POINT p;
    GetCursorPos(&p);
    int x = p.x - img->hot_spot.x, y = p.y - img->hot_spot.y;
    return RECT{x, y, x + img->width(), y + img->height()};
}

void draw_cursor(gdi::Bitmap& target, const RECT& clip) {
    const gdi::IconImage* img = current_cursor();
    if (!img) return;
    RECT r = cursor_rect();
    gdi::draw_icon_image(target, r.left, r.top, *img, clip);
}

std::vector<RECT> Compositor::frame() {
    user::paint_desktop();
    std::vector<RECT> dirty = user::take_dirty();
    RECT cur = cursor_rect();
    // All four edges are compared, so a shape change of a different size counts as a move even
    // when the top-left corner stays put.
    bool cursor_moved = cur.left != last_cursor_.left || cur.top != last_cursor_.top ||
                        cur.right != last_cursor_.right || cur.bottom != last_cursor_.bottom;
    if (cursor_moved) {
        // The old rectangle brings back the pixels the cursor covered before; the new one shows it
        // at its new place.
        dirty.push_back(last_cursor_);
        dirty.push_back(cur);
    }
    gdi::Bitmap& screen = gdi::screen();
    RECT whole{0, 0, screen.width(), screen.height()};
    gdi::Region area(dirty);
    area = area.intersected(whole);
    // Returning here leaves last_cursor_ untouched, so the next frame still compares against the
    // last cursor that was presented.
    if (area.empty()) return {};
    // Save what the cursor covers, draw it, present, and put the pixels back.
    RECT under = gdi::rect_intersection(cur, whole);
    // Pixels are saved row by row; the restore loop below walks the same order, so saved[i]
    // matches. When `under` is empty, both loops run zero times.
    std::vector<std::uint32_t> saved;
    if (!gdi::rect_empty(under)) {
        for (int y = under.top; y < under.bottom; ++y)
            for (int x = under.left; x < under.right; ++x)
                saved.push_back(screen.value_at(x, y));
        draw_cursor(screen, whole);
    }
    std::vector<RECT> rects = area.rects();
    backend_.present(screen, rects);
    std::size_t i = 0;
    // Putting the pixels back keeps the cursor out of the screen bitmap that programs and
    // screenshots read.
    for (int y = under.top; y < under.bottom; ++y)
        for (int x = under.left; x < under.right; ++x)
            screen.set_value(x, y, saved[i++]);
    last_cursor_ = cur;
    return rects;
}

// frame() runs first so the desktop is painted and the cursor is already lifted off. The cursor is
// then drawn only onto a copy, leaving the screen bitmap without it.
bool Compositor::screenshot(const std::filesystem::path& path, bool with_cursor) {
    frame();
    if (!with_cursor) return gdi::write_png(gdi::screen(), path);
    gdi::Bitmap copy = gdi::screen();
    draw_cursor(copy, RECT{0, 0, copy.width(), copy.height()});
    return gdi::write_png(copy, path);
}

} // namespace orv::display
