// The X11 backend: one window showing the screen at an integer scale (nearest neighbour, so the
// pixels stay crisp), MIT-SHM images where the server has them (plain XPutImage otherwise), host
// mouse and keyboard mapped to the session, the host clipboard bridge and the drop target.
// The layer's headers go before Xlib's, whose macros (None, Bool, Status) would break them; the
// bridges' headers bring Xlib in.
// clang-format off
#include "display/backend.h"
#include "display/scale.h"
#include "user/module.h"
#include "user/task.h"
#include "win16/user.h"
#include "display/x11_clipboard.h"
#include "display/x11_dnd.h"
// clang-format on

#ifdef ORV_HAVE_X11

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>

#include <cstring>

namespace orv::display {

namespace {

// Set by on_x_error while make_shm_image waits for the server to answer XShmAttach; reset just
// before each attach.
bool shm_failed = false;
// Swallows any X error during that window and only records it. Returning 0 lets the program
// continue.
int on_x_error(Display*, XErrorEvent*) {
    shm_failed = true;
    return 0;
}

// Maps an unshifted keysym to a virtual-key code. Letters of either case give the capital letter's
// code, digits give their character code, and F keys and keypad digits are offsets from VK_F1 and
// VK_NUMPAD0. 0 means unmapped, and handle() drops the key.
int vk_of(KeySym k) {
    if (k >= XK_a && k <= XK_z) return static_cast<int>('A' + (k - XK_a));
    if (k >= XK_A && k <= XK_Z) return static_cast<int>('A' + (k - XK_A));
    if (k >= XK_0 && k <= XK_9) return static_cast<int>('0' + (k - XK_0));
    if (k >= XK_F1 && k <= XK_F12) return VK_F1 + static_cast<int>(k - XK_F1);
    if (k >= XK_KP_0 && k <= XK_KP_9) return VK_NUMPAD0 + static_cast<int>(k - XK_KP_0);
    switch (k) {
        case XK_Return:
        case XK_KP_Enter: return VK_RETURN;
        case XK_Tab:
        case XK_ISO_Left_Tab: return VK_TAB;
        case XK_Escape: return VK_ESCAPE;
        case XK_BackSpace: return VK_BACK;
        case XK_Delete:
        case XK_KP_Delete: return VK_DELETE;
        case XK_Insert:
        case XK_KP_Insert: return VK_INSERT;
        case XK_Home:
        case XK_KP_Home: return VK_HOME;
        case XK_End:
        case XK_KP_End: return VK_END;
        case XK_Prior:
        case XK_KP_Prior: return VK_PRIOR;
        case XK_Next:
        case XK_KP_Next: return VK_NEXT;
        case XK_Left:
        case XK_KP_Left: return VK_LEFT;
        case XK_Right:
        case XK_KP_Right: return VK_RIGHT;
        case XK_Up:
        case XK_KP_Up: return VK_UP;
        case XK_Down:
        case XK_KP_Down: return VK_DOWN;
        case XK_Shift_L:
        case XK_Shift_R: return VK_SHIFT;
        case XK_Control_L:
        case XK_Control_R: return VK_CONTROL;
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R: return VK_MENU;
        case XK_Caps_Lock: return VK_CAPITAL;
        case XK_space: return VK_SPACE;
        case XK_semicolon: return 0xBA;
        case XK_equal: return 0xBB;
        case XK_comma: return 0xBC;
        case XK_minus: return 0xBD;
        case XK_period: return 0xBE;
        case XK_slash: return 0xBF;
        case XK_grave: return 0xC0;
        case XK_bracketleft: return 0xDB;
        case XK_backslash: return 0xDC;
        case XK_bracketright: return 0xDD;
        case XK_apostrophe: return 0xDE;
        case XK_KP_Multiply: return VK_MULTIPLY;
        case XK_KP_Add: return VK_ADD;
        case XK_KP_Subtract: return VK_SUBTRACT;
        case XK_KP_Divide: return VK_DIVIDE;
        default: return 0;
    }
}

class X11 : public Backend {
  public:
    // The bridges go first while the display is still open. Each image's data pointer is cleared
    // before XDestroyImage, so Xlib does not free memory it did not allocate. A shared segment is
    // detached from the server before shmdt.
    ~X11() override {
        dnd_.reset();
        clipboard_.reset();
        if (image_) {
            if (shm_) {
                XShmDetach(dpy_, &shm_info_);
                image_->data = nullptr;
                XDestroyImage(image_);
                shmdt(shm_info_.shmaddr);
            } else {
                image_->data = nullptr; // the pixels are ours
                XDestroyImage(image_);
            }
        }
        if (dpy_) {
            if (gc_) XFreeGC(dpy_, gc_);
            if (win_) XDestroyWindow(dpy_, win_);
            XCloseDisplay(dpy_);
        }
    }

