// The X11 backend under Xvfb: a real X server, real events from xdotool.
#include <cstdlib>
#include <string>

#include "display/compositor.h"
#include "user_fixture.h"
#include "xvfb.h"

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
