#include "gdi_fixture.h"

using Pic = std::vector<std::string>;
using MappingTest = GdiTest;

namespace {
POINT to_device(HDC dc, int x, int y) {
    POINT p{x, y};
    LPtoDP(dc, &p, 1);
    return p;
}
} // namespace

TEST_F(MappingTest, FixedModesUseTheDisplaysInchWithYUpwards) {
    struct Row {
        int mode;
        POINT logical;
        POINT device;
    };
    // 96 pixels an inch: 254 tenths of a millimetre, 100 hundredths of an inch, 1440 twips.
    const Row rows[] = {
        {MM_TEXT, {7, 9}, {7, 9}},
        {MM_LOMETRIC, {254, 508}, {96, -192}},
        {MM_HIMETRIC, {2540, -1270}, {96, 48}},
        {MM_LOENGLISH, {100, 50}, {96, -48}},
        {MM_HIENGLISH, {500, 0}, {48, 0}},
        {MM_TWIPS, {1440, 15}, {96, -1}},
    };
    HDC dc = CreateCompatibleDC(0);
    for (const Row& row : rows) {
        SetMapMode(dc, row.mode);
        POINT d = to_device(dc, row.logical.x, row.logical.y);
        EXPECT_EQ(d.x, row.device.x) << "mode " << row.mode;
        EXPECT_EQ(d.y, row.device.y) << "mode " << row.mode;
        // Extents cannot be changed in a fixed mode.
        DWORD before = GetWindowExt(dc);
        SetWindowExt(dc, 3, 3);
        EXPECT_EQ(GetWindowExt(dc), before);
    }
}

TEST_F(MappingTest, AnisotropicScalesEachAxisAndIsotropicKeepsTheAspect) {
    HDC dc = CreateCompatibleDC(0);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 100, 100);
    SetViewportExt(dc, 200, 50);
    SetWindowOrg(dc, 10, 10);
    SetViewportOrg(dc, 5, 5);
    POINT d = to_device(dc, 60, 30);
    EXPECT_EQ(d.x, 105); // (60-10) * 2 + 5
    EXPECT_EQ(d.y, 15);  // (30-10) / 2 + 5
    POINT back = d;
    DPtoLP(dc, &back, 1);
    EXPECT_EQ(back.x, 60);
    EXPECT_EQ(back.y, 30);

    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExt(dc, 1000, 500);
    SetViewportExt(dc, 300, 300); // y would scale more, so its extent shrinks to 150
    EXPECT_EQ(GetViewportExt(dc), MAKELONG(300, 150));
    SetViewportExt(dc, 100, -400); // x scales less now; y keeps its sign
    EXPECT_EQ(GetViewportExt(dc), MAKELONG(100, static_cast<WORD>(-50)));
    EXPECT_EQ(SetWindowExt(dc, 0, 5), 0u); // zero extents are refused
}

TEST_F(MappingTest, DrawingFollowsTheMapping) {
    HDC dc = memory_dc(8, 4);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 2, 2);
    SetViewportExt(dc, 4, 2);
    SetViewportOrg(dc, 0, 4);
    SetWindowExt(dc, 2, -2); // y upwards: logical (0,0) is the bottom-left corner
    RECT r{0, 0, 1, 2};      // logical 1 x 2 -> device 2 x 2 at the bottom left
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(picture(dc), (Pic{"........", "........", "##......", "##......"}));
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.bottom, 4);
}
