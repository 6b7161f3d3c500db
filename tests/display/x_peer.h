// Host programs written with Xlib for the tests: a clipboard owner that records what it was asked
// for (and can send large data by INCR), and an XDND drag source. Each has its own connection to
// the test's X server, as a separate program would.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace display_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes_of(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

class XConnection {
  public:
    explicit XConnection(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
        if (dpy_) {
            win_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
            XSelectInput(dpy_, win_, PropertyChangeMask);
        }
    }
    ~XConnection() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* dpy() const { return dpy_; }
    Window window() const { return win_; }
    Atom atom(const char* name) const { return XInternAtom(dpy_, name, False); }
    std::string name_of(Atom a) const {
        char* n = XGetAtomName(dpy_, a);
        std::string s = n ? n : "";
        if (n) XFree(n);
        return s;
    }

  protected:
    Display* dpy_;
    Window win_ = 0;
};

// Owns a selection with the given targets. serve() answers what is waiting without blocking;
// data above `incr_chunk` bytes goes by INCR in chunks of that size.
class SelectionOwner : public XConnection {
  public:
    SelectionOwner(const std::string& display, const char* selection, std::map<std::string, Bytes> targets,
                   std::size_t incr_chunk = 1 << 30)
        : XConnection(display), selection_(atom(selection)), targets_(std::move(targets)),
          chunk_(incr_chunk) {
        XSetSelectionOwner(dpy_, selection_, win_, CurrentTime);
        XSync(dpy_, False);
    }

    void serve() {
        while (XPending(dpy_) > 0) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (ev.type == SelectionRequest)
                answer(ev.xselectionrequest);
            else if (ev.type == PropertyNotify && ev.xproperty.state == PropertyDelete)
                next_chunk(ev.xproperty);
        }
        XFlush(dpy_);
    }
    // Takes the selection again, as an owner with new data does (watchers hear of it anew).
    void reown() {
        XSetSelectionOwner(dpy_, selection_, win_, CurrentTime);
        XFlush(dpy_);
    }
    // The targets asked for so far, by name, in order.
    const std::vector<std::string>& asked() const { return asked_; }
    bool incr_finished() const { return incr_done_; }

  private:
    void answer(const XSelectionRequestEvent& req) {
        std::string target = name_of(req.target);
        asked_.push_back(target);
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = req.requestor;
        reply.selection = req.selection;
        reply.target = req.target;
        reply.time = req.time;
        reply.property = req.property;
        if (target == "TARGETS") {
            std::vector<Atom> list{atom("TARGETS")};
            for (const auto& [name, data] : targets_)
                list.push_back(atom(name.c_str()));
            XChangeProperty(dpy_, req.requestor, req.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(list.data()), static_cast<int>(list.size()));
        } else if (auto it = targets_.find(target); it != targets_.end()) {
            const Bytes& data = it->second;
            if (data.size() > chunk_) {
                XSelectInput(dpy_, req.requestor, PropertyChangeMask);
                long size = static_cast<long>(data.size());
                XChangeProperty(dpy_, req.requestor, req.property, atom("INCR"), 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&size), 1);
                sending_ = {req.requestor, req.property, req.target, &data, 0};
            } else {
                XChangeProperty(dpy_, req.requestor, req.property, req.target, 8, PropModeReplace,
                                data.data(), static_cast<int>(data.size()));
            }
        } else {
            reply.property = None;
        }
        XSendEvent(dpy_, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    }
    void next_chunk(const XPropertyEvent& ev) {
        if (!sending_.data || ev.window != sending_.requestor || ev.atom != sending_.property) return;
        std::size_t n = std::min(chunk_, sending_.data->size() - sending_.offset);
        XChangeProperty(dpy_, sending_.requestor, sending_.property, sending_.type, 8, PropModeReplace,
                        sending_.data->data() + sending_.offset, static_cast<int>(n));
        sending_.offset += n;
        if (n == 0) {
            incr_done_ = true;
            sending_ = {};
        }
    }

    Atom selection_;
    std::map<std::string, Bytes> targets_;
    std::size_t chunk_;
    std::vector<std::string> asked_;
    struct Sending {
        Window requestor = 0;
        Atom property = 0;
        Atom type = 0;
        const Bytes* data = nullptr;
        std::size_t offset = 0;
    } sending_;
    bool incr_done_ = false;
};

