// The caret: made hidden, shown and hidden in nested pairs, moved, blinking on the session clock,
// stepping aside while its owner paints, and gone with its owner. Read from the screen: the caret
// inverts a white client area to black.
#include "user_fixture.h"

namespace {

class CaretTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        register_class("White", 0, recording_proc, 0, 0, static_cast<HBRUSH>(COLOR_WINDOW + 1));
        win = CreateWindow("White", "Caret", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, 0, 0, kInstance,
                           nullptr);
        UpdateWindow(win);
        pump();
    }

    COLORREF at(int x, int y) const {
        HDC dc = GetDC(win);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(win, dc);
        return c;
    }
    bool caret_at(int x, int y) const { return at(x, y) == RGB(0, 0, 0); }

    static void later(std::uint64_t ms) {
        orv::core::advance_virtual_clock(ms);
        orv::user::idle();
    }

    HWND win = 0;
};

TEST_F(CaretTest, ShowHideNestAndMovesKeepOneCaretOnTheScreen) {
    ASSERT_EQ(at(10, 10), RGB(255, 255, 255));
    CreateCaret(win, 0, 2, 12);
    EXPECT_FALSE(caret_at(10, 10)) << "a new caret is hidden";
    SetCaretPos(10, 10);
    ShowCaret(win);
    EXPECT_TRUE(caret_at(10, 10));
    EXPECT_TRUE(caret_at(11, 21));
    EXPECT_FALSE(caret_at(12, 10)) << "two pixels wide";

    HideCaret(win);
    HideCaret(0);  // 0 means the caret's owner
    EXPECT_FALSE(caret_at(10, 10));
    ShowCaret(win);
    EXPECT_FALSE(caret_at(10, 10)) << "hidden twice needs two shows";
    ShowCaret(win);
    EXPECT_TRUE(caret_at(10, 10));
    ShowCaret(win);  // more shows than hides change nothing
    HideCaret(win);
    EXPECT_FALSE(caret_at(10, 10));
    ShowCaret(win);

    SetCaretPos(40, 30);
    EXPECT_FALSE(caret_at(10, 10)) << "the old place is restored";
    EXPECT_TRUE(caret_at(40, 30));
    POINT p{};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 30);

    // Another window's calls do not touch it.
    HWND other = top("Other");
    HideCaret(other);
    EXPECT_TRUE(caret_at(40, 30));

    // A second CreateCaret replaces the first one, taking it off the screen.
    CreateCaret(win, 0, 0, 0);
    EXPECT_FALSE(caret_at(40, 30));
    DestroyCaret();
    EXPECT_EQ(at(40, 30), RGB(255, 255, 255));
}

TEST_F(CaretTest, BlinksOnTheSessionClockAndAMoveStartsAFreshPeriod) {
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    SetCaretBlinkTime(100);
    EXPECT_EQ(GetCaretBlinkTime(), 100u);
    CreateCaret(win, 0, 1, 10);
    SetCaretPos(20, 20);
    ShowCaret(win);
    struct Step {
        std::uint64_t ms;
        bool on;
    } steps[] = {{60, true}, {40, false}, {99, false}, {1, true}, {100, false}, {200, false}, {100, true}};
    for (const Step& s : steps) {
        later(s.ms);
        EXPECT_EQ(caret_at(20, 20), s.on) << "after " << s.ms;
    }
    later(150);  // off half way through a period
    ASSERT_FALSE(caret_at(20, 20));
    SetCaretPos(30, 20);
    EXPECT_TRUE(caret_at(30, 20)) << "a move shows the caret at once";
    later(99);
    EXPECT_TRUE(caret_at(30, 20));
    EXPECT_FALSE(caret_at(20, 20));
}

TEST_F(CaretTest, StepsAsideWhileItsOwnerPaintsAndGoesWithItsOwner) {
    CreateCaret(win, 0, 2, 10);
    SetCaretPos(15, 15);
    ShowCaret(win);
    ASSERT_TRUE(caret_at(15, 15));
    // The erase paints the area white again; the caret comes back once, not inverted twice.
    InvalidateRect(win, nullptr, TRUE);
    UpdateWindow(win);
    EXPECT_TRUE(caret_at(15, 15));
    ScrollWindow(win, 0, 5, nullptr, nullptr);
    EXPECT_TRUE(caret_at(15, 15)) << "scrolling does not carry the caret along";
    EXPECT_FALSE(caret_at(15, 27));
    UpdateWindow(win);
    EXPECT_TRUE(caret_at(15, 15));

    DestroyWindow(win);
    win = top("Next", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ShowCaret(win);  // no caret any more: nothing to show
    HideCaret(0);
    CreateCaret(win, 0, 1, 1);
    POINT p{-1, -1};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

}  // namespace
