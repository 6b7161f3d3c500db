// The compositor: brings the screen up to date and hands the changed areas to the backend.
//
// Windows paint themselves straight into the screen bitmap (see user/paint.cpp); the compositor
// paints the desktop's invalid parts, lays the mouse cursor over the frame with a save-under,
// presents only the dirty rectangles, and takes the cursor off again so that programs reading the
// screen never see it.
#pragma once

#include <filesystem>
#include <vector>

#include "display/backend.h"

namespace orv::display {

class Compositor {
  public:
    explicit Compositor(Backend& backend) : backend_(backend) {}
    // Paints the desktop, presents what changed; returns the rectangles presented.
    std::vector<RECT> frame();
    // Writes the screen as PNG, with the cursor when `with_cursor`.
    bool screenshot(const std::filesystem::path& path, bool with_cursor);
    Backend& backend() { return backend_; }

  private:
    Backend& backend_;
    RECT last_cursor_{};
};

// The cursor's picture and where it goes on the screen now (empty when hidden).
RECT cursor_rect();
// Draws the current cursor into `target` (screen coordinates), cut to `clip`.
void draw_cursor(gdi::Bitmap& target, const RECT& clip);

} // namespace orv::display
