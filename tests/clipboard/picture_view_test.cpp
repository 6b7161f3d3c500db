// The picture window of the history dialog, checked on the screen's pixels: bitmaps squeezed to
// the window on each axis or drawn at their own size, and metafile pictures at their mapping
// mode and extents (a 2:1 aspect kept in a tall window).
#include "history_fixture.h"

namespace history_test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The part of a window's client area in one colour: its bounding box, empty when none.
RECT ColourBox(HWND window, COLORREF colour) {
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    RECT box{client.right, client.bottom, 0, 0};
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (GetPixel(dc, x, y) == colour) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    ReleaseDC(window, dc);
    if (box.right <= box.left) return RECT{0, 0, 0, 0};
    return box;
}

class PictureView : public HistoryTest {
  protected:
    // Opens the history on a clipboard holding only the picture `make` gives, and shows it.
    HWND ShowPicture(UINT format, std::function<HANDLE()> make) {
        SetClipboard({{format, std::move(make)}});
        OpenHistory();
        HWND picture = Picture();
        EXPECT_NE(picture, 0);
        return picture;
    }
    // The picture window's outer size, as its drawing measures it (the bottom 4 pixels kept free).
    static SIZE DrawingArea(HWND picture) {
        RECT r;
        GetWindowRect(picture, &r);
        return SIZE{r.right - r.left, r.bottom - r.top - 4};
    }
    void Resize(HWND picture, int width, int height) {
        RECT r;
        GetWindowRect(picture, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(Dialog(), &corner);
        MoveWindow(picture, corner.x, corner.y, width, height, TRUE);
        a.idle();
    }
};

TEST_F(PictureView, BitmapsAreSqueezedToTheWindowOnEachAxisAndSmallOnesKeepTheirSize) {
    // The edit box the picture window covers is 276 x 60 dialog units; its pixel size is read
    // first so that the cases can be twice as wide or tall as the window.
    SetClipboard({{CF_TEXT, [] { return SharedText("first"); }}});
    OpenHistory();
    RECT edit;
    GetWindowRect(GetDlgItem(Dialog(), IDC_CLIPHIST_TEXT), &edit);
    ASSERT_EQ(a.answer("Cancel"), "");
    const int width = edit.right - edit.left - 6 * GetSystemMetrics(SM_CXBORDER);
    const int height = edit.bottom - edit.top - 1 - 4;
    ASSERT_GT(height, 40);

    struct Case {
        const char* name;
        int bitmapWidth, bitmapHeight;
        int drawnWidth, drawnHeight; // on the screen
    } cases[] = {
        {"smaller", 40, 20, 40, 20},
        {"twice as wide", 2 * width, 20, width, 20},
        {"twice as tall", 40, 2 * height, 40, height},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND picture = ShowPicture(CF_BITMAP, [&c] { return HalvesBitmap(c.bitmapWidth, c.bitmapHeight); });
        ASSERT_NE(picture, 0);
        ASSERT_EQ(DrawingArea(picture).cx, width);
        RECT client;
        GetClientRect(picture, &client);
        // Drawn from (1, 1): the left half red, the right half blue; what reaches past the
        // client area is clipped.
        const RECT red = ColourBox(picture, kRed);
        const RECT blue = ColourBox(picture, kBlue);
        EXPECT_EQ(red.left, 1);
        EXPECT_EQ(red.top, 1);
        EXPECT_NEAR(red.right - red.left, c.drawnWidth / 2, 1);
        EXPECT_EQ(red.bottom, std::min<LONG>(1 + c.drawnHeight, client.bottom));
        EXPECT_NEAR(blue.left, 1 + c.drawnWidth / 2, 1);
        EXPECT_EQ(blue.right, std::min<LONG>(1 + c.drawnWidth, client.right));
        EXPECT_EQ(blue.bottom, red.bottom);
        ASSERT_EQ(a.answer("Cancel"), "");
    }
}

TEST_F(PictureView, AMetafilePictureIsPlayedAtItsMappingModeAndExtents) {
    // The picture's metafile fills its window (0,0)-(400,200) with black. The extents are worked
    // out in whole millimetres and scale steps, as pictures of the time were, which costs up to
    // a tenth of the size in small windows; the aspect holds.
    enum class Fit { Width, Height, Whole };
    struct Case {
        const char* name;
        int xExt, yExt;
        int windowWidth, windowHeight; // the picture window's outer size; 0: as made
        Fit fit;
    } cases[] = {
        {"aspect 2:1 in a window twice as tall as wide", -400, -200, 100, 200, Fit::Width},
        {"aspect 2:1 in a wide window", -400, -200, 0, 0, Fit::Height},
        {"no extents fill the window", 0, 0, 0, 0, Fit::Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND picture =
            ShowPicture(CF_METAFILEPICT, [&c] { return BlackPicture(MM_ANISOTROPIC, c.xExt, c.yExt); });
        ASSERT_NE(picture, 0);
        if (c.windowWidth) Resize(picture, c.windowWidth, c.windowHeight);
        const SIZE area = DrawingArea(picture);
        RECT client;
        GetClientRect(picture, &client);
        const RECT black = ColourBox(picture, kBlack);
        SCOPED_TRACE(testing::Message() << "area " << area.cx << "x" << area.cy << ", black " << black.left
                                        << "," << black.top << "-" << black.right << "," << black.bottom);
        EXPECT_EQ(black.left, 0);
        EXPECT_EQ(black.top, 0);
        switch (c.fit) {
            case Fit::Width:
                EXPECT_LE(black.right, area.cx);
                EXPECT_GE(black.right, area.cx * 85 / 100);
                EXPECT_NEAR(black.bottom, black.right / 2, 2);
                break;
            case Fit::Height:
                EXPECT_LE(black.bottom, area.cy);
                EXPECT_GE(black.bottom, area.cy * 85 / 100);
                EXPECT_NEAR(black.right, black.bottom * 2, 2);
                break;
            case Fit::Whole:
                // All of the drawing area that the client area shows (less a pixel of rounding).
                EXPECT_NEAR(black.right, std::min<LONG>(area.cx, client.right), 1);
                EXPECT_NEAR(black.bottom, std::min<LONG>(area.cy, client.bottom), 1);
                break;
        }
        ASSERT_EQ(a.answer("Cancel"), "");
    }
}

TEST_F(PictureView, PositiveExtentsGiveThePicturesOwnSizeAndOtherModesOnlyTheirMapping) {
    // 30 by 15 millimetres.
    HWND picture = ShowPicture(CF_METAFILEPICT, [] { return BlackPicture(MM_ANISOTROPIC, 3000, 1500); });
    ASSERT_NE(picture, 0);
    HDC dc = GetDC(picture);
    const double perMillimetreX =
        static_cast<double>(GetDeviceCaps(dc, HORZRES)) / GetDeviceCaps(dc, HORZSIZE);
    const double perMillimetreY =
        static_cast<double>(GetDeviceCaps(dc, VERTRES)) / GetDeviceCaps(dc, VERTSIZE);
    ReleaseDC(picture, dc);
    RECT black = ColourBox(picture, kBlack);
    EXPECT_NEAR(black.right, 30 * perMillimetreX, 2);
    EXPECT_NEAR(black.bottom, 15 * perMillimetreY, 2);
    ASSERT_EQ(a.answer("Cancel"), "");

    // In MM_TEXT the recorded window extent means nothing: the rectangle is 400 x 200 pixels
    // (401 x 201 less the missing pen).
    picture = ShowPicture(CF_METAFILEPICT, [] { return BlackPicture(MM_TEXT, 0, 0); });
    ASSERT_NE(picture, 0);
    RECT client;
    GetClientRect(picture, &client);
    black = ColourBox(picture, kBlack);
    EXPECT_EQ(black.right, std::min<LONG>(400, client.right));
    EXPECT_EQ(black.bottom, std::min<LONG>(200, client.bottom));
    ASSERT_EQ(a.answer("Cancel"), "");
}

TEST_F(PictureView, WithoutMemoryForItsCopyAPictureIsNotDrawn) {
    for (UINT format : {CF_BITMAP, CF_METAFILEPICT}) {
        SCOPED_TRACE(format);
        HWND picture = ShowPicture(format, [format] {
            return format == CF_BITMAP ? static_cast<HANDLE>(HalvesBitmap(60, 30))
                                       : BlackPicture(MM_ANISOTROPIC, 0, 0);
        });
        ASSERT_NE(picture, 0);
        const COLORREF shown = format == CF_BITMAP ? kRed : kBlack;
        ASSERT_NE(ColourBox(picture, shown).right, 0);
        // The bitmap's bits (5,400 bytes) or the metafile cannot be copied for the next paint.
        orv::core::fail_allocations_above(40);
        InvalidateRect(picture, nullptr, TRUE);
        a.idle();
        orv::core::clear_allocation_failures();
        EXPECT_EQ(ColourBox(picture, shown).right, 0);
        EXPECT_TRUE(IsWindow(picture));
        ASSERT_EQ(a.answer("Cancel"), "");
    }
}

TEST(PictureExtent, WholeMillimetresAndTheDivisionsInTheirOrder) {
    // A device of 4 pixels a millimetre, 800 x 600 pixels.
    const PictureDevice device{800, 600, 200, 150};
    struct Case {
        int xExt, yExt, width, height;
        POINT extent;
    } cases[] = {
        {0, 0, 100, 200, {100, 200}},      // fill the window
        {3000, 1500, 100, 200, {120, 60}}, // 30 x 15 mm at 4 pixels a millimetre
        // Aspect 2:1 in 100 x 200: the scale step is 200 * 100 * 100 / 800 / 400 = 6 (not 6.25),
        // which the extent then multiplies: 96 x 48, not 100 x 50.
        {-400, -200, 100, 200, {96, 48}},
        // In a wide window the height decides: 150 * 50 * 100 / 600 / 200 = 6.
        {-400, -200, 400, 50, {96, 48}},
        {-400, 0, 100, 200, {100, 200}}, // no height to keep an aspect with: fill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xExt << "," << c.yExt << " in " << c.width << "x" << c.height);
        const POINT extent = PictureViewportExtent(c.xExt, c.yExt, c.width, c.height, device);
        EXPECT_EQ(extent.x, c.extent.x);
        EXPECT_EQ(extent.y, c.extent.y);
    }
}

TEST_F(PictureView, BeforeItHasAnEntryThePictureWindowPaintsOnlyItsBackground) {
    HWND window = 0;
    InHost([&window](HWND h) {
        window = CreateWindow("drawbit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 60, 40, h, 0,
                              frameState().appInstance, nullptr);
    });
    ASSERT_NE(window, 0);
    a.idle();
    EXPECT_EQ(ColourBox(window, RGB(192, 192, 192)).right, 58); // all of the client area
    EXPECT_EQ(ColourBox(window, kBlack).right, 0);
}

} // namespace
} // namespace history_test
