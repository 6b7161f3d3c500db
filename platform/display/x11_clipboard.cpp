// The X11 side of the host clipboard bridge: XFixes, selection conversion both ways, INCR.
// The layer's headers go before Xlib's, whose macros (None, Bool, Status) would break them.
#include <algorithm>
#include <cstring>

#include "core/codepage.h"
#include "core/debug.h"
#include "display/png_memory.h"
#include "display/x11_clipboard.h"

#ifdef ORV_HAVE_X11

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

namespace orv::display {

namespace {

// A transfer that makes no progress for this long is given up (a peer that died or hangs).
constexpr auto kStall = std::chrono::seconds(3);
// A request the driver could not answer in this time is refused.
constexpr auto kRequestWait = std::chrono::seconds(3);
// How many turns the host's data waits for a desktop clipboard that stays open.
constexpr int kMaxPutRefusals = 200;
// Host pictures larger than this on a side are not taken.
constexpr int kMaxPictureSide = 8192;

// Reads a whole property, deleting it. Returns false when the window has no such property.
bool read_property(Display* dpy, Window w, Atom property, std::vector<std::uint8_t>* out, Atom* type,
                   int* format) {
    out->clear();
    long offset = 0;
    for (;;) {
        Atom actual = None;
        int fmt = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, w, property, offset, 1 << 20, False, AnyPropertyType, &actual, &fmt,
                               &items, &after, &data) != Success)
            return false;
        if (actual == None) {
            if (data) XFree(data);
            return false;
        }
        // Format-32 items come as longs on the client side.
        std::size_t unit = fmt == 32 ? sizeof(long) : static_cast<std::size_t>(fmt / 8);
        if (data && items) out->insert(out->end(), data, data + items * unit);
        if (data) XFree(data);
        *type = actual;
        *format = fmt;
        if (after == 0) break;
        offset += static_cast<long>(items * static_cast<unsigned long>(fmt) / 32);
    }
    XDeleteProperty(dpy, w, property);
    return true;
}

std::string latin1_to_utf8(const std::vector<std::uint8_t>& bytes) {
    std::u32string u(bytes.begin(), bytes.end());
    return core::utf8_encode(u);
}

std::vector<std::uint8_t> utf8_to_latin1(const std::string& utf8) {
    std::vector<std::uint8_t> out;
    for (char32_t c : core::utf8_decode(utf8))
        out.push_back(c < 0x100 ? static_cast<std::uint8_t>(c) : '?');
    return out;
}

bool trapped_error = false;
int trap_error(Display*, XErrorEvent*) {
    trapped_error = true;
    return 0;
}

} // namespace

X11Clipboard::X11Clipboard(Display* dpy, bool primary) : dpy_(dpy), primary_(primary) {
    auto atom = [&](const char* name) { return XInternAtom(dpy_, name, False); };
    a_.clipboard = atom("CLIPBOARD");
    a_.primary = XA_PRIMARY;
    a_.targets = atom("TARGETS");
    a_.timestamp = atom("TIMESTAMP");
    a_.multiple = atom("MULTIPLE");
    a_.utf8 = atom("UTF8_STRING");
    a_.string = XA_STRING;
    a_.text = atom("TEXT");
    a_.text_plain_utf8 = atom("text/plain;charset=utf-8");
    a_.png = atom("image/png");
    a_.incr = atom("INCR");
    a_.secret_hint = atom("x-kde-passwordManagerHint");
    a_.transfer = atom("ORVANTEX_TRANSFER");
    a_.time_probe = atom("ORVANTEX_TIME");
    a_.atom = XA_ATOM;
    a_.integer = XA_INTEGER;

    win_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(dpy_, win_, PropertyChangeMask);
    int error_base = 0;
    if (XFixesQueryExtension(dpy_, &xfixes_event_, &error_base))
        XFixesSelectSelectionInput(dpy_, win_, a_.clipboard, XFixesSetSelectionOwnerNotifyMask);
    else
        core::fixme("the X server has no XFixes: the host's copies are not seen by the desktop");
    long max_request = XExtendedMaxRequestSize(dpy_);
    if (max_request == 0) max_request = XMaxRequestSize(dpy_);
    chunk_ = std::min<std::size_t>(static_cast<std::size_t>(max_request) * 4 - 256, 256 * 1024);
    desktop_ = std::make_unique<DesktopClipboard>();
    // What the host's clipboard already holds comes in as a change would: a text copied before
    // the desktop started can be pasted on it.
    if (Window owner = XGetSelectionOwner(dpy_, a_.clipboard); owner != None)
        on_owner_change(owner, CurrentTime);
}