    // Connects, sizes and creates a fixed-size window, then builds the image (MIT-SHM when
    // possible, else a plain image over pixels_). The bridges come next, and mapping the window
    // comes last. On any failure, the destructor releases what was already made.
    bool open(const X11Options& o, std::string* error) {
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) {
            *error = "cannot open the X display";
            return false;
        }
        // A scale of 1 or more from the options wins, capped at kMaxScale; 0 or less asks the
        // host's DPI. For example, 800x600 at scale 2 makes a 1600x1200 window.
        scale_ = o.scale >= 1 ? std::min(o.scale, kMaxScale) : host_scale();
        width_ = o.width * scale_;
        height_ = o.height * scale_;
        int screen = DefaultScreen(dpy_);
        Visual* visual = DefaultVisual(dpy_, screen);
        // The image is made at depth 24 with 32-bit pixels, and the frame's 0x00RRGGBB values are
        // copied into it unchanged.
        if (DefaultDepth(dpy_, screen) < 24) {
            *error = "the X display has fewer than 24 bits per pixel";
            return false;
        }
        win_ = XCreateSimpleWindow(dpy_, RootWindow(dpy_, screen), 0, 0, static_cast<unsigned>(width_),
                                   static_cast<unsigned>(height_), 0, BlackPixel(dpy_, screen),
                                   BlackPixel(dpy_, screen));
        XStoreName(dpy_, win_, "Orvantex");
        XSelectInput(dpy_, win_,
                     ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                         PointerMotionMask | StructureNotifyMask);
        // With WM_DELETE_WINDOW registered, closing the window arrives as a ClientMessage, which
        // sets closed_ instead of ending the connection.
        wm_delete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(dpy_, win_, &wm_delete_, 1);
        XSizeHints hints{};
        // Equal minimum and maximum sizes keep the window at exactly width_ x height_, the size of
        // the image buffer.
        hints.flags = PMinSize | PMaxSize;
        hints.min_width = hints.max_width = width_;
        hints.min_height = hints.max_height = height_;
        XSetWMNormalHints(dpy_, win_, &hints);
        gc_ = XCreateGC(dpy_, win_, 0, nullptr);
        // Always allocated. It backs the plain image when MIT-SHM is missing or fails.
        pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
        // make_shm_image leaves image_ null on failure, which falls through to the plain image
        // below.
        if (XShmQueryExtension(dpy_)) make_shm_image(visual);
        if (!image_) {
            image_ =
                XCreateImage(dpy_, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels_.data()),
                             static_cast<unsigned>(width_), static_cast<unsigned>(height_), 32, width_ * 4);
        }
        // The drop target gets the scale so it can turn host positions into screen coordinates.
        clipboard_ = std::make_unique<X11Clipboard>(dpy_, o.primary);
        dnd_ = std::make_unique<X11DropTarget>(dpy_, win_, scale_);
        XMapWindow(dpy_, win_);
        XFlush(dpy_);
        return image_ != nullptr;
    }

    const char* name() const override { return "x11"; }
    int scale() const override { return scale_; }

