// Drawing calls on a recording DC leave records that play back to the same pixels as drawing
// directly.
#include "gdi_fixture.h"

#include "win16/metafile.h"

using RecordTest = GdiTest;

namespace {

// The same sequence of calls, for a real DC or a recording one.
void draw_scene(HDC dc, HDC source) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 10, 10);
    SetViewportExt(dc, 20, 20);
    SetWindowOrg(dc, 1, 1);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ old_brush = SelectObject(dc, brush);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    Rectangle(dc, 1, 1, 6, 6);
    Ellipse(dc, 6, 1, 11, 6);
    SetROP2(dc, R2_XORPEN);
    MoveTo(dc, 1, 8);
    LineTo(dc, 11, 8);
    SetROP2(dc, R2_COPYPEN);
    const POINT tri[] = {{1, 10}, {5, 10}, {1, 14}};
    Polygon(dc, tri, 3);
    SetPixel(dc, 12, 12, RGB(0, 255, 0));
    SelectObject(dc, old_pen);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrg(dc, 0, 0);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    RECT box{20, 0, 26, 4};
    FillRect(dc, &box, green);
    RECT frame{20, 5, 26, 10};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT flip{22, 2, 24, 7};
    InvertRect(dc, &flip);
    DeleteObject(green);
    PatBlt(dc, 20, 11, 4, 4, PATCOPY); // the DC's own brush again after the FillRect
    BitBlt(dc, 28, 28, 3, 3, source, 0, 0, SRCCOPY);
    PatBlt(dc, 32, 0, 2, 2, DSTINVERT);
    SelectObject(dc, old_brush);
    DeleteObject(brush);
    DeleteObject(pen);
}

} // namespace

TEST_F(RecordTest, RecordedCallsPlayBackToTheSamePixels) {
    HDC source = memory_dc(3, 3);
    SetPixel(source, 1, 1, RGB(255, 0, 255));
    HDC direct = memory_dc(36, 36);
    draw_scene(direct, source);

    HDC recording = CreateMetaFile(nullptr);
    ASSERT_NE(recording, 0);
    draw_scene(recording, source);
    HMETAFILE meta = CloseMetaFile(recording);
    ASSERT_NE(meta, 0);
    HDC played = memory_dc(36, 36);
    ASSERT_TRUE(PlayMetaFile(played, meta));
    EXPECT_EQ(picture(played), picture(direct));
    EXPECT_NE(GetPixel(direct, 4, 4), RGB(255, 255, 255)); // the scene drew something
    DeleteMetaFile(meta);
}
