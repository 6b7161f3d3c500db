// The X11 backend under Xvfb: a real X server, real events from xdotool.
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/compositor.h"
#include "user_fixture.h"
#include "xvfb.h"
// Xlib last: its macros (None, Bool, Status) would break the layer's headers.
#include "x_peer.h"
#include <X11/Xutil.h>

namespace {

using display_test::Xvfb;

int run(const std::string& command) {
    return std::system(command.c_str());
}

} // namespace

TEST_F(UserTest, X11BackendShowsTheScreenAndDeliversClicks) {
    Xvfb server;
    ASSERT_FALSE(server.display().empty())
        << display_test::missing_tool("/usr/bin/Xvfb") << " (or it failed)";
    ASSERT_EQ(display_test::missing_tool("/usr/bin/xdotool"), "");
    setenv("DISPLAY", server.display().c_str(), 1);
    orv::user::set_screen_size(320, 240);
    std::string error;
    auto backend = orv::display::make_x11_backend(320, 240, 2, &error);
    ASSERT_NE(backend, nullptr) << error << " on " << server.display();
    orv::display::Compositor compositor(*backend);
    HWND w = top("Target", WS_POPUP | WS_VISIBLE, {40, 30, 140, 130});
    pump();
    EXPECT_FALSE(compositor.frame().empty());
    backend->pump(0);

    // The X window sits at the root's corner (no window manager runs); scale 2 doubles it.
    received().clear();
    ASSERT_EQ(run("DISPLAY=" + server.display() + " xdotool mousemove 180 120 click 1"), 0);
    bool clicked = false;
    for (int i = 0; i < 100 && !clicked; ++i) { // bounded: up to 100 waits for X events
        backend->pump(50);
        pump();
        for (auto& r : received())
            if (r.hwnd == w && r.msg == WM_LBUTTONUP) clicked = true;
    }
    ASSERT_TRUE(clicked);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 90);
    EXPECT_EQ(p.y, 60);
    for (auto& r : received())
        if (r.hwnd == w && r.msg == WM_LBUTTONDOWN) {
            EXPECT_EQ(LOWORD(r.lParam), 50);
            EXPECT_EQ(HIWORD(r.lParam), 30);
        }
    unsetenv("DISPLAY");
}

// Without --scale the window takes its scale from Xft.dpi; every screen pixel becomes a sharp
// block of host pixels.
TEST_F(UserTest, X11WindowScalesFromXftDpiWithSharpPixels) {
    Xvfb server;
    ASSERT_FALSE(server.display().empty())
        << display_test::missing_tool("/usr/bin/Xvfb") << " (or it failed)";
    setenv("DISPLAY", server.display().c_str(), 1);
    orv::user::set_screen_size(320, 240);
    struct Case {
        const char* resources; // the root's RESOURCE_MANAGER; nullptr for none
        int requested;         // 0: automatic
        int scale;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 0, 2}, {"Xft.dpi:\t96\n", 0, 1}, {"Xft.antialias:\t1\nXft.dpi:\t288\n", 0, 3},
        {"Xft.dpi:\t192\n", 1, 1}, // --scale wins
        {nullptr, 0, 1},
    };
    display_test::XConnection x(server.display());
    ASSERT_NE(x.dpy(), nullptr);
    orv::gdi::Bitmap& screen = orv::gdi::screen();
    screen.fill(0);
    screen.set_value(10, 10, 0xFFFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources ? c.resources : "no resources");
        Window root = DefaultRootWindow(x.dpy());
        if (c.resources)
            XChangeProperty(x.dpy(), root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(c.resources),
                            static_cast<int>(strlen(c.resources)));
        else
            XDeleteProperty(x.dpy(), root, XA_RESOURCE_MANAGER);
        XSync(x.dpy(), False);
        orv::display::X11Options o;
        o.width = 320;
        o.height = 240;
        o.scale = c.requested;
        std::string error;
        auto backend = orv::display::make_x11_backend(o, &error);
        ASSERT_NE(backend, nullptr) << error;
        EXPECT_EQ(backend->scale(), c.scale);
        backend->present(screen, {RECT{0, 0, 320, 240}});
        backend->pump(0);
        Window w = display_test::find_x_window(x.dpy(), "Orvantex");
        ASSERT_NE(w, 0u);
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(x.dpy(), w, &attributes));
        EXPECT_EQ(attributes.width, 320 * c.scale);
        EXPECT_EQ(attributes.height, 240 * c.scale);
        // The white pixel at (10, 10) covers exactly its block; its neighbours stay black.
        const int s = c.scale;
        // Until the server has mapped the window, reading it fails (BadMatch): ignored, read again.
        auto grab = [&] {
            auto old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
            XImage* got = XGetImage(x.dpy(), w, 9 * s, 9 * s, static_cast<unsigned>(3 * s),
                                    static_cast<unsigned>(3 * s), AllPlanes, ZPixmap);
            XSync(x.dpy(), False);
            XSetErrorHandler(old);
            return got;
        };
        XImage* image = grab();
        // The backend's drawing reaches the server on its own connection: wait for it, boundedly.
        for (int i = 0; i < 100 && (!image || (XGetPixel(image, s, s) & 0xFFFFFF) == 0); ++i) {
            if (image) XDestroyImage(image);
            backend->pump(10);
            image = grab();
        }
        ASSERT_NE(image, nullptr);
        for (int y = 0; y < 3 * s; ++y)
            for (int i = 0; i < 3 * s; ++i) {
                bool inside = i >= s && i < 2 * s && y >= s && y < 2 * s;
                EXPECT_EQ(XGetPixel(image, i, y) & 0xFFFFFF, inside ? 0xFFFFFFu : 0u) << i << "," << y;
            }
        XDestroyImage(image);
    }
    unsetenv("DISPLAY");
}
