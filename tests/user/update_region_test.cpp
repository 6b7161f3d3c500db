// The update region: invalidations add to it, validations cut it, BeginPaint paints only inside
// it and reports its bounding box, GetUpdateRect/GetUpdateRgn answer from it.
#include "gdi/bitmap.h"
#include "user_fixture.h"

namespace {

// Reads a pixel in screen coordinates from the GDI screen bitmap, so the popup's client point (x,
// y) is checked at (20 + x, 20 + y), as the tests below write it.
COLORREF at(int x, int y) {
    return orv::gdi::screen().pixel(x, y);
}

// These are globals because the window procedure is a free function; SetUp clears them before
// creating the window and again after the first pump, so only a test's own paints and erases are
// counted.
std::vector<RECT> paint_rects;
int erase_count = 0;
// WM_ERASEBKGND is counted and then still falls through to recording_proc, whose DefWindowProc
// fills with the class brush. WM_PAINT only records rcPaint and draws nothing, so any pixel a test
// sees change came from erasing.
LRESULT paint_recorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) ++erase_count;
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        paint_rects.push_back(ps.rcPaint);
        EndPaint(hwnd, &ps);
        // Returning here keeps WM_PAINT away from recording_proc and DefWindowProc; BeginPaint and
        // EndPaint have already taken care of the update region.
        return 0;
    }
    return recording_proc(hwnd, msg, wParam, lParam);
}

// RECT has no equality operator here, so the four fields are compared one by one.
bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class UpdateRegion : public UserTest {
  protected:
    HWND win_ = 0; // a 200 x 150 popup at (20, 20): client and window coordinates agree
    void SetUp() override {
        UserTest::SetUp();
        paint_rects.clear();
        erase_count = 0;
        // A red class brush makes erased pixels red, which tells them apart from the green that
        // paint_green puts down.
        register_class("Red", 0, paint_recorder, 0, 0, CreateSolidBrush(RGB(255, 0, 0)));
        win_ = top("W", WS_POPUP | WS_VISIBLE, {20, 20, 220, 170}, 0, "Red");
        // Lets the paint from the window's first showing happen before the counters are reset, so
        // it is not counted against a test.
        pump();
        paint_rects.clear();
        erase_count = 0;
    }
    // The -1 fields show a call that wrote nothing. FALSE asks GetUpdateRect not to erase, so
    // calling it leaves erase_count unchanged.
    RECT update_box() {
        RECT r{-1, -1, -1, -1};
        GetUpdateRect(win_, &r, FALSE);
        return r;
    }
    // Fills the client area green without touching the update region.
    void paint_green() {
        // Draws through a plain window DC over the full 200 x 150 client area, so every pixel
        // starts green before a test invalidates part of it.
        HDC dc = GetDC(win_);
        RECT all{0, 0, 200, 150};
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc, &all, green);
        DeleteObject(green);
        ReleaseDC(win_, dc);
    }
};

} // namespace

