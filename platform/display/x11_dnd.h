// Host drag and drop onto the desktop (XDND, version 5, the text/uri-list type): the display
// window says it is aware; while a host drag moves over it, the bridge answers whether the
// desktop window under the pointer accepts dropped files; on the drop it fetches the URI list and
// hands it to the shell (shell/host_drop.h), which posts WM_DROPFILES or explains a refusal.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "win16/types.h"

#ifdef ORV_HAVE_X11

#include <X11/Xlib.h>

namespace orv::display {

class X11DropTarget {
  public:
    X11DropTarget(Display* dpy, Window window, int scale);

    // Takes the drag-and-drop events; false for any other event.
    bool handle(const XEvent& ev);
    // Delivers a finished drop, or shows why it was refused. Only in the driver task.
    void service();
    void expire();

  private:
    struct Pending {
        HWND target = 0;
        POINT screen{};
        std::vector<std::filesystem::path> files;
        std::vector<std::string> foreign;
        std::string problem; // set instead of files when the data could not be had
    };

    void on_enter(const XClientMessageEvent& ev);
    void on_position(const XClientMessageEvent& ev);
    void on_drop(const XClientMessageEvent& ev);
    void on_data(const XSelectionEvent& ev);
    void send_status(bool accept);
    void send_finished(bool accepted);
    void reset();

    Display* dpy_;
    Window win_;
    int scale_;
    Window source_ = 0;
    bool offers_uri_list_ = false;
    HWND target_ = 0;
    POINT screen_{};
    bool awaiting_data_ = false;
    std::chrono::steady_clock::time_point asked_at_;
    std::optional<Pending> pending_;

    struct Atoms {
        Atom aware, enter, position, status, leave, drop, finished, selection, type_list, action_copy,
            uri_list, transfer;
    } a_{};
};

} // namespace orv::display

#endif
