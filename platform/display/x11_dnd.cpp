// The XDND target of the display window.
// The layer's headers go before Xlib's, whose macros (None, Bool, Status) would break them.
#include <algorithm>

#include "core/debug.h"
#include "shell/host_drop.h"
#include "win16/user.h"
// clang-format off
#include "display/x11_dnd.h"
// clang-format on

#ifdef ORV_HAVE_X11

#include <X11/Xatom.h>

namespace orv::display {

namespace {

constexpr long kVersion = 5;
constexpr auto kDataWait = std::chrono::seconds(3);

} // namespace

// Interns every atom once and advertises the window as drop-aware by setting XdndAware to the
// version, a single 32-bit item of type ATOM; sources look for that property before sending any
// XDND message to the window.
X11DropTarget::X11DropTarget(Display* dpy, Window window, int scale)
    : dpy_(dpy), win_(window), scale_(scale) {
    auto atom = [&](const char* name) { return XInternAtom(dpy_, name, False); };
    a_.aware = atom("XdndAware");
    a_.enter = atom("XdndEnter");
    a_.position = atom("XdndPosition");
    a_.status = atom("XdndStatus");
    a_.leave = atom("XdndLeave");
    a_.drop = atom("XdndDrop");
    a_.finished = atom("XdndFinished");
    a_.selection = atom("XdndSelection");
    a_.type_list = atom("XdndTypeList");
    a_.action_copy = atom("XdndActionCopy");
    a_.uri_list = atom("text/uri-list");
    a_.transfer = atom("ORVANTEX_DROP");
    long version = kVersion;
    XChangeProperty(dpy_, win_, a_.aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&version), 1);
}

// Routes two kinds of event: the SelectionNotify that answers this window's request for the
// XdndSelection, and client messages sent to this window. Anything else, including a client
// message of an unknown type, returns false so that the caller can handle it.
bool X11DropTarget::handle(const XEvent& ev) {
    if (ev.type == SelectionNotify && ev.xselection.requestor == win_ &&
        ev.xselection.selection == a_.selection) {
        on_data(ev.xselection);
        return true;
    }
    if (ev.type != ClientMessage || ev.xclient.window != win_) return false;
    Atom type = ev.xclient.message_type;
    if (type == a_.enter)
        on_enter(ev.xclient);
    else if (type == a_.position)
        on_position(ev.xclient);
    else if (type == a_.leave)
        reset();
    else if (type == a_.drop)
        on_drop(ev.xclient);
    else
        return false;
    return true;
}

// A new drag replaces any earlier one, so reset comes first. Bit 0 of word 1 says the type list
// sits in the source's XdndTypeList property; otherwise up to three types sit in words 2 to 4, and
// zero marks an unused slot. Only whether text/uri-list is among them is kept.
void X11DropTarget::on_enter(const XClientMessageEvent& ev) {
    reset();
    source_ = static_cast<Window>(ev.data.l[0]);
    std::vector<Atom> types;
    if (ev.data.l[1] & 1) {
        // More than three types: the source lists them all in a property.
        Atom actual = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads up to 1024 atoms. A failed read or another format leaves the list empty, so the
        // drag counts as offering no URI list.
        if (XGetWindowProperty(dpy_, source_, a_.type_list, 0, 1024, False, XA_ATOM, &actual, &format, &n,
                               &after, &data) == Success &&
            data && format == 32) {
            auto* atoms = reinterpret_cast<Atom*>(data);
            types.assign(atoms, atoms + n);
        }
        if (data) XFree(data);
    } else {
        for (int i = 2; i < 5; ++i)
            if (ev.data.l[i]) types.push_back(static_cast<Atom>(ev.data.l[i]));
    }
    offers_uri_list_ = std::find(types.begin(), types.end(), a_.uri_list) != types.end();
}

// A message from any source other than the one that entered is ignored. Word 2 packs root x in the
// high 16 bits and y in the low 16. The point is turned into window coordinates and divided by the
// scale, e.g. (300, 150) at scale 2 gives (150, 75). A status answers every position and accepts
// only when a desktop window there takes files.
void X11DropTarget::on_position(const XClientMessageEvent& ev) {
    if (static_cast<Window>(ev.data.l[0]) != source_) return;
    int root_x = static_cast<int>((ev.data.l[2] >> 16) & 0xFFFF);
    int root_y = static_cast<int>(ev.data.l[2] & 0xFFFF);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy_, DefaultRootWindow(dpy_), win_, root_x, root_y, &x, &y, &child);
    screen_ = POINT{x / scale_, y / scale_};
    target_ = offers_uri_list_ ? shell::drop_target_at(screen_) : 0;
    send_status(target_ != 0);
}

