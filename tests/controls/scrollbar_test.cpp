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
        scrolled().push_back(
            Scrolled{msg, wParam, static_cast<INT16>(LOWORD(lParam)), static_cast<HWND>(HIWORD(lParam))});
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
        parent = CreateWindow("ScrollParent", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 300, 0, 0, kInstance,
                              nullptr);
    }
};

TEST_F(ScrollBarTest, ControlRangePositionAndParts) {
    HWND bar = make("ScrollBar", "", SBS_VERT, 5, RECT{10, 10, 26, 210});
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 4, TRUE), 0);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 4);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10); // kept in the range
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

// A held arrow of a control repeats as windows' own bars do: after a pause, then steadily, on the
// session clock, only while the pointer stays on it; the release ends the scroll.
TEST_F(ScrollBarTest, AHeldControlArrowRepeatsWhileThePointerStaysOnIt) {
    HWND bar = make("ScrollBar", "", SBS_VERT, 5, RECT{10, 10, 26, 210});
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    auto later = [](std::uint64_t ms) {
        orv::core::advance_virtual_clock(ms);
        pump();
    };
    auto codes_seen = [] {
        std::vector<WPARAM> out;
        for (const auto& s : scrolled())
            out.push_back(s.code);
        return out;
    };
    POINT down{8, 197}, away{100, 250};
    ClientToScreen(bar, &down);
    ClientToScreen(bar, &away);
    orv::user::mouse_move(down.x, down.y);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    pump();
    EXPECT_EQ(codes_seen(), std::vector<WPARAM>{SB_LINEDOWN}) << "the press scrolls once";
    later(399);
    EXPECT_EQ(scrolled().size(), 1u) << "nothing before the pause is over";
    later(1);
    later(50);
    later(50);
    EXPECT_EQ(codes_seen(), (std::vector<WPARAM>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));
    orv::user::mouse_move(away.x, away.y);
    later(50);
    later(50);
    EXPECT_EQ(scrolled().size(), 4u) << "off the arrow the repeat pauses";
    orv::user::mouse_move(down.x, down.y);
    later(50);
    EXPECT_EQ(scrolled().size(), 5u) << "back on it, it goes on";
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
    pump();
    ASSERT_EQ(scrolled().size(), 6u);
    EXPECT_EQ(scrolled().back().code, SB_ENDSCROLL);
    EXPECT_EQ(scrolled().back().bar, bar);
    later(1000);
    EXPECT_EQ(scrolled().size(), 6u) << "the repeat ended with the release";
    EXPECT_NE(GetCapture(), bar);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
    HWND bar = make("ScrollBar", "", SBS_HORZ, 5, RECT{10, 10, 210, 26});
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    POINT p{16 + 8, 8}; // the thumb at position 0 sits right after the left arrow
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
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0); // the parent moves the thumb itself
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
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0); // the empty range took the position to 0
}

} // namespace

