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
        win = CreateWindow("White", "Caret", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, 0, 0,
                           kInstance, nullptr);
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
    HideCaret(0); // 0 means the caret's owner
    EXPECT_FALSE(caret_at(10, 10));
    ShowCaret(win);
    EXPECT_FALSE(caret_at(10, 10)) << "hidden twice needs two shows";
    ShowCaret(win);
    EXPECT_TRUE(caret_at(10, 10));
    ShowCaret(win); // more shows than hides change nothing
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
    later(150); // off half way through a period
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
    ShowCaret(win); // no caret any more: nothing to show
    HideCaret(0);
    CreateCaret(win, 0, 1, 1);
    POINT p{-1, -1};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

} // namespace

TEST_F(CaretTest, GreyAndBitmapCaretsInvertTheirPattern) {
    // Bitmap 1: every other pixel, in a checkerboard, over the whole rectangle.
    CreateCaret(win, static_cast<HBITMAP>(1), 4, 6);
    SetCaretPos(20, 20);
    ShowCaret(win);
    int dark = 0;
    for (int y = 20; y < 26; ++y)
        for (int x = 20; x < 24; ++x) {
            if (caret_at(x, y)) ++dark;
            if (x == 23 || y == 25) continue;
            EXPECT_EQ(caret_at(x, y), caret_at(x + 1, y + 1))
                << "diagonal neighbours agree: " << x << "," << y;
            EXPECT_NE(caret_at(x, y), caret_at(x + 1, y)) << "side neighbours differ: " << x << "," << y;
        }
    EXPECT_EQ(dark, 12) << "half of 4 x 6";
    EXPECT_FALSE(caret_at(24, 20)) << "four pixels wide";
    EXPECT_FALSE(caret_at(25, 21));
    HideCaret(win);
    for (int y = 20; y < 26; ++y)
        for (int x = 20; x < 24; ++x)
            EXPECT_FALSE(caret_at(x, y)) << "hiding restores every pixel";

    // Another bitmap: its size wins over the arguments, and only its white pixels invert.
    static const WORD rows[10] = {0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0};
    HBITMAP bar = CreateBitmap(6, 10, 1, 1, rows); // two white columns, four black
    CreateCaret(win, bar, 1, 1);
    SetCaretPos(40, 30);
    ShowCaret(win);
    EXPECT_TRUE(caret_at(40, 30));
    EXPECT_TRUE(caret_at(41, 39)) << "ten rows high";
    EXPECT_FALSE(caret_at(42, 30)) << "a black pixel of the picture leaves the screen alone";
    EXPECT_FALSE(caret_at(41, 40));
    DestroyCaret();
    EXPECT_FALSE(caret_at(40, 30));
    DeleteObject(bar);
}
