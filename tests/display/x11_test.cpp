// The X11 backend under Xvfb: a real X server, real events from xdotool.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "display/compositor.h"
#include "user_fixture.h"

namespace {

// An Xvfb server for one test, stopped by its process id.
class Xvfb {
  public:
    Xvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number and a newline when it is ready; read up to the newline,
        // or the server fails writing the rest.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty() && c == '\n') display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

int run(const std::string& command) {
    return std::system(command.c_str());
}

} // namespace

TEST_F(UserTest, X11BackendShowsTheScreenAndDeliversClicks) {
    Xvfb server;
    if (server.display().empty() || access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "Xvfb or xdotool missing";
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
