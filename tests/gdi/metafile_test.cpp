// Metafile playback and the recorder's byte layout, on real bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi/metafile_recorder.h"
#include "gdi/state.h"
#include "win16/gdi.h"
#include "win16/gdi_text.h"
#include "win16/kernel.h"
#include "win16/metafile.h"

using namespace orv::gdi;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 32 x 32 true-colour canvas, white.
class Canvas {
  public:
    Canvas() {
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, 32, 32);
        DeleteDC(screen);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, 32, 32};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

HMETAFILE picture_of(MetaRecorder& recorder) {
    std::vector<std::uint8_t> bytes = recorder.finish();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return SetMetaFileBits(block);
}

class Metafile : public ::testing::Test {
  protected:
    void SetUp() override { reset_module(); }
};

} // namespace

TEST_F(Metafile, PlaysObjectsShapesAndMapping) {
    MetaRecorder recorder;
    HBRUSH red = CreateSolidBrush(kRed);
    HPEN blue = CreatePen(PS_SOLID, 1, kBlue);
    recorder.record(meta::SetMapMode, {MM_ANISOTROPIC});
    recorder.record(meta::SetWindowExt, {10, 10});   // y, x
    recorder.record(meta::SetViewportExt, {20, 20}); // each logical unit is two pixels
    ASSERT_TRUE(recorder.select_object(red));
    ASSERT_TRUE(recorder.select_object(blue));
    recorder.record(meta::Rectangle, {6, 6, 1, 1}); // bottom, right, top, left
    HMETAFILE picture = picture_of(recorder);
    ASSERT_NE(picture, 0);

    Canvas canvas;
    // Playing leaves the picture's mapping in the DC, as callers expect (they save and restore).
    int saved = SaveDC(canvas.dc);
    EXPECT_TRUE(PlayMetaFile(canvas.dc, picture));
    EXPECT_EQ(GetMapMode(canvas.dc), MM_ANISOTROPIC);
    RestoreDC(canvas.dc, saved);
    EXPECT_EQ(GetPixel(canvas.dc, 2, 2), kBlue);    // outline at logical (1,1)
    EXPECT_EQ(GetPixel(canvas.dc, 6, 6), kRed);     // inside
    EXPECT_EQ(GetPixel(canvas.dc, 12, 12), kWhite); // right and bottom edges excluded
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), kWhite);
    // The picture's objects are gone again; the canvas keeps its own.
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteMetaFile(picture));
    DeleteObject(red);
    DeleteObject(blue);
}

TEST_F(Metafile, SlotsFollowTheLowestFreeRuleEvenForObjectsThatCannotBeMade) {
    // Slot 0: a region the player does not make; slot 1: a red brush. Selecting slot 1 must pick
    // the red brush, not whatever comes first.
    MetaRecorder recorder;
    recorder.record(meta::CreateRegion, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    recorder.record(meta::CreateBrushIndirect, {BS_SOLID, 0x00FF, 0x0000, 0}); // red
    recorder.record(meta::SelectObject, {1});
    recorder.record(meta::PatBlt, {0x0021, 0x00F0, 4, 4, 0, 0}); // PATCOPY over 4 x 4
    recorder.record(meta::DeleteObject, {1});
    recorder.record(meta::CreateBrushIndirect, {BS_SOLID, 0x0000, 0x00FF, 0}); // blue, into slot 1
    recorder.record(meta::SelectObject, {1});
    recorder.record(meta::PatBlt, {0x0021, 0x00F0, 4, 4, 8, 8});
    HMETAFILE picture = picture_of(recorder);

    Canvas canvas;
    EXPECT_TRUE(PlayMetaFile(canvas.dc, picture));
    EXPECT_EQ(GetPixel(canvas.dc, 1, 1), kRed);
    EXPECT_EQ(GetPixel(canvas.dc, 9, 9), kBlue);
    DeleteMetaFile(picture);
}

TEST_F(Metafile, BlitRecordsCarryTheSourcePixels) {
    Canvas source;
    RECT square{0, 0, 4, 4};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(source.dc, &square, red);
    DeleteObject(red);

    HDC recording = CreateMetaFile(nullptr);
    ASSERT_NE(recording, 0);
    ASSERT_TRUE(meta_record_blit(recording, 10, 10, 8, 8, source.dc, 0, 0, 4, 4, SRCCOPY));
    HMETAFILE picture = CloseMetaFile(recording);
    ASSERT_NE(picture, 0);
    EXPECT_EQ(dc_from_handle(recording), nullptr);

    Canvas target;
    EXPECT_TRUE(PlayMetaFile(target.dc, picture));
    EXPECT_EQ(GetPixel(target.dc, 10, 10), kRed);
    EXPECT_EQ(GetPixel(target.dc, 17, 17), kRed); // stretched twice
    EXPECT_EQ(GetPixel(target.dc, 18, 18), kWhite);
    DeleteMetaFile(picture);
}

TEST_F(Metafile, DamagedBytesStopSafely) {
    MetaRecorder recorder;
    recorder.record(meta::Rectangle, {4, 4, 0, 0});
    std::vector<std::uint8_t> bytes = recorder.finish();

    struct Case {
        const char* what;
        std::size_t keep;     // bytes kept from the picture
        std::size_t patch_at; // where to write `patch` (0 = nowhere)
        std::uint16_t patch;
        bool accepted; // SetMetaFileBits takes it
        bool played;   // PlayMetaFile answers TRUE
    } cases[] = {
        {"whole", bytes.size(), 0, 0, true, true},
        {"no end record", bytes.size() - 6, 0, 0, true, true},
        {"cut inside a record", 18 + 8, 0, 0, true, false},
        {"record size past the end", bytes.size(), 18, 0x7FFF, true, false},
        {"record size below three", bytes.size(), 18, 1, true, false},
        {"not a metafile", bytes.size(), 2, 4, false, false},
        {"header only, cut", 10, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> damaged(bytes.begin(), bytes.begin() + c.keep);
        if (c.patch_at) {
            damaged[c.patch_at] = static_cast<std::uint8_t>(c.patch);
            damaged[c.patch_at + 1] = static_cast<std::uint8_t>(c.patch >> 8);
        }
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(damaged.size()));
        std::memcpy(GlobalLock(block), damaged.data(), damaged.size());
        GlobalUnlock(block);
        HMETAFILE picture = SetMetaFileBits(block);
        EXPECT_EQ(picture != 0, c.accepted) << c.what;
        Canvas canvas;
        EXPECT_EQ(PlayMetaFile(canvas.dc, block) == TRUE, c.played) << c.what;
        GlobalFree(block);
    }
}

TEST_F(Metafile, TheHandleIsTheBlockOfBytes) {
    MetaRecorder recorder;
    recorder.record(meta::LineTo, {3, 3});
    HMETAFILE picture = picture_of(recorder);
    HGLOBAL bits = GetMetaFileBits(picture);
    EXPECT_EQ(bits, picture);
    // 18 header bytes, a 10-byte LineTo record and the 6-byte end record.
    EXPECT_EQ(GlobalSize(bits), 34u);
    HMETAFILE copy = CopyMetaFile(picture, nullptr);
    ASSERT_NE(copy, 0);
    EXPECT_NE(copy, picture);
    EXPECT_EQ(GlobalSize(copy), 34u);
    EXPECT_EQ(CreateMetaFile("C:\\PICTURE.WMF"), 0); // only memory pictures
    DeleteMetaFile(copy);
    DeleteMetaFile(picture);
}