// A top-level window with both of its own bars, range 0..10 at position 5.
class WindowBarTest : public ScrollBarTest {
  protected:
    void SetUp() override {
        ScrollBarTest::SetUp();
        win = CreateWindow("ScrollParent", "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                           20, 20, 300, 240, 0, 0, kInstance, nullptr);
        SetScrollRange(win, SB_VERT, 0, 10, TRUE);
        SetScrollPos(win, SB_VERT, 5, TRUE);
        SetScrollRange(win, SB_HORZ, 0, 10, TRUE);
        UpdateWindow(win);
        pump();
        scrolled().clear();
        GetClientRect(win, &client);
        POINT origin{0, 0};
        ClientToScreen(win, &origin);
        client_left = origin.x;
        client_top = origin.y;
        room = client.bottom - 3 * kArrow;
    }

    // Screen point on the vertical bar, `y` pixels from its top.
    POINT on_vertical(int y) const { return POINT{client_left + client.right + 8, client_top + y}; }
    int thumb_top(int pos) const { return kArrow + room * pos / 10; }

    COLORREF screen_pixel(POINT p) const {
        RECT wr;
        GetWindowRect(win, &wr);
        HDC dc = GetWindowDC(win);
        COLORREF c = GetPixel(dc, p.x - wr.left, p.y - wr.top);
        ReleaseDC(win, dc);
        return c;
    }

    // Press at `from`, move to `to`, release: queued as one gesture, then handled.
    static void drag(POINT from, POINT to) {
        orv::user::mouse_move(from.x, from.y);
        orv::user::mouse_button(orv::user::MouseButton::Left, true);
        orv::user::mouse_move(to.x, to.y);
        orv::user::mouse_button(orv::user::MouseButton::Left, false);
        pump();
    }

    static constexpr int kArrow = 16;
    HWND win = 0;
    RECT client{};
    int client_left = 0, client_top = 0, room = 0;
};

TEST_F(WindowBarTest, ClicksOnArrowsAndPageAreasSendTheirCodes) {
    struct Row {
        int y; // from the bar's top; negative counts from its bottom
        WPARAM code;
    };
    const Row rows[] = {
        {4, SB_LINEUP}, {-4, SB_LINEDOWN}, {kArrow + 2, SB_PAGEUP}, {-kArrow - 2, SB_PAGEDOWN}};
    for (const auto& r : rows) {
        scrolled().clear();
        POINT p = on_vertical(r.y >= 0 ? r.y : client.bottom + r.y);
        orv::user::mouse_move(p.x, p.y);
        orv::user::mouse_button(orv::user::MouseButton::Left, true);
        orv::user::mouse_button(orv::user::MouseButton::Left, false);
        pump();
        ASSERT_EQ(scrolled().size(), 2u) << r.y;
        EXPECT_EQ(scrolled()[0].msg, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(scrolled()[0].code, r.code) << r.y;
        EXPECT_EQ(scrolled()[0].pos, 5);
        EXPECT_EQ(scrolled()[0].bar, 0); // a window's own bar names no control
        EXPECT_EQ(scrolled()[1].code, SB_ENDSCROLL);
    }
    // The horizontal bar answers with WM_HSCROLL.
    scrolled().clear();
    POINT p{client_left + 4, client_top + client.bottom + 8};
    orv::user::mouse_move(p.x, p.y);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
    pump();
    ASSERT_EQ(scrolled().size(), 2u);
    EXPECT_EQ(scrolled()[0].msg, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(scrolled()[0].code, SB_LINELEFT);
}

TEST_F(WindowBarTest, DraggingTheThumbTracksAndEndsWithThePosition) {
    int step = room / 10;
    POINT grab = on_vertical(thumb_top(5) + 8);
    drag(grab, POINT{grab.x, grab.y + step});
    ASSERT_GE(scrolled().size(), 3u);
    EXPECT_EQ(scrolled().front().code, SB_THUMBTRACK);
    EXPECT_EQ(scrolled().front().pos, 6);
    EXPECT_EQ(scrolled()[scrolled().size() - 2].code, SB_THUMBPOSITION);
    EXPECT_EQ(scrolled()[scrolled().size() - 2].pos, 6);
    EXPECT_EQ(scrolled().back().code, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(win, SB_VERT), 5); // the program moves the thumb itself

    // Dragged past the end, the thumb stops at the range's maximum.
    scrolled().clear();
    drag(grab, POINT{grab.x + 30, grab.y + 1000});
    ASSERT_GE(scrolled().size(), 2u);
    EXPECT_EQ(scrolled()[scrolled().size() - 2].code, SB_THUMBPOSITION);
    EXPECT_EQ(scrolled()[scrolled().size() - 2].pos, 10);
}

TEST_F(WindowBarTest, TheThumbIsDrawnWhereThePositionPutsIt) {
    // The default track is as grey as the thumb's face: give it a colour of its own.
    const int index[] = {COLOR_SCROLLBAR};
    const COLORREF colour[] = {RGB(224, 224, 224)};
    SetSysColors(1, index, colour);
    UpdateWindow(win);
    COLORREF face = GetSysColor(COLOR_BTNFACE), track = GetSysColor(COLOR_SCROLLBAR);
    ASSERT_NE(face, track);
    EXPECT_EQ(screen_pixel(on_vertical(thumb_top(5) + 8)), face);
    EXPECT_EQ(screen_pixel(on_vertical(thumb_top(0) + 8)), track);
    SetScrollPos(win, SB_VERT, 0, TRUE);
    EXPECT_EQ(screen_pixel(on_vertical(thumb_top(0) + 8)), face);
    EXPECT_EQ(screen_pixel(on_vertical(thumb_top(5) + 8)), track);
    // Without redraw the bar keeps its old picture until the frame is painted again.
    SetScrollPos(win, SB_VERT, 10, FALSE);
    EXPECT_EQ(screen_pixel(on_vertical(thumb_top(10) + 8)), track);
    SetWindowPos(win, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    UpdateWindow(win);
    EXPECT_EQ(screen_pixel(on_vertical(thumb_top(10) + 8)), face);
}

// A list box draws its bar with its next paint: after scrolling to the end the thumb sits at the
// bottom of the track.
TEST_F(ScrollBarTest, ListBoxThumbFollowsTheTopIndex) {
    const int index[] = {COLOR_SCROLLBAR};
    const COLORREF colour[] = {RGB(224, 224, 224)};
    SetSysColors(1, index, colour);
    HWND list = make("ListBox", "", WS_VSCROLL | WS_BORDER, 3, RECT{10, 10, 160, 150});
    for (int i = 0; i < 40; ++i) {
        std::string s = "item " + std::to_string(i);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    pump();
    RECT wr, client;
    GetWindowRect(list, &wr);
    GetClientRect(list, &client);
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    // Thumb centres just inside the track at its top and at its bottom, in window coordinates.
    int x = origin.x - wr.left + client.right + 8;
    int top = origin.y - wr.top + 16 + 8, bottom = origin.y - wr.top + client.bottom - 16 - 8;
    auto pixel = [&](int y) {
        HDC dc = GetWindowDC(list);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(list, dc);
        return c;
    };
    EXPECT_EQ(pixel(top), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(pixel(bottom), GetSysColor(COLOR_SCROLLBAR));
    SendMessage(list, LB_SETTOPINDEX, 39, 0);
    pump();
    EXPECT_EQ(pixel(top), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(pixel(bottom), GetSysColor(COLOR_BTNFACE));
}
