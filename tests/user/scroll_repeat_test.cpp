// A held scroll arrow repeats on the session clock: the window's program runs as a task of its own
// so that the driver can move the clock and the pointer while the program tracks the press.
#include "user_fixture.h"

namespace {

struct Program {
    HWND window = 0;
    std::vector<WPARAM> codes; // WM_VSCROLL codes received
};
Program* program = nullptr;

LRESULT program_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_VSCROLL) program->codes.push_back(wParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int program_main() {
    program->window = CreateWindow("Scrolled", "Scrolled", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, 40,
                                   40, 200, 200, 0, 0, UserTest::kInstance, nullptr);
    SetScrollRange(program->window, SB_VERT, 0, 10, TRUE);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

class ScrollRepeatTest : public UserTest {
  protected:
    Program p;
    void SetUp() override {
        UserTest::SetUp();
        program = &p;
        register_class("Scrolled", 0, program_proc);
        ASSERT_NE(orv::user::start_task("SCROLLED", 0x55, 0x56, program_main), nullptr);
        ASSERT_TRUE(IsWindow(p.window));
    }
    static void later(std::uint64_t ms) {
        orv::core::advance_virtual_clock(ms);
        orv::user::idle();
    }
    // The top-left pixel of the down arrow's face: white when up, grey when pushed in.
    COLORREF arrow_corner() const {
        RECT c, wr;
        GetClientRect(p.window, &c);
        GetWindowRect(p.window, &wr);
        POINT o{0, 0};
        ClientToScreen(p.window, &o);
        HDC dc = GetWindowDC(p.window);
        COLORREF colour = GetPixel(dc, o.x - wr.left + c.right + 1, o.y - wr.top + c.bottom - 15);
        ReleaseDC(p.window, dc);
        return colour;
    }
    // A screen point on the bar, `y` pixels from the client area's top (negative: from its bottom).
    POINT on_bar(int y) const {
        RECT c;
        GetClientRect(p.window, &c);
        POINT o{0, 0};
        ClientToScreen(p.window, &o);
        return POINT{o.x + c.right + 8, o.y + (y >= 0 ? y : c.bottom + y)};
    }
};

TEST_F(ScrollRepeatTest, AHeldArrowRepeatsAfterAPauseWhileThePointerStaysOnIt) {
    POINT down = on_bar(-4);
    orv::user::mouse_move(down.x, down.y);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    orv::user::idle();
    EXPECT_EQ(p.codes, std::vector<WPARAM>{SB_LINEDOWN}) << "the press scrolls once";
    EXPECT_EQ(arrow_corner(), GetSysColor(COLOR_BTNSHADOW)) << "the held arrow is pushed in";
    later(399);
    EXPECT_EQ(p.codes.size(), 1u) << "nothing before the pause is over";
    later(1);
    EXPECT_EQ(p.codes.size(), 2u);
    later(50);
    later(50);
    EXPECT_EQ(p.codes.size(), 4u) << "then one step per period";
    // Off the arrow the repeat pauses; back on it, it goes on.
    POINT away = on_bar(60);
    orv::user::mouse_move(away.x, away.y);
    later(50);
    later(50);
    EXPECT_EQ(p.codes.size(), 4u);
    EXPECT_EQ(arrow_corner(), GetSysColor(COLOR_BTNHIGHLIGHT)) << "and springs out when the pointer leaves";
    orv::user::mouse_move(down.x, down.y);
    later(50);
    EXPECT_EQ(p.codes.size(), 5u);
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
    orv::user::idle();
    EXPECT_EQ(p.codes.back(), SB_ENDSCROLL);
    EXPECT_EQ(arrow_corner(), GetSysColor(COLOR_BTNHIGHLIGHT));
    for (std::size_t i = 0; i + 1 < p.codes.size(); ++i)
        EXPECT_EQ(p.codes[i], SB_LINEDOWN) << i;
    // The repeat's timer went with the release.
    std::size_t after = p.codes.size();
    later(1000);
    EXPECT_EQ(p.codes.size(), after);
}

} // namespace
