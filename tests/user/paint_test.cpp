// Invalidation, WM_PAINT, erasing by the class brush, window DCs cut to the visible region,
// WM_SETREDRAW and ScrollWindow, checked on the screen's pixels.
#include "gdi/bitmap.h"
#include "user_fixture.h"

namespace {

COLORREF at(int x, int y) {
    return orv::gdi::screen().pixel(x, y);
}

std::vector<RECT> paint_rects;
LRESULT paint_recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        paint_rects.push_back(ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return recording_proc(hwnd, msg, wParam, lParam);
}

class Painting : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        paint_rects.clear();
        register_class("Red", 0, paint_recorder, 0, 0, CreateSolidBrush(RGB(255, 0, 0)));
        register_class("Blue", 0, paint_recorder, 0, 0, CreateSolidBrush(RGB(0, 0, 255)));
        register_class("SysWhite", 0, paint_recorder, 0, 0, static_cast<HBRUSH>(COLOR_WINDOW + 1));
    }
};

} // namespace

TEST_F(Painting, BackgroundIsErasedWithTheClassBrush) {
    top("R", WS_POPUP | WS_VISIBLE, {10, 10, 60, 60}, 0, "Red");
    top("W", WS_POPUP | WS_VISIBLE, {100, 10, 150, 60}, 0, "SysWhite");
    pump();
    orv::user::paint_desktop();
    EXPECT_EQ(at(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(at(59, 59), RGB(255, 0, 0));
    EXPECT_EQ(at(60, 60), GetSysColor(COLOR_BACKGROUND)); // the desktop around it
    EXPECT_EQ(at(120, 20), RGB(255, 255, 255));           // a system colour index + 1
}

TEST_F(Painting, WindowDcsDoNotDrawOverWindowsAbove) {
    HWND low = top("Low", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, "Red");
    HWND high = top("High", WS_POPUP | WS_VISIBLE, {50, 50, 150, 150}, 0, "Blue");
    pump();
    HDC dc = GetDC(low);
    RECT all{0, 0, 100, 100};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &all, green);
    ReleaseDC(low, dc);
    EXPECT_EQ(at(10, 10), RGB(0, 255, 0));
    EXPECT_EQ(at(60, 60), RGB(0, 0, 255)); // the window above is untouched

    // Hiding the upper window uncovers the lower one, which alone repaints the uncovered part.
    paint_rects.clear();
    ShowWindow(high, SW_HIDE);
    pump();
    ASSERT_EQ(paint_rects.size(), 1u);
    EXPECT_EQ(paint_rects[0].left, 50);
    EXPECT_EQ(paint_rects[0].top, 50);
    EXPECT_EQ(at(60, 60), RGB(255, 0, 0));
    EXPECT_EQ(at(10, 10), RGB(0, 255, 0));
    DeleteObject(green);
}

TEST_F(Painting, PaintRectangleIsTheInvalidBox) {
    HWND w = top("R", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, "Red");
    pump();
    paint_rects.clear();
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    UpdateWindow(w); // paints now, without the queue
    ASSERT_EQ(paint_rects.size(), 1u);
    EXPECT_EQ(paint_rects[0].left, 10);
    EXPECT_EQ(paint_rects[0].top, 5);
    EXPECT_EQ(paint_rects[0].right, 40);
    EXPECT_EQ(paint_rects[0].bottom, 20);
    UpdateWindow(w);
    EXPECT_EQ(paint_rects.size(), 1u); // nothing left to paint
}

TEST_F(Painting, SetRedrawOffDropsInvalidationAndOnDoesNotRepaint) {
    HWND w = top("R", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, "Red");
    pump();
    paint_rects.clear();
    SendMessage(w, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(w, nullptr, TRUE);
    pump();
    SendMessage(w, WM_SETREDRAW, TRUE, 0);
    pump();
    EXPECT_TRUE(paint_rects.empty());
    EXPECT_TRUE(IsWindowVisible(w));
    InvalidateRect(w, nullptr, TRUE);
    pump();
    EXPECT_EQ(paint_rects.size(), 1u);
}

TEST_F(Painting, ScrollWindowMovesPixelsAndInvalidatesTheStrip) {
    HWND w = top("R", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, 0, "Red");
    pump();
    HDC dc = GetDC(w);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    RECT line{0, 50, 100, 52};
    FillRect(dc, &line, black);
    ReleaseDC(w, dc);
    paint_rects.clear();
    ScrollWindow(w, 0, -10, nullptr, nullptr);
    EXPECT_EQ(at(5, 40), RGB(0, 0, 0));
    EXPECT_EQ(at(5, 50), RGB(255, 0, 0));
    pump();
    ASSERT_EQ(paint_rects.size(), 1u);
    EXPECT_EQ(paint_rects[0].top, 90);
    EXPECT_EQ(paint_rects[0].bottom, 100);
    DeleteObject(black);
}

TEST_F(Painting, CaptionsShowActivation) {
    HWND a = top("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 150}, 0, "Red");
    pump();
    // The caption bar's middle row, away from the title text.
    EXPECT_EQ(at(30, 12), GetSysColor(COLOR_ACTIVECAPTION));
    top("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 150}, 0, "Red");
    pump();
    EXPECT_EQ(at(30, 12), GetSysColor(COLOR_INACTIVECAPTION));
    FlashWindow(a, TRUE);
    pump();
    (void)a;
}

// A parent without WS_CLIPCHILDREN erases over its children, so whatever makes it repaint must
// make the children under that area repaint too: a popup above going away, or the program's own
// InvalidateRect. A parent with WS_CLIPCHILDREN never draws there and leaves its children alone.
TEST_F(Painting, ChildrenRepaintWhereTheirParentIsInvalidated) {
    HWND parent = top("P", WS_POPUP | WS_VISIBLE, {0, 0, 200, 150}, 0, "Red");
    HWND left = child(parent, 1, {10, 10, 60, 60}, WS_CHILD | WS_VISIBLE, "Blue");
    HWND right = child(parent, 2, {120, 10, 180, 60}, WS_CHILD | WS_VISIBLE, "Blue");
    pump();
    ASSERT_EQ(at(30, 30), RGB(0, 0, 255));
    ASSERT_EQ(at(150, 30), RGB(0, 0, 255));

    // A popup over the left child and part of the parent is destroyed: both repaint under it.
    HWND popup = top("Over", WS_POPUP | WS_VISIBLE, {20, 20, 100, 100}, 0, "SysWhite");
    pump();
    ASSERT_EQ(at(30, 30), RGB(255, 255, 255));
    DestroyWindow(popup);
    pump();
    EXPECT_EQ(at(30, 30), RGB(0, 0, 255));
    EXPECT_EQ(at(59, 59), RGB(0, 0, 255));
    EXPECT_EQ(at(80, 80), RGB(255, 0, 0));

    // The whole parent invalidated and erased: the children come back after the parent's erase,
    // and only those under the rectangle given are asked to paint.
    InvalidateRect(parent, nullptr, TRUE);
    pump();
    EXPECT_EQ(at(30, 30), RGB(0, 0, 255));
    EXPECT_EQ(at(150, 30), RGB(0, 0, 255));
    paint_rects.clear();
    received().clear();
    RECT some{0, 0, 100, 100};
    InvalidateRect(parent, &some, TRUE);
    RECT in_left{};
    EXPECT_TRUE(GetUpdateRect(left, &in_left, FALSE));
    EXPECT_EQ(in_left.right, 50);
    EXPECT_EQ(in_left.bottom, 50);
    EXPECT_FALSE(GetUpdateRect(right, nullptr, FALSE));
    pump();
    EXPECT_EQ(paint_rects.size(), 2u); // the parent, then the left child
    EXPECT_EQ(at(30, 30), RGB(0, 0, 255));

    // With WS_CLIPCHILDREN the parent's invalidation stays its own.
    SetWindowLong(parent, GWL_STYLE, GetWindowLong(parent, GWL_STYLE) | WS_CLIPCHILDREN);
    InvalidateRect(parent, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(left, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(right, nullptr, FALSE));
    pump();
}
