// The X11 side of the host clipboard bridge.
//
// Host to desktop: XFixes tells of every new owner of CLIPBOARD; unless the owner is the bridge
// itself, the bridge asks for TARGETS, then for the text (UTF8_STRING, else STRING) and a PNG
// picture, receiving large data by INCR, and hands what arrived to the desktop's side. Data a
// password manager marks as secret (the x-kde-passwordManagerHint target) is not taken, and data
// equal to what the bridge just served to the host (a host clipboard manager taking a copy) is not
// put back.
//
// Desktop to host: after a desktop program changed the clipboard, the bridge owns CLIPBOARD (and
// PRIMARY when asked to) and serves TARGETS, TIMESTAMP, UTF8_STRING, STRING, TEXT and image/png,
// rendering the data when the first request comes and sending large data by INCR.
//
// Nothing here waits for a peer: transfers advance as events arrive and are dropped after a
// time-out, and work that touches the desktop's clipboard runs only in the driver task.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/desktop_clipboard.h"

#ifdef ORV_HAVE_X11

#include <X11/Xlib.h>

namespace orv::display {

class X11Clipboard {
  public:
    // `primary`: also own PRIMARY with what the desktop puts on its clipboard.
    X11Clipboard(Display* dpy, bool primary);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Takes the events that belong to the clipboard; false for any other event.
    bool handle(const XEvent& ev);
    // Drops transfers that stalled. Safe in any task.
    void expire();
    // Claims CLIPBOARD after a desktop change, puts finished host data on the desktop's clipboard,
    // answers waiting requests. Only in the driver task.
    void service();

  private:
    using Clock = std::chrono::steady_clock;

    // One transfer from the host, step by step: TARGETS, then each wanted target.
    struct Fetch {
        Time time = CurrentTime;
        std::vector<Atom> wanted; // targets still to ask for, in order
        Atom asking = 0;          // the target asked for now
        bool incr = false;
        std::vector<std::uint8_t> incoming;
        HostClip clip;
        Clock::time_point last_activity;
    };
    // One large answer to a host program, sent in chunks by INCR.
    struct Outgoing {
        Window requestor = 0;
        Atom property = 0;
        Atom type = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> data;
        std::size_t offset = 0;
        bool finished = false; // the zero-length end was sent
        Clock::time_point last_activity;
    };

    void on_owner_change(Window owner, Time time);
    void on_selection_notify(const XSelectionEvent& ev);
    void on_property(const XPropertyEvent& ev);
    void ask_next();
    void finish_fetch();
    void take_targets(const std::vector<std::uint8_t>& bytes, Atom type, int format);
    void take_data(Atom target, std::vector<std::uint8_t> bytes);
    bool echo_of_served(const HostClip& clip) const;

    void claim();
    void answer(const XSelectionRequestEvent& req);
    void refuse(const XSelectionRequestEvent& req);
    bool serve_target(const XSelectionRequestEvent& req, Atom property);
    void send_chunk(Outgoing& out);
    Time server_time();

    Display* dpy_;
    bool primary_;
    Window win_ = 0;
    int xfixes_event_ = -1;
    std::size_t chunk_ = 0; // the largest property sent at once; larger data goes by INCR
    Time owned_since_ = CurrentTime;
    bool owning_ = false;

    std::unique_ptr<DesktopClipboard> desktop_;
    std::optional<Fetch> fetch_;
    std::optional<HostClip> arrived_;
    int put_refusals_ = 0;
    struct Request {
        XSelectionRequestEvent event;
        Clock::time_point arrived;
    };
    std::deque<Request> requests_;
    std::vector<Outgoing> outgoing_;
    // What the desktop offers the host, rendered on the first request after a change.
    std::shared_ptr<const std::vector<std::uint8_t>> text_;
    std::shared_ptr<const std::vector<std::uint8_t>> png_;
    bool rendered_ = false;
    // The last data the host received from the desktop, to tell a copy of it coming back.
    std::optional<std::string> served_text_;
    std::optional<std::vector<std::uint8_t>> served_png_;

    struct Atoms {
        Atom clipboard, primary, targets, timestamp, multiple, utf8, string, text, text_plain_utf8, png, incr,
            secret_hint, transfer, time_probe, atom, integer;
    } a_{};
};

} // namespace orv::display

#endif