TEST_F(UpdateRegion, ValidatingPartLeavesTheRestToPaint) {
    // Each row starts from an empty region, invalidates, then validates. For example, "a hole in
    // the middle" leaves a ring around {25, 25, 75, 75}. Its bounding box is still {0, 0, 100,
    // 100}, but one rectangle cannot describe it, so the kind is COMPLEXREGION.
    struct Row {
        const char* what;
        std::vector<RECT> invalid;
        std::vector<RECT> valid;
        RECT box; // bounding box left; all zero when nothing is left
        int kind; // GetUpdateRgn's answer
    } rows[] = {
        {"the left half validated", {{0, 0, 100, 100}}, {{0, 0, 50, 100}}, {50, 0, 100, 100}, SIMPLEREGION},
        {"a hole in the middle keeps the box",
         {{0, 0, 100, 100}},
         {{25, 25, 75, 75}},
         {0, 0, 100, 100},
         COMPLEXREGION},
        {"two areas, one validated",
         {{0, 0, 10, 10}, {100, 100, 120, 120}},
         {{0, 0, 10, 10}},
         {100, 100, 120, 120},
         SIMPLEREGION},
        {"validated in two steps",
         {{0, 0, 100, 100}},
         {{0, 0, 100, 50}, {0, 50, 100, 100}},
         {0, 0, 0, 0},
         NULLREGION},
        {"a rectangle larger than the area",
         {{10, 10, 20, 20}},
         {{0, 0, 200, 150}},
         {0, 0, 0, 0},
         NULLREGION},
        {"a rectangle beside it changes nothing",
         {{10, 10, 20, 20}},
         {{50, 50, 60, 60}},
         {10, 10, 20, 20},
         SIMPLEREGION},
        {"an inverted rectangle validates nothing",
         {{10, 10, 20, 20}},
         {{20, 20, 10, 10}},
         {10, 10, 20, 20},
         SIMPLEREGION},
    };
    // One output region is reused across all rows; GetUpdateRgn overwrites it each time, and it is
    // deleted after the loop.
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    for (const Row& r : rows) {
        // A null rectangle validates the whole window, so leftovers from the previous row cannot
        // leak into this one.
        ValidateRect(win_, nullptr);
        for (const RECT& i : r.invalid)
            InvalidateRect(win_, &i, TRUE);
        for (const RECT& v : r.valid)
            ValidateRect(win_, &v);
        EXPECT_TRUE(same_rect(update_box(), r.box)) << r.what;
        // With a null rectangle GetUpdateRect only says whether anything is left, so it must be
        // nonzero exactly when the row's kind is not NULLREGION.
        EXPECT_EQ(GetUpdateRect(win_, nullptr, FALSE), r.kind != NULLREGION) << r.what;
        EXPECT_EQ(GetUpdateRgn(win_, got, FALSE), r.kind) << r.what;
        // No validated rectangle may still overlap the region that is left; for the hole row, {25,
        // 25, 75, 75} must be gone from the ring.
        for (const RECT& v : r.valid) {
            bool inverted = v.right <= v.left || v.bottom <= v.top; // RectInRegion would turn it round
            EXPECT_TRUE(inverted || !RectInRegion(got, &v)) << r.what << ": a validated part is gone";
        }
    }
    DeleteObject(got);
}

TEST_F(UpdateRegion, PaintDcClipsToTheRegionAndRcPaintIsItsBox) {
    // Everything is green first, so pixels that are never erased stay green and can be told apart
    // from the red the brush puts down.
    paint_green();
    RECT all{0, 0, 100, 100}, hole{25, 25, 75, 75};
    InvalidateRect(win_, &all, TRUE);
    ValidateRect(win_, &hole);
    // One pump gives one WM_PAINT, whose rcPaint is the ring's bounding box, the full {0, 0, 100,
    // 100}, even though the hole is not part of it.
    pump();
    ASSERT_EQ(paint_rects.size(), 1u);
    EXPECT_TRUE(same_rect(paint_rects[0], all));
    EXPECT_EQ(erase_count, 1);
    // The class brush erased the ring only; the validated hole keeps its pixels.
    EXPECT_EQ(at(20 + 5, 20 + 5), RGB(255, 0, 0));
    // Client (80, 50) lies in the ring, right of the hole's edge at 75 and inside the invalidated
    // 100.
    EXPECT_EQ(at(20 + 80, 20 + 50), RGB(255, 0, 0));
    EXPECT_EQ(at(20 + 50, 20 + 50), RGB(0, 255, 0)) << "validated";
    // Client x = 150 lies beyond the invalidated square's right edge at 100, so nothing touched
    // it.
    EXPECT_EQ(at(20 + 150, 20 + 50), RGB(0, 255, 0)) << "never invalid";
    EXPECT_FALSE(GetUpdateRect(win_, nullptr, FALSE));
}

TEST_F(UpdateRegion, ValidatingEverythingCancelsThePaint) {
    // Validating exactly what was invalidated leaves an empty region, so the pump sends neither
    // WM_PAINT nor an erase.
    RECT part{0, 0, 40, 40};
    InvalidateRect(win_, &part, TRUE);
    ValidateRect(win_, &part);
    pump();
    EXPECT_TRUE(paint_rects.empty());
    EXPECT_EQ(erase_count, 0);
}

