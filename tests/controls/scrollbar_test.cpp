// Scroll bars: the control's range and position, what its parts send, and windows' own bars
// (a range of 0 to 0 hides the bar and gives its room to the client area).
#include "controls_fixture.h"

namespace {

struct Scrolled {
    UINT msg;
    WPARAM code;
    int pos;
    HWND bar;
};
std::vector<Scrolled>& scrolled() {
    static std::vector<Scrolled> log;
    return log;
}
LRESULT scroll_parent_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_VSCROLL || msg == WM_HSCROLL)
        scrolled().push_back(Scrolled{msg, wParam, static_cast<INT16>(LOWORD(lParam)), static_cast<HWND>(HIWORD(lParam))});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ScrollBarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        scrolled().clear();
        WNDCLASS wc;
        wc.lpfnWndProc = scroll_parent_proc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "ScrollParent";
        RegisterClass(&wc);
        parent = CreateWindow("ScrollParent", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 300, 0, 0, kInstance, nullptr);
    }
};

TEST_F(ScrollBarTest, ControlRangePositionAndParts) {
    HWND bar = make("ScrollBar", "", SBS_VERT, 5, RECT{10, 10, 26, 210});
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 4, TRUE), 0);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 4);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);  // kept in the range
    SetScrollPos(bar, SB_CTL, 5, TRUE);
    int lo = -1, hi = -1;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);
    struct Row {
        int y;
        WPARAM code;
    };
    const Row rows[] = {{3, SB_LINEUP}, {197, SB_LINEDOWN}, {30, SB_PAGEUP}, {180, SB_PAGEDOWN}};
    for (const auto& r : rows) {
        scrolled().clear();
        click(bar, 8, r.y);
        ASSERT_EQ(scrolled().size(), 2u);
        EXPECT_EQ(scrolled()[0].msg, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(scrolled()[0].code, r.code);
        EXPECT_EQ(scrolled()[0].bar, bar);
        EXPECT_EQ(scrolled()[1].code, SB_ENDSCROLL);
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
    HWND bar = make("ScrollBar", "", SBS_HORZ, 5, RECT{10, 10, 210, 26});
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    POINT p{16 + 8, 8};  // the thumb at position 0 sits right after the left arrow
    ClientToScreen(bar, &p);
    orv::user::mouse_move(p.x, p.y);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    pump();
    orv::user::mouse_move(p.x + 200, p.y);
    pump();
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
    pump();
    ASSERT_GE(scrolled().size(), 3u);
    EXPECT_EQ(scrolled()[0].code, SB_THUMBTRACK);
    EXPECT_EQ(scrolled()[0].pos, 100);
    EXPECT_EQ(scrolled()[scrolled().size() - 2].code, SB_THUMBPOSITION);
    EXPECT_EQ(scrolled()[scrolled().size() - 2].pos, 100);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);  // the parent moves the thumb itself
}

TEST_F(ScrollBarTest, EmptyRangeHidesAWindowsBar) {
    HWND w = make("Static", "", WS_VSCROLL, 9, RECT{0, 0, 100, 100});
    RECT before, after;
    GetClientRect(w, &before);
    SetScrollRange(w, SB_VERT, 0, 20, TRUE);
    SetScrollPos(w, SB_VERT, 7, TRUE);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 7);
    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    GetClientRect(w, &after);
    EXPECT_GT(after.right, before.right);
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & static_cast<LONG>(WS_VSCROLL), 0);
    SetScrollRange(w, SB_VERT, 0, 5, TRUE);
    EXPECT_NE(GetWindowLong(w, GWL_STYLE) & static_cast<LONG>(WS_VSCROLL), 0);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);  // the empty range took the position to 0
}

}  // namespace
