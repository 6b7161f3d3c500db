// Where the screen goes: one small interface, two backends.
//
// A backend shows frames of the screen bitmap and feeds host input into the window manager
// (orv::user::mouse_move, mouse_button, key_event). Nothing else in the layer knows which one runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gdi/bitmap.h"
#include "win16/types.h"

namespace orv::display {

class Backend {
  public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // Shows the areas of `frame` that changed (screen coordinates, 0x00RRGGBB pixels).
    virtual void present(const gdi::Bitmap& frame, const std::vector<RECT>& dirty) = 0;
    // Delivers whatever host input is waiting, waiting at most `timeout_ms` for some (0: do not
    // wait). Returns false once the user has closed the display.
    virtual bool pump(int timeout_ms) = 0;
};

// Keeps the frame in memory only; screenshots come from the screen bitmap.
std::unique_ptr<Backend> make_headless_backend();
// One X window showing the screen at an integer scale; nullptr (and a reason in *error) when no
// X server can be reached or the layer was built without X11.
std::unique_ptr<Backend> make_x11_backend(int width, int height, int scale, std::string* error);

} // namespace orv::display
