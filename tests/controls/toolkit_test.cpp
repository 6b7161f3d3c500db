// The toolkit's controls: picture faces chosen by the id, check boxes and radio buttons that
// behave as the standard ones, and shades that draw chiselled lines and take no input.
#include <algorithm>

#include "controls/common.h"
#include "controls_fixture.h"

namespace {

class ToolkitTest : public ControlsTest {
  protected:
    // How many pixels of the button are mostly `channel` (0 red, 1 green).
    static int count_tinted(HWND h, int channel) {
        pump();
        RECT rc;
        GetClientRect(h, &rc);
        HDC dc = GetDC(h);
        int n = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                if (channel == 0 ? (r > 150 && g < 60 && b < 60) : (g > 100 && r < 60 && b < 60)) ++n;
            }
        ReleaseDC(h, dc);
        return n;
    }
};

TEST_F(ToolkitTest, PictureFacesFollowTheButtonId) {
    HWND ok = make("BorBtn", "OK", BS_DEFPUSHBUTTON, 1, RECT{10, 10, 90, 40});
    HWND cancel = make("BorBtn", "Cancel", BS_PUSHBUTTON, 2, RECT{100, 10, 180, 40});
    HWND plain = make("BorBtn", "Other", BS_PUSHBUTTON, 52, RECT{190, 10, 270, 40});
    EXPECT_GT(count_tinted(ok, 1), 10); // a green check mark
    EXPECT_EQ(count_tinted(ok, 0), 0);
    EXPECT_GT(count_tinted(cancel, 0), 10); // a red cross
    EXPECT_EQ(count_tinted(plain, 0) + count_tinted(plain, 1), 0);
    click(cancel, 5, 5);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].id, 2);
    EXPECT_EQ(notices()[0].code, BN_CLICKED);
    EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), 0x2000 | 0x0010);
}

TEST_F(ToolkitTest, CheckAndRadioBehaveAsTheStandardOnes) {
    HWND check = make("BorCheck", "Confirm", BS_AUTOCHECKBOX, 3, RECT{10, 10, 150, 30});
    click(check, 3, 5);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    // Made with a push style, a toolkit check box is still a check box.
    HWND manual = make("BorCheck", "Manual", 0, 4, RECT{10, 40, 150, 60});
    SendMessage(manual, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(manual, BM_GETCHECK, 0, 0), 1);
    click(manual, 3, 5);
    EXPECT_EQ(SendMessage(manual, BM_GETCHECK, 0, 0), 1); // not automatic
    HWND a = make("BorRadio", "A", BS_AUTORADIOBUTTON | WS_GROUP, 5, RECT{10, 70, 150, 90});
    HWND b = make("BorRadio", "B", BS_AUTORADIOBUTTON, 6, RECT{10, 90, 150, 110});
    click(a, 3, 5);
    click(b, 3, 5);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), 0x2000 | 0x0040);
}

TEST_F(ToolkitTest, ShadesDrawChiselledLinesAndPassClicks) {
    HWND dip = make("BorShade", "", BSS_HDIP, -1, RECT{10, 10, 110, 12});
    HWND bump = make("BorShade", "", BSS_VBUMP, -1, RECT{10, 20, 12, 80});
    HWND frame = make("BorShade", "Options", BSS_GROUP | BSS_CAPTION, -1, RECT{20, 20, 200, 120});
    pump();
    HDC dc = GetDC(dip);
    EXPECT_EQ(GetPixel(dc, 50, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(dc, 50, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    ReleaseDC(dip, dc);
    dc = GetDC(bump);
    EXPECT_EQ(GetPixel(dc, 0, 30), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetPixel(dc, 1, 30), GetSysColor(COLOR_BTNSHADOW));
    ReleaseDC(bump, dc);
    dc = GetDC(frame);
    EXPECT_EQ(GetPixel(dc, 0, 60), GetSysColor(COLOR_BTNSHADOW));      // recessed: dark left edge
    EXPECT_EQ(GetPixel(dc, 179, 60), GetSysColor(COLOR_BTNHIGHLIGHT)); // light right edge
    ReleaseDC(frame, dc);
    POINT p{50, 50};
    ClientToScreen(frame, &p);
    EXPECT_EQ(SendMessage(frame, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
}

// The program's captioned frames give the whole rectangle: the chiselled frame runs round all of
// it and the caption sits inside the top band, left-aligned unless asked otherwise.
TEST_F(ToolkitTest, CaptionedShadeDrawsItsCaptionInsideTheFrame) {
    struct Case {
        const char* what;
        DWORD style;
        RECT rect;
    };
    const Case cases[] = {
        {"header frame one line high", BSS_GROUP | BSS_CAPTION, RECT{10, 10, 130, 34}},
        {"taller frame", BSS_GROUP | BSS_CAPTION, RECT{10, 40, 130, 100}},
        {"right-aligned", BSS_GROUP | BSS_CAPTION | BSS_RTEXT, RECT{140, 10, 260, 34}},
    };
    // Shades draw no background of their own: the dialog's face shows through.
    HDC pdc = GetDC(parent);
    RECT all{0, 0, 400, 300};
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(pdc, &all, face);
    DeleteObject(face);
    ReleaseDC(parent, pdc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND shade = make("BorShade", "Files:", c.style, -1, c.rect);
        pump();
        RECT rc;
        GetClientRect(shade, &rc);
        HDC dc = GetDC(shade);
        // The frame's top and left edges are dark and its bottom and right ones light, all round.
        EXPECT_EQ(GetPixel(dc, rc.right / 2, 0), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(GetPixel(dc, 0, rc.bottom / 2), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(GetPixel(dc, rc.right / 2, rc.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(GetPixel(dc, rc.right - 1, rc.bottom / 2), GetSysColor(COLOR_BTNHIGHLIGHT));
        // Text pixels: all strictly inside the frame, in the top band, on the aligned side.
        int left = rc.right, right = -1, top = rc.bottom, bottom = -1;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                if (GetPixel(dc, x, y) == GetSysColor(COLOR_BTNTEXT)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ReleaseDC(shade, dc);
        ASSERT_GE(right, 0) << "no caption drawn";
        EXPECT_GT(left, 0);
        EXPECT_GT(top, 0);
        EXPECT_LT(right, rc.right - 1);
        EXPECT_LT(bottom, rc.bottom - 1);
        EXPECT_LT(bottom, top + 2 * orv::controls::font_height(0)); // one line, at the top
        if (c.style & BSS_RTEXT)
            EXPECT_GT(left, rc.right / 2);
        else
            EXPECT_LT(left, 8);
        DestroyWindow(shade);
    }
}

} // namespace