X11Clipboard::~X11Clipboard() {
    for (const Outgoing& out : outgoing_)
        XSelectInput(dpy_, out.requestor, NoEventMask);
    desktop_.reset();
    if (win_) XDestroyWindow(dpy_, win_);
}

bool X11Clipboard::handle(const XEvent& ev) {
    if (xfixes_event_ >= 0 && ev.type == xfixes_event_ + XFixesSelectionNotify) {
        const auto& n = reinterpret_cast<const XFixesSelectionNotifyEvent&>(ev);
        if (n.selection == a_.clipboard) on_owner_change(n.owner, n.selection_timestamp);
        return true;
    }
    switch (ev.type) {
        case SelectionNotify:
            if (ev.xselection.requestor != win_) return false;
            on_selection_notify(ev.xselection);
            return true;
        case SelectionRequest:
            if (ev.xselectionrequest.owner != win_) return false;
            requests_.push_back(Request{ev.xselectionrequest, Clock::now()});
            return true;
        case SelectionClear:
            if (ev.xselectionclear.window != win_) return false;
            if (ev.xselectionclear.selection == a_.clipboard) owning_ = false;
            return true;
        case PropertyNotify:
            if (ev.xproperty.window == win_) {
                on_property(ev.xproperty);
                return true;
            }
            for (Outgoing& out : outgoing_) {
                if (out.requestor == ev.xproperty.window && out.property == ev.xproperty.atom &&
                    ev.xproperty.state == PropertyDelete) {
                    send_chunk(out);
                    return true;
                }
            }
            return std::any_of(outgoing_.begin(), outgoing_.end(),
                               [&](const Outgoing& o) { return o.requestor == ev.xproperty.window; });
        default: return false;
    }
}

// ---- host to desktop

void X11Clipboard::on_owner_change(Window owner, Time time) {
    if (owner == win_ || owner == None) return;
    owning_ = false;
    fetch_ = Fetch{};
    fetch_->time = time;
    fetch_->wanted = {a_.targets};
    fetch_->last_activity = Clock::now();
    ask_next();
}

void X11Clipboard::ask_next() {
    if (!fetch_) return;
    if (fetch_->wanted.empty()) {
        finish_fetch();
        return;
    }
    fetch_->asking = fetch_->wanted.front();
    fetch_->wanted.erase(fetch_->wanted.begin());
    fetch_->incr = false;
    fetch_->incoming.clear();
    fetch_->last_activity = Clock::now();
    XDeleteProperty(dpy_, win_, a_.transfer);
    XConvertSelection(dpy_, a_.clipboard, fetch_->asking, a_.transfer, win_, fetch_->time);
    XFlush(dpy_);
}

void X11Clipboard::on_selection_notify(const XSelectionEvent& ev) {
    if (!fetch_ || ev.selection != a_.clipboard || ev.target != fetch_->asking) return;
    fetch_->last_activity = Clock::now();
    if (ev.property == None) { // the owner cannot give this target
        ask_next();
        return;
    }
    std::vector<std::uint8_t> bytes;
    Atom type = None;
    int format = 0;
    if (!read_property(dpy_, win_, ev.property, &bytes, &type, &format)) {
        ask_next();
        return;
    }
    if (type == a_.incr) {
        // Deleting the INCR property (above) tells the owner to send the first chunk.
        fetch_->incr = true;
        return;
    }
    if (fetch_->asking == a_.targets)
        take_targets(bytes, type, format);
    else
        take_data(fetch_->asking, std::move(bytes));
    ask_next();
}

void X11Clipboard::on_property(const XPropertyEvent& ev) {
    if (!fetch_ || !fetch_->incr || ev.atom != a_.transfer || ev.state != PropertyNewValue) return;
    std::vector<std::uint8_t> chunk;
    Atom type = None;
    int format = 0;
    // A notice for the INCR property itself can still be queued after it was read: its value is
    // gone (or still the INCR marker), and it is skipped.
    if (!read_property(dpy_, win_, a_.transfer, &chunk, &type, &format) || type == a_.incr) return;
    fetch_->last_activity = Clock::now();
    if (!chunk.empty()) {
        fetch_->incoming.insert(fetch_->incoming.end(), chunk.begin(), chunk.end());
        return;
    }
    // A chunk of zero length ends the transfer.
    fetch_->incr = false;
    take_data(fetch_->asking, std::move(fetch_->incoming));
    fetch_->incoming.clear();
    ask_next();
}