    // Each dirty screen pixel is copied into a scale_ x scale_ block of the image. For example, at
    // scale 2, pixel (3, 1) fills window pixels x 6..7, y 2..3. Rows outside the frame are skipped
    // and columns are clamped to it. Each rectangle is then sent at window scale, with one flush
    // at the end.
    void present(const gdi::Bitmap& frame, const std::vector<RECT>& dirty) override {
        auto* dst = shm_ ? reinterpret_cast<std::uint32_t*>(image_->data) : pixels_.data();
        for (const RECT& r : dirty) {
            for (int y = r.top; y < r.bottom; ++y) {
                if (y < 0 || y >= frame.height()) continue;
                const std::uint32_t* src = frame.row(y);
                for (int sy = 0; sy < scale_; ++sy) {
                    std::uint32_t* row = dst + static_cast<std::size_t>(y * scale_ + sy) * width_;
                    for (int x = std::max(r.left, 0); x < std::min<int>(r.right, frame.width()); ++x)
                        for (int sx = 0; sx < scale_; ++sx)
                            row[x * scale_ + sx] = src[x];
                }
            }
            put(r.left * scale_, r.top * scale_, (r.right - r.left) * scale_, (r.bottom - r.top) * scale_);
        }
        XFlush(dpy_);
    }

    bool pump(int timeout_ms) override {
        if (closed_) return false;
        // Waits on the connection's socket only when nothing is queued and a wait was asked for.
        // For example, 1500 ms becomes {1 s, 500000 µs}.
        if (XPending(dpy_) == 0 && timeout_ms > 0) {
            int fd = ConnectionNumber(dpy_);
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tv{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
            select(fd + 1, &set, nullptr, nullptr, &tv);
        }
        // Drains every queued event. The clipboard and the drop target see each event first, and
        // one they handle is not passed on.
        while (XPending(dpy_) > 0) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (clipboard_->handle(ev) || dnd_->handle(ev)) continue;
            handle(ev);
        }
        // Called on every pump, whether or not events arrived.
        clipboard_->expire();
        dnd_->expire();
        // The bridges touch the desktop's clipboard and windows: only between the programs' turns,
        // never inside a program task that waits for input.
        if (user::current_task().is_driver && !in_service_) {
            // The flag stops a nested pump, such as one run by a message box inside service(),
            // from entering the bridges again.
            in_service_ = true;
            clipboard_->service();
            dnd_->service();
            in_service_ = false;
        }
        return !closed_;
    }

  private:
    // With no resource database or no valid Xft.dpi, the scale is 1.
    int host_scale() const {
        const char* resources = XResourceManagerString(dpy_);
        std::optional<double> dpi = resources ? xft_dpi(resources) : std::nullopt;
        return dpi ? scale_for_dpi(*dpi) : 1;
    }