// Asks the owner of a selection for one target, as a pasting program does, and reads the answer
// whole, by INCR when the owner sends it so. step() advances without blocking.
class Requestor : public XConnection {
  public:
    Requestor(const std::string& display, const char* selection, const char* target) : XConnection(display) {
        XConvertSelection(dpy_, atom(selection), atom(target), atom("PASTE"), win_, CurrentTime);
        XFlush(dpy_);
    }
    void step() {
        while (XPending(dpy_) > 0) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (ev.type == SelectionNotify) {
                if (ev.xselection.property == None) {
                    done_ = true;
                    return;
                }
                Atom type = read(true);
                if (type == atom("INCR")) {
                    incr_ = true;
                    data_.clear(); // the INCR property held the size; the chunks follow
                } else {
                    done_ = true;
                }
            } else if (ev.type == PropertyNotify && incr_ && !done_ &&
                       ev.xproperty.state == PropertyNewValue && ev.xproperty.atom == atom("PASTE")) {
                std::size_t before = data_.size();
                Atom type = read(true);
                if (type != None && type != atom("INCR") && data_.size() == before) done_ = true;
            }
        }
    }
    bool done() const { return done_; }
    bool came_by_incr() const { return incr_; }
    const Bytes& data() const { return data_; }

  private:
    // Appends the property's bytes and deletes it; returns its type (None when it is gone).
    Atom read(bool append) {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* p = nullptr;
        XGetWindowProperty(dpy_, win_, atom("PASTE"), 0, 1 << 24, True, AnyPropertyType, &type, &format, &n,
                           &after, &p);
        if (p && append && format == 8) data_.insert(data_.end(), p, p + n);
        if (p) XFree(p);
        XFlush(dpy_);
        return type;
    }

    Bytes data_;
    bool incr_ = false;
    bool done_ = false;
};

// An XDND source dragging a URI list: enter, position over a point of the root window, drop, and
// the answers of the target (status, finished), read by step().
class DragSource : public XConnection {
  public:
    DragSource(const std::string& display, std::string uri_list)
        : XConnection(display), list_(std::move(uri_list)) {
        XSetSelectionOwner(dpy_, atom("XdndSelection"), win_, CurrentTime);
        XSync(dpy_, False);
    }

    void enter(Window target) {
        target_ = target;
        send("XdndEnter", 5L << 24, static_cast<long>(atom("text/uri-list")), 0, 0);
    }
    void move_to(int root_x, int root_y) {
        send("XdndPosition", 0, (static_cast<long>(root_x) << 16) | root_y, CurrentTime,
             static_cast<long>(atom("XdndActionCopy")));
    }
    void drop() { send("XdndDrop", 0, CurrentTime, 0, 0); }

    // Answers data requests and reads the target's messages; call it while the test pumps.
    void step() {
        while (XPending(dpy_) > 0) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (ev.type == SelectionRequest) {
                const XSelectionRequestEvent& req = ev.xselectionrequest;
                XSelectionEvent reply{};
                reply.type = SelectionNotify;
                reply.requestor = req.requestor;
                reply.selection = req.selection;
                reply.target = req.target;
                reply.time = req.time;
                reply.property = req.property;
                XChangeProperty(dpy_, req.requestor, req.property, req.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(list_.data()),
                                static_cast<int>(list_.size()));
                XSendEvent(dpy_, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            } else if (ev.type == ClientMessage) {
                std::string type = name_of(ev.xclient.message_type);
                if (type == "XdndStatus") {
                    statuses_++;
                    accepted_ = ev.xclient.data.l[1] & 1;
                } else if (type == "XdndFinished") {
                    finished_ = true;
                    finished_accepted_ = ev.xclient.data.l[1] & 1;
                }
            }
        }
        XFlush(dpy_);
    }
    int statuses() const { return statuses_; }
    bool accepted() const { return accepted_; }
    bool finished() const { return finished_; }
    bool finished_accepted() const { return finished_accepted_; }

  private:
    void send(const char* type, long l1, long l2, long l3, long l4) {
        XClientMessageEvent m{};
        m.type = ClientMessage;
        m.window = target_;
        m.message_type = atom(type);
        m.format = 32;
        m.data.l[0] = static_cast<long>(win_);
        m.data.l[1] = l1;
        m.data.l[2] = l2;
        m.data.l[3] = l3;
        m.data.l[4] = l4;
        XSendEvent(dpy_, target_, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
        XFlush(dpy_);
    }

    std::string list_;
    Window target_ = 0;
    int statuses_ = 0;
    bool accepted_ = false;
    bool finished_ = false;
    bool finished_accepted_ = false;
};

// The window whose WM_NAME is `name` among the root's children; 0 when there is none.
inline Window find_x_window(Display* dpy, const char* name) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i) {
            char* title = nullptr;
            if (XFetchName(dpy, children[i], &title) && title) {
                if (std::string(title) == name) found = children[i];
                XFree(title);
            }
        }
        if (children) XFree(children);
    }
    return found;
}

} // namespace display_test
