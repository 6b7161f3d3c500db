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
    // How many host pixels show one screen pixel on each axis.
    virtual int scale() const { return 1; }
};

struct X11Options {
    int width = 800;
    int height = 600;
    int scale = 0;        // 0: from the host's Xft.dpi (display/scale.h)
    bool primary = false; // also give the desktop's clipboard to the host's PRIMARY selection
};

// Keeps the frame in memory only; screenshots come from the screen bitmap.
std::unique_ptr<Backend> make_headless_backend();
// One X window showing the screen at an integer scale, bridging the host's clipboard and taking
// files dragged from the host (docs/host-integration.md); nullptr (and a reason in *error) when
// no X server can be reached or the layer was built without X11.
std::unique_ptr<Backend> make_x11_backend(const X11Options& options, std::string* error);
std::unique_ptr<Backend> make_x11_backend(int width, int height, int scale, std::string* error);

} // namespace orv::display