void X11Clipboard::take_targets(const std::vector<std::uint8_t>& bytes, Atom type, int format) {
    if (type != a_.atom || format != 32) return;
    std::vector<Atom> offered(bytes.size() / sizeof(long));
    for (std::size_t i = 0; i < offered.size(); ++i) {
        long v = 0;
        std::memcpy(&v, bytes.data() + i * sizeof(long), sizeof v);
        offered[i] = static_cast<Atom>(v);
    }
    auto has = [&](Atom a) { return std::find(offered.begin(), offered.end(), a) != offered.end(); };
    if (has(a_.secret_hint)) {
        core::debug_log("clip", "host data marked secret by a password manager: not taken");
        fetch_.reset();
        return;
    }
    if (has(a_.utf8))
        fetch_->wanted.push_back(a_.utf8);
    else if (has(a_.text_plain_utf8))
        fetch_->wanted.push_back(a_.text_plain_utf8);
    else if (has(a_.string))
        fetch_->wanted.push_back(a_.string);
    if (has(a_.png)) fetch_->wanted.push_back(a_.png);
}

void X11Clipboard::take_data(Atom target, std::vector<std::uint8_t> bytes) {
    if (!fetch_) return;
    if (target == a_.png) {
        fetch_->clip.picture = decode_png(bytes, kMaxPictureSide);
        if (!fetch_->clip.picture) core::debug_log("clip", "the host's image/png could not be read");
    } else if (target == a_.string) {
        fetch_->clip.utf8_text = latin1_to_utf8(bytes);
    } else {
        fetch_->clip.utf8_text = std::string(bytes.begin(), bytes.end());
    }
}

void X11Clipboard::finish_fetch() {
    if (fetch_ && !fetch_->clip.empty() && !echo_of_served(fetch_->clip)) arrived_ = std::move(fetch_->clip);
    fetch_.reset();
}

bool X11Clipboard::echo_of_served(const HostClip& clip) const {
    if (!served_text_ && !served_png_) return false;
    if (clip.utf8_text && clip.utf8_text != served_text_) return false;
    if (clip.picture) {
        if (!served_png_) return false;
        std::optional<gdi::Bitmap> served = decode_png(*served_png_, kMaxPictureSide);
        if (!served || served->width() != clip.picture->width() || served->height() != clip.picture->height())
            return false;
        for (int y = 0; y < served->height(); ++y)
            if (!std::equal(served->row(y), served->row(y) + served->width(), clip.picture->row(y)))
                return false;
    }
    return true;
}

void X11Clipboard::expire() {
    auto now = Clock::now();
    if (fetch_ && now - fetch_->last_activity > kStall) {
        core::debug_log("clip", "the host's clipboard owner stopped answering: transfer given up");
        fetch_.reset();
    }
    std::erase_if(outgoing_, [&](const Outgoing& o) {
        bool stale = o.finished || now - o.last_activity > kStall;
        if (stale) XSelectInput(dpy_, o.requestor, NoEventMask);
        return stale;
    });
    // Requests wait for the driver; one that waited too long is refused rather than left hanging.
    while (!requests_.empty() && now - requests_.front().arrived > kRequestWait) {
        refuse(requests_.front().event);
        requests_.pop_front();
    }
}

// ---- desktop to host

void X11Clipboard::service() {
    if (arrived_) {
        // A program may hold the clipboard open across a wait; the host's data waits for the next
        // turn then, and is dropped only after many refusals (or when newer data arrives).
        if (desktop_->put(*arrived_)) {
            arrived_.reset();
            put_refusals_ = 0;
        } else if (++put_refusals_ > kMaxPutRefusals) {
            core::debug_log("clip", "the desktop's clipboard stayed busy: host data dropped");
            arrived_.reset();
            put_refusals_ = 0;
        }
    }
    if (desktop_->take_desktop_change()) {
        rendered_ = false;
        text_.reset();
        png_.reset();
        served_text_.reset();
        served_png_.reset();
        if (desktop_->has_text() || desktop_->has_picture())
            claim();
        else if (owning_) {
            XSetSelectionOwner(dpy_, a_.clipboard, None, owned_since_);
            owning_ = false;
        }
    }
    while (!requests_.empty()) {
        XSelectionRequestEvent req = requests_.front().event;
        requests_.pop_front();
        answer(req);
    }
    XFlush(dpy_);
}

Time X11Clipboard::server_time() {
    // A zero-length append makes the server stamp a PropertyNotify with its time.
    unsigned char nothing = 0;
    XChangeProperty(dpy_, win_, a_.time_probe, a_.integer, 8, PropModeAppend, &nothing, 0);
    XSync(dpy_, False);
    XEvent ev;
    struct Match {
        Window w;
        Atom a;
    } m{win_, a_.time_probe};
    auto predicate = [](Display*, XEvent* e, XPointer arg) -> Bool {
        auto* want = reinterpret_cast<Match*>(arg);
        return e->type == PropertyNotify && e->xproperty.window == want->w && e->xproperty.atom == want->a;
    };
    if (XCheckIfEvent(dpy_, &ev, predicate, reinterpret_cast<XPointer>(&m))) return ev.xproperty.time;
    return CurrentTime;
}