    // Allocates a private segment of bytes_per_line * height bytes and attaches it both here and
    // on the server. shm_ is set only when the server's attach succeeded.
    void make_shm_image(Visual* visual) {
        image_ = XShmCreateImage(dpy_, visual, 24, ZPixmap, nullptr, &shm_info_,
                                 static_cast<unsigned>(width_), static_cast<unsigned>(height_));
        if (!image_) return;
        shm_info_.shmid = shmget(
            IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
        if (shm_info_.shmid < 0) {
            XDestroyImage(image_);
            image_ = nullptr;
            return;
        }
        shm_info_.shmaddr = image_->data = static_cast<char*>(shmat(shm_info_.shmid, nullptr, 0));
        shm_info_.readOnly = False;
        // Attaching fails asynchronously on a server that cannot share memory with us.
        shm_failed = false;
        // The error handler is swapped in only around the attach. XSync forces the server's
        // answer, so a refusal reaches on_x_error before the old handler returns.
        auto old = XSetErrorHandler(on_x_error);
        XShmAttach(dpy_, &shm_info_);
        XSync(dpy_, False);
        XSetErrorHandler(old);
        // Marking the segment for removal once both sides have attached lets the system free it
        // when the last one detaches, even if the process dies.
        shmctl(shm_info_.shmid, IPC_RMID, nullptr);
        if (shm_failed) {
            image_->data = nullptr;
            XDestroyImage(image_);
            shmdt(shm_info_.shmaddr);
            image_ = nullptr;
            return;
        }
        shm_ = true;
    }

    // Copies an area of the image to the same place in the window; an empty area is skipped.
    void put(int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        if (shm_)
            XShmPutImage(dpy_, win_, gc_, image_, x, y, x, y, static_cast<unsigned>(w),
                         static_cast<unsigned>(h), False);
        else
            XPutImage(dpy_, win_, gc_, image_, x, y, x, y, static_cast<unsigned>(w),
                      static_cast<unsigned>(h));
    }

    void handle(XEvent& ev) {
        switch (ev.type) {
            // The image still holds the last presented frame, so an exposed area is sent again
            // without a new frame.
            case Expose: put(ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height); break;
            // Host positions are divided by the scale. For example, at scale 2, x 201 becomes
            // screen x 100.
            case MotionNotify: user::mouse_move(ev.xmotion.x / scale_, ev.xmotion.y / scale_); break;
            case ButtonPress:
            case ButtonRelease: {
                // The move comes first so the press or release lands where the host pointer is.
                // Buttons other than 1 to 3 only move.
                user::mouse_move(ev.xbutton.x / scale_, ev.xbutton.y / scale_);
                bool down = ev.type == ButtonPress;
                if (ev.xbutton.button == Button1) user::mouse_button(user::MouseButton::Left, down);
                if (ev.xbutton.button == Button2) user::mouse_button(user::MouseButton::Middle, down);
                if (ev.xbutton.button == Button3) user::mouse_button(user::MouseButton::Right, down);
                break;
            }
            case KeyPress:
            case KeyRelease: {
                // Index 0 gives the unshifted keysym, so Shift does not change the code. Shift
                // reaches the session as its own VK_SHIFT events.
                int vk = vk_of(XLookupKeysym(&ev.xkey, 0));
                if (vk) user::key_event(vk, ev.type == KeyPress);
                break;
            }
            case ClientMessage:
                // After this, pump() returns false.
                if (static_cast<Atom>(ev.xclient.data.l[0]) == wm_delete_) closed_ = true;
                break;
            default: break;
        }
    }

    Display* dpy_ = nullptr;
    Window win_ = 0;
    GC gc_ = nullptr;
    Atom wm_delete_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_info_{};
    // Selects which buffer present() writes into: the shared image data or pixels_.
    bool shm_ = false;
    bool closed_ = false;
    int scale_ = 1;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<X11Clipboard> clipboard_;
    std::unique_ptr<X11DropTarget> dnd_;
    bool in_service_ = false; // a refused drop's message box pumps again while it shows
};

} // namespace

// When open() fails, the unique_ptr is dropped and the destructor releases whatever open() had
// created.
std::unique_ptr<Backend> make_x11_backend(const X11Options& options, std::string* error) {
    auto b = std::make_unique<X11>();
    if (!b->open(options, error)) return nullptr;
    return b;
}

} // namespace orv::display

#else

namespace orv::display {

// Without X11 support, every call fails with a reason in *error.
std::unique_ptr<Backend> make_x11_backend(const X11Options&, std::string* error) {
    *error = "this build has no X11 support";
    return nullptr;
}

} // namespace orv::display

#endif

namespace orv::display {

std::unique_ptr<Backend> make_x11_backend(int width, int height, int scale, std::string* error) {
    X11Options o;
    o.width = width;
    o.height = height;
    // A scale below 1 becomes 1, so this overload never falls back to the host's DPI; the primary
    // option stays false.
    o.scale = scale < 1 ? 1 : scale;
    return make_x11_backend(o, error);
}

} // namespace orv::display