TEST_F(UpdateRegion, RegionCallsAddCutAndCopy) {
    // Two separate squares: the box spans both, the region does not.
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(50, 50, 60, 60);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    // The OR of two squares that do not touch; the box {0, 0, 60, 60} covers the gap between them,
    // so (30, 30) is inside the box but not the region.
    CombineRgn(both, a, b, RGN_OR);
    InvalidateRgn(win_, both, FALSE);
    EXPECT_TRUE(same_rect(update_box(), RECT{0, 0, 60, 60}));
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(win_, got, FALSE), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(got, both));
    EXPECT_FALSE(PtInRegion(got, 30, 30));

    // Removing a leaves only b, a single rectangle, so the kind drops to SIMPLEREGION.
    ValidateRgn(win_, a);
    EXPECT_EQ(GetUpdateRgn(win_, got, FALSE), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(got, b));

    // A dead handle is refused and changes nothing; 0 validates everything.
    DeleteObject(a);
    // a was deleted just above; the region must still equal b afterwards.
    ValidateRgn(win_, a);
    EXPECT_EQ(GetUpdateRgn(win_, got, FALSE), SIMPLEREGION);
    // Used as the output handle, the deleted region makes GetUpdateRgn answer ERROR.
    EXPECT_EQ(GetUpdateRgn(win_, a, FALSE), ERROR);
    ValidateRgn(win_, 0);
    EXPECT_EQ(GetUpdateRgn(win_, got, FALSE), NULLREGION);
    InvalidateRgn(win_, 0, FALSE);
    EXPECT_TRUE(same_rect(update_box(), RECT{0, 0, 200, 150})) << "0 is the whole client area";

    // Invalidation is cut to the client area.
    ValidateRgn(win_, 0);
    // The region runs from (150, 100) to (400, 400); clipped to the 200 x 150 client area, it
    // leaves {150, 100, 200, 150}.
    HRGN wide = CreateRectRgn(150, 100, 400, 400);
    InvalidateRgn(win_, wide, FALSE);
    EXPECT_TRUE(same_rect(update_box(), RECT{150, 100, 200, 150}));
    // a is not in the list because it was already deleted above.
    for (HRGN r : {b, both, got, wide})
        DeleteObject(r);
}

TEST_F(UpdateRegion, GetUpdateRectErasesWhenAskedOnce) {
    RECT part{0, 0, 30, 30};
    InvalidateRect(win_, &part, TRUE);
    RECT box;
    // With TRUE, the first call sends WM_ERASEBKGND for the invalid part and marks it erased; the
    // second call finds nothing left to erase.
    EXPECT_TRUE(GetUpdateRect(win_, &box, TRUE));
    EXPECT_EQ(erase_count, 1);
    EXPECT_TRUE(GetUpdateRect(win_, &box, TRUE));
    EXPECT_EQ(erase_count, 1) << "already erased";
    // BeginPaint sees the part already erased and sends no second WM_ERASEBKGND, but it still
    // reports the part as rcPaint.
    pump();
    EXPECT_EQ(erase_count, 1) << "BeginPaint does not erase again";
    ASSERT_EQ(paint_rects.size(), 1u);
    EXPECT_TRUE(same_rect(paint_rects[0], part));
}

TEST_F(UpdateRegion, ScrollingMovesTheInvalidPartWithThePixels) {
    RECT part{10, 50, 20, 60};
    InvalidateRect(win_, &part, FALSE);
    // Scrolling down by 40 moves the invalid square from y 50..60 to y 90..100 and invalidates the
    // uncovered strip y 0..40.
    ScrollWindow(win_, 0, 40, nullptr, nullptr);
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(win_, got, FALSE);
    // The moved square, and the uncovered strip at the top.
    EXPECT_TRUE(PtInRegion(got, 15, 95));
    // The old place now shows pixels that came from y 10..20, which were valid, so it is no longer
    // invalid.
    EXPECT_FALSE(PtInRegion(got, 15, 55)) << "the old place was scrolled over";
    EXPECT_TRUE(PtInRegion(got, 100, 5)) << "the strip";
    // Client (100, 60) is below the strip and beside the moved square, so it is in neither part.
    EXPECT_FALSE(PtInRegion(got, 100, 60));
    DeleteObject(got);
}