void X11Clipboard::claim() {
    owned_since_ = server_time();
    XSetSelectionOwner(dpy_, a_.clipboard, win_, owned_since_);
    if (primary_) XSetSelectionOwner(dpy_, a_.primary, win_, owned_since_);
    owning_ = XGetSelectionOwner(dpy_, a_.clipboard) == win_;
    fetch_.reset(); // whatever the host was sending is older than this
}

void X11Clipboard::answer(const XSelectionRequestEvent& req) {
    // Obsolete requestors name no property: the target's name is used.
    Atom property = req.property == None ? req.target : req.property;
    bool ok = (req.selection == a_.clipboard || (primary_ && req.selection == a_.primary)) &&
              (req.time == CurrentTime || owned_since_ == CurrentTime || req.time >= owned_since_);
    if (ok) {
        trapped_error = false;
        auto old = XSetErrorHandler(trap_error);
        ok = serve_target(req, property);
        XSync(dpy_, False); // a requestor that vanished gives BadWindow here, not later
        XSetErrorHandler(old);
        ok = ok && !trapped_error;
    }
    if (!ok) {
        refuse(req);
        return;
    }
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = dpy_;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.property = property;
    reply.time = req.time;
    XSendEvent(dpy_, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

void X11Clipboard::refuse(const XSelectionRequestEvent& req) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = dpy_;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.property = None;
    reply.time = req.time;
    XSendEvent(dpy_, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

bool X11Clipboard::serve_target(const XSelectionRequestEvent& req, Atom property) {
    if (!rendered_) {
        // Delayed rendering: the desktop's data is read at the first request after a change.
        if (std::optional<std::string> text = desktop_->text_for_host()) {
            text_ = std::make_shared<const std::vector<std::uint8_t>>(text->begin(), text->end());
            served_text_ = *text;
        }
        if (std::optional<std::vector<std::uint8_t>> png = desktop_->picture_for_host()) {
            png_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(*png));
            served_png_ = *png_;
        }
        rendered_ = true;
    }
    if (req.target == a_.targets) {
        std::vector<Atom> list{a_.targets, a_.timestamp};
        if (text_) list.insert(list.end(), {a_.utf8, a_.text_plain_utf8, a_.string, a_.text});
        if (png_) list.push_back(a_.png);
        XChangeProperty(dpy_, req.requestor, property, a_.atom, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        return true;
    }
    if (req.target == a_.timestamp) {
        long t = static_cast<long>(owned_since_);
        XChangeProperty(dpy_, req.requestor, property, a_.integer, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&t), 1);
        return true;
    }
    std::shared_ptr<const std::vector<std::uint8_t>> data;
    Atom type = req.target;
    if (text_ && (req.target == a_.utf8 || req.target == a_.text_plain_utf8 || req.target == a_.text)) {
        data = text_;
        if (req.target == a_.text) type = a_.utf8;
    } else if (text_ && req.target == a_.string) {
        data = std::make_shared<const std::vector<std::uint8_t>>(
            utf8_to_latin1(std::string(text_->begin(), text_->end())));
    } else if (png_ && req.target == a_.png) {
        data = png_;
    }
    if (!data) return false;
    if (data->size() <= chunk_) {
        XChangeProperty(dpy_, req.requestor, property, type, 8, PropModeReplace, data->data(),
                        static_cast<int>(data->size()));
        return true;
    }
    // Large data: announce its size as INCR, then send a chunk each time the requestor deletes
    // the property.
    Outgoing out;
    out.requestor = req.requestor;
    out.property = property;
    out.type = type;
    out.data = data;
    out.last_activity = Clock::now();
    XSelectInput(dpy_, req.requestor, PropertyChangeMask);
    long size = static_cast<long>(data->size());
    XChangeProperty(dpy_, req.requestor, property, a_.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    outgoing_.push_back(std::move(out));
    return true;
}

void X11Clipboard::send_chunk(Outgoing& out) {
    if (out.finished) return;
    std::size_t n = std::min(chunk_, out.data->size() - out.offset);
    XChangeProperty(dpy_, out.requestor, out.property, out.type, 8, PropModeReplace,
                    out.data->data() + out.offset, static_cast<int>(n));
    out.offset += n;
    out.last_activity = Clock::now();
    if (n == 0) { // the zero-length chunk just sent ends the transfer
        out.finished = true;
        XSelectInput(dpy_, out.requestor, NoEventMask);
    }
    XFlush(dpy_);
}

} // namespace orv::display

#endif