// A drop with no accepting target is refused at once. Otherwise the URI list is requested into the
// transfer property on this window, using the drop's timestamp when it is given. The old property
// is deleted first so that stale data cannot pass for the answer. asked_at_ starts the clock that
// expire checks.
void X11DropTarget::on_drop(const XClientMessageEvent& ev) {
    if (static_cast<Window>(ev.data.l[0]) != source_) return;
    if (!target_) {
        send_finished(false);
        reset();
        return;
    }
    Time time = static_cast<Time>(ev.data.l[2]);
    XDeleteProperty(dpy_, win_, a_.transfer);
    XConvertSelection(dpy_, a_.selection, a_.uri_list, a_.transfer, win_, time ? time : CurrentTime);
    XFlush(dpy_);
    awaiting_data_ = true;
    asked_at_ = std::chrono::steady_clock::now();
}

// Only the first answer to a pending request counts. The property is read and deleted in one call,
// up to 1 << 20 32-bit units, and must be 8-bit data. A refused conversion (property None) or an
// empty list becomes a problem message instead of files. The result is only parked here, with the
// target and point seen at the last position.
void X11DropTarget::on_data(const XSelectionEvent& ev) {
    if (!awaiting_data_) return;
    awaiting_data_ = false;
    Pending p;
    p.target = target_;
    p.screen = screen_;
    std::string list;
    if (ev.property != None) {
        Atom actual = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy_, win_, ev.property, 0, 1 << 20, True, AnyPropertyType, &actual, &format,
                               &n, &after, &data) == Success &&
            data && format == 8)
            list.assign(reinterpret_cast<char*>(data), n);
        if (data) XFree(data);
    }
    if (list.empty())
        p.problem = "The files could not be dropped: the program they came from sent no list of them.";
    else
        p.files = shell::parse_uri_list(list, &p.foreign);
    pending_ = std::move(p);
    // The source hears the outcome once the desktop has taken the files (service).
}

// Takes the parked drop and hands the files to the shell; an empty answer from the shell means
// success. The outcome goes to the source before reset, because reset clears source_ and
// send_finished then sends nothing.
void X11DropTarget::service() {
    if (!pending_) return;
    Pending p = std::move(*pending_);
    pending_.reset();
    std::string problem = p.problem;
    if (problem.empty()) problem = shell::drop_host_files(p.target, p.screen, p.files, p.foreign);
    send_finished(problem.empty());
    reset();
    if (!problem.empty()) shell::show_drop_refusal(problem);
}

// Gives up a drop whose data has not come within kDataWait and refuses it to the source. It acts
// only when called, so the timeout is only as fine as the calls to it.
void X11DropTarget::expire() {
    if (awaiting_data_ && std::chrono::steady_clock::now() - asked_at_ > kDataWait) {
        core::debug_log("dnd", "the drag source sent no data: drop given up");
        send_finished(false);
        reset();
    }
}

// Bit 0 of word 1 accepts the drop. Word 4 names the copy action only when the drop is accepted.
void X11DropTarget::send_status(bool accept) {
    XClientMessageEvent m{};
    m.type = ClientMessage;
    m.display = dpy_;
    m.window = source_;
    m.message_type = a_.status;
    m.format = 32;
    m.data.l[0] = static_cast<long>(win_);
    m.data.l[1] = (accept ? 1 : 0) | 2; // bit 1: keep sending positions (targets change under it)
    m.data.l[4] = accept ? static_cast<long>(a_.action_copy) : None;
    XSendEvent(dpy_, source_, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
    XFlush(dpy_);
}

// Nothing is sent when no drag is current. Word 1 carries success, and word 2 carries the action
// performed, which is copy on success.
void X11DropTarget::send_finished(bool accepted) {
    if (!source_) return;
    XClientMessageEvent m{};
    m.type = ClientMessage;
    m.display = dpy_;
    m.window = source_;
    m.message_type = a_.finished;
    m.format = 32;
    m.data.l[0] = static_cast<long>(win_);
    m.data.l[1] = accepted ? 1 : 0;
    m.data.l[2] = accepted ? static_cast<long>(a_.action_copy) : None;
    XSendEvent(dpy_, source_, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
    XFlush(dpy_);
}

// Forgets the current drag. pending_ is left as it is, so a drop that is already parked is still
// delivered by service.
void X11DropTarget::reset() {
    source_ = 0;
    offers_uri_list_ = false;
    target_ = 0;
    awaiting_data_ = false;
}

} // namespace orv::display

#endif
