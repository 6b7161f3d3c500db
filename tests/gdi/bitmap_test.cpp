/*
 * Tests bitmaps and the other GDI objects on the GdiTest fixture through the Windows-style API.
 * The tests check the raw bit layout and the fourteen-byte BITMAP record, the format of compatible
 * bitmaps, and the rule that a bitmap sits in only one DC. They also cover pens, brushes and stock
 * objects, and SaveDC and RestoreDC levels. Further tests cover PNG files, how the display depth
 * sets caps and nearest colours, and that Bitmap storage clears on resize and is not shared
 * between copies.
 */
#include "gdi_fixture.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

using Pic = std::vector<std::string>;
using BitmapTest = GdiTest;

// The device-dependent layout of each depth: rows padded to even byte counts.
TEST_F(BitmapTest, BitsRoundTripInTheDocumentedLayout) {
    struct Row {
        int bpp;
        int width;
        int bytes_per_line;
        std::vector<std::uint8_t> first_row; // bytes of the row as SetBitmapBits takes them
        std::vector<COLORREF> first_pixels;  // what they mean
    };
    // The row width in bits is rounded up to an even number of bytes. For 1 bpp, 9 pixels take 9
    // bits, which is 2 bytes. For 8 bpp, 3 pixels take 3 bytes, padded to 4. For 24 bpp, 9 bytes
    // are padded to 10. For 4 and 8 bpp, indices 9, 12 and 15 read as red, blue and white. The 24
    // and 32 bpp bytes are stored blue, green, red, so bytes 03 02 01 give RGB(1, 2, 3).
    const Row rows[] = {
        {1, 9, 2, {0b10100000, 0b10000000}, {RGB(255, 255, 255), 0, RGB(255, 255, 255)}},
        {4, 3, 2, {0x9C, 0xF0}, {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)}},
        {8, 3, 4, {9, 12, 15, 0}, {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255)}},
        {24,
         3,
         10,
         {0x03, 0x02, 0x01, 0xFF, 0, 0, 0, 0, 0xFF, 0},
         {RGB(1, 2, 3), RGB(0, 0, 255), RGB(255, 0, 0)}},
        {32, 2, 8, {0x03, 0x02, 0x01, 0, 0xFF, 0, 0, 0}, {RGB(1, 2, 3), RGB(0, 0, 255)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bpp);
        const int height = 3;
        // Every byte after the first row gets a nonzero filler (i * 37 + 5), padding bytes
        // included. This lets the read-back show which bits the bitmap keeps.
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(row.bytes_per_line * height));
        for (std::size_t i = 0; i < bits.size(); ++i)
            bits[i] = static_cast<std::uint8_t>(i * 37 + 5);
        std::copy(row.first_row.begin(), row.first_row.end(), bits.begin());
        HBITMAP bm = CreateBitmap(row.width, height, 1, static_cast<UINT>(row.bpp), bits.data());
        ASSERT_NE(bm, 0);
        BITMAP info;
        // The returned count is fixed at 14 bytes, the size of the packed record, and does not
        // grow with the buffer passed in.
        ASSERT_EQ(GetObject(bm, sizeof info, &info), 14);
        EXPECT_EQ(info.bmWidthBytes, row.bytes_per_line);
        EXPECT_EQ(info.bmWidth, row.width);
        EXPECT_EQ(info.bmHeight, height);
        EXPECT_EQ(info.bmPlanes, 1);
        EXPECT_EQ(info.bmBitsPixel, row.bpp);
        EXPECT_EQ(info.bmType, 0);
        const DWORD bits_field = info.bmBits; // a packed field: copy before binding a reference
        EXPECT_EQ(bits_field, 0u);
        // Reading pixels through the internal bitmap checks what the bytes mean, not only that the
        // same bytes come back.
        const orv::gdi::Bitmap& b = orv::gdi::bitmap_from_handle(bm)->bitmap;
        for (std::size_t x = 0; x < row.first_pixels.size(); ++x)
            EXPECT_EQ(b.pixel(static_cast<int>(x), 0), row.first_pixels[x]) << "pixel " << x;
        // The buffer is four bytes longer than the bitmap and filled with 0xEE. The return value
        // must still be the bitmap's own byte count.
        std::vector<std::uint8_t> back(bits.size() + 4, 0xEE);
        EXPECT_EQ(GetBitmapBits(bm, static_cast<LONG>(back.size()), back.data()),
                  static_cast<LONG>(bits.size()));
        // The first row was written with zero padding, so it comes back byte for byte; the
        // other rows lose only the bits past the right edge, which read as 0.
        EXPECT_TRUE(std::equal(row.first_row.begin(), row.first_row.end(), back.begin()));
        // The bytes read back are already trimmed past the right edge, so building a bitmap from
        // them and reading again must give identical bytes.
        HBITMAP again = CreateBitmap(row.width, height, 1, static_cast<UINT>(row.bpp), back.data());
        std::vector<std::uint8_t> twice(bits.size());
        GetBitmapBits(again, static_cast<LONG>(twice.size()), twice.data());
        EXPECT_TRUE(std::equal(twice.begin(), twice.end(), back.begin()));
        EXPECT_EQ(back[bits.size()], 0xEE); // nothing written past the size
        // A short count copies only that many bytes.
        std::vector<std::uint8_t> part(3, 0xEE);
        EXPECT_EQ(GetBitmapBits(bm, 2, part.data()), 2);
        EXPECT_EQ(part[2], 0xEE);
    }
}

// For a 300 x 20 bitmap at 8 bpp, 300 is 0x012C, stored little endian as 44, 1. The row of 300
// bytes is already even, so bmWidthBytes is also 44, 1. Then come height 20, 1 plane, 8 bits and a
// zero bits field. Byte 14 keeps its 0xAB filler even though the buffer has 16 bytes.
TEST_F(BitmapTest, GetObjectKeepsTheRawFourteenByteLayout) {
    HBITMAP bm = CreateBitmap(300, 20, 1, 8, nullptr);
    std::uint8_t raw[16];
    std::memset(raw, 0xAB, sizeof raw);
    ASSERT_EQ(GetObject(bm, sizeof raw, raw), 14);
    const std::uint8_t expected[14] = {0, 0, 44, 1, 20, 0, 44, 1, 1, 8, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(raw, expected, 14), 0);
    EXPECT_EQ(raw[14], 0xAB);
    EXPECT_EQ(GetObject(bm, 6, raw), 6); // a short buffer gets the first bytes
}

// A bitmap compatible with the display takes the display's depth. One compatible with a fresh
// memory DC is 1 bpp, so 256 pixels make a row of 32 bytes. One compatible with a DC holding a 4
// bpp bitmap is 4 bpp. A negative width and a depth of 16 both give 0.
TEST_F(BitmapTest, CompatibleBitmapsTakeTheFormatOfTheirDc) {
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC fresh = CreateCompatibleDC(display);
    BITMAP a, b;
    GetObject(CreateCompatibleBitmap(display, 256, 256), sizeof a, &a);
    GetObject(CreateCompatibleBitmap(fresh, 256, 256), sizeof b, &b);
    EXPECT_EQ(a.bmBitsPixel, GetDeviceCaps(display, BITSPIXEL));
    EXPECT_EQ(b.bmBitsPixel, 1); // a fresh memory DC holds a monochrome bitmap
    EXPECT_EQ(b.bmWidthBytes, 32);
    HDC indexed = CreateCompatibleDC(0);
    SelectObject(indexed, CreateBitmap(2, 2, 1, 4, nullptr));
    GetObject(CreateCompatibleBitmap(indexed, 3, 3), sizeof a, &a);
    EXPECT_EQ(a.bmBitsPixel, 4);
    EXPECT_EQ(CreateBitmap(-1, 2, 1, 1, nullptr), 0);
    EXPECT_EQ(CreateBitmap(2, 2, 1, 16, nullptr), 0);
}

// Selecting a bitmap that another DC holds gives 0, and deleting it fails until it is selected
// out. The handle swapped back in is the stock default bitmap. After deletion, GetObject on the
// handle answers 0. The display DC refuses a bitmap selection.
TEST_F(BitmapTest, ABitmapLivesInOneDcAtATime) {
    HDC first = CreateCompatibleDC(0);
    HDC second = CreateCompatibleDC(0);
    HBITMAP bm = CreateBitmap(4, 4, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(first, bm);
    EXPECT_EQ(old, orv::gdi::default_bitmap());
    EXPECT_EQ(SelectObject(second, bm), 0);
    EXPECT_FALSE(DeleteObject(bm)); // still selected
    EXPECT_EQ(SelectObject(first, old), bm);
    EXPECT_EQ(SelectObject(second, bm), old); // the stock bitmap may sit in several DCs
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_EQ(GetObject(bm, 0, nullptr), 0);
    // Bitmaps go into memory DCs only.
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(SelectObject(display, CreateBitmap(1, 1, 1, 1, nullptr)), 0);
}

// GetObject fills LOGPEN and LOGBRUSH with the values the objects were created with, and hatch
// style 9 is refused with 0. A fresh memory DC starts with BLACK_PEN, which the first SelectObject
// returns. A deleted pen fails a second delete and cannot be selected.
TEST_F(BitmapTest, ObjectsAndStockObjects) {
    HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
    LOGPEN lp;
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DASH);
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(4, 5, 6));
    LOGBRUSH lb;
    GetObject(hatch, sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, HS_DIAGCROSS);
    EXPECT_EQ(CreateHatchBrush(9, 0), 0);

    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen)); // selected
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)); // stale
    EXPECT_EQ(SelectObject(dc, pen), 0);

    // Stock objects answer the same handle every time and survive DeleteObject.
    HGDIOBJ light = GetStockObject(LTGRAY_BRUSH);
    // DeleteObject answers TRUE on a stock brush, yet the same handle still works and keeps its
    // light grey colour.
    EXPECT_TRUE(DeleteObject(light));
    EXPECT_EQ(GetStockObject(LTGRAY_BRUSH), light);
    GetObject(light, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
    EXPECT_NE(GetStockObject(SYSTEM_FIXED_FONT), 0);
    EXPECT_EQ(GetStockObject(99), 0);
    EXPECT_EQ(SelectObject(0, light), 0);
}

// Each SaveDC returns the new level number: 1, 2 and then 3.
TEST_F(BitmapTest, SaveAndRestoreBringBackAttributesAndObjects) {
    HDC dc = memory_dc(2, 2);
    HBITMAP first = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    EXPECT_EQ(SaveDC(dc), 1);
    SetTextColor(dc, RGB(1, 1, 1));
    SetMapMode(dc, MM_LOMETRIC);
    SelectObject(dc, GetStockObject(NULL_PEN));
    IntersectClipRect(dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(2, 2, 2));
    HBITMAP second = CreateBitmap(3, 3, 1, 32, nullptr);
    SelectObject(dc, second);
    EXPECT_EQ(SaveDC(dc), 3);
    // Restoring -1 pops only level 3, the most recent save.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
    // Back at level 1, the text colour, mapping mode, pen, bitmap and clip all return to what they
    // were before the first save.
    EXPECT_TRUE(RestoreDC(dc, 1)); // drops level 2 as well
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), first);
    // SetPixel returns the colour it wrote, so getting red back at (1, 1) shows the 1 x 1 clip is
    // gone.
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(255, 0, 0)), RGB(255, 0, 0)); // the clip went too
    // Level 1 itself was consumed by the restore, so asking for it again fails.
    EXPECT_FALSE(RestoreDC(dc, 1));
    EXPECT_TRUE(DeleteObject(second)); // no longer selected
}

// The channel values stay in range: at most 200 for red and green, and (4 * 2 * 17) & 0xFF = 136
// for blue. The process id in the file name keeps parallel test processes from sharing a file.
TEST_F(BitmapTest, PngRoundTripsExactly) {
    orv::gdi::Bitmap b(5, 3, 32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            b.set_pixel(x, y, RGB(x * 50, y * 100, (x * y * 17) & 0xFF));
    auto path =
        std::filesystem::temp_directory_path() / ("orv_gdi_png_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(orv::gdi::write_png(b, path));
    auto back = orv::gdi::read_png(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back->pixel(x, y), b.pixel(x, y));
    // The file has been removed, so reading it fails. Writing into a directory that does not exist
    // fails as well.
    EXPECT_FALSE(orv::gdi::read_png(path).has_value());
    EXPECT_FALSE(orv::gdi::write_png(b, "/nonexistent-dir/x.png"));
}

// The display depth decides what a program learns about the display and the compatible format;
// 8 bits make a 256 x 256 picture exactly 65,536 bytes, 32 bits make it four times that.
TEST_F(BitmapTest, DisplayDepthSetsCapsCompatibleFormatAndNearestColours) {
    struct Row {
        int depth;
        int num_colours;
        LONG bytes_256;               // GetBitmapBits size of a 256 x 256 compatible bitmap
        COLORREF nearest_to_dark_red; // GetNearestColor(RGB(150, 20, 10))
    };
    // The expected sizes follow from the row widths. A 256-pixel row is 1024 bytes at 32 bits, 256
    // at 8, 128 at 4 and 32 at 1. Times 256 rows, that gives 262144, 65536, 32768 and 8192 bytes.
    // Only 32 bits returns the exact dark red. At 1 bit, light grey becomes white, and at every
    // other depth it stays grey.
    const Row rows[] = {
        {32, -1, 262144, RGB(150, 20, 10)},
        {8, 256, 65536, RGB(153, 0, 0)},
        {4, 16, 32768, RGB(128, 0, 0)},
        {1, 2, 8192, RGB(0, 0, 0)},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(orv::gdi::set_display_depth(row.depth));
        HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        EXPECT_EQ(GetDeviceCaps(display, BITSPIXEL), row.depth);
        EXPECT_EQ(GetDeviceCaps(display, NUMCOLORS), row.num_colours);
        HBITMAP bm = CreateCompatibleBitmap(display, 256, 256);
        BITMAP info;
        GetObject(bm, sizeof info, &info);
        EXPECT_EQ(static_cast<LONG>(info.bmWidthBytes) * info.bmHeight * info.bmPlanes, row.bytes_256);
        // The buffer of 300000 bytes exceeds the largest size, 262144, so the return value is the
        // bitmap's size and not the buffer's.
        std::vector<std::uint8_t> bits(300000);
        EXPECT_EQ(GetBitmapBits(bm, static_cast<LONG>(bits.size()), bits.data()), row.bytes_256);
        EXPECT_EQ(GetNearestColor(display, RGB(150, 20, 10)), row.nearest_to_dark_red) << row.depth;
        EXPECT_EQ(GetNearestColor(display, RGB(192, 192, 192)),
                  row.depth == 1 ? RGB(255, 255, 255) : RGB(192, 192, 192));
        DeleteDC(display);
    }
    // A depth of 16 is refused; only 1, 4, 8 and 32 are accepted above.
    EXPECT_FALSE(orv::gdi::set_display_depth(16));
}

// Pixel memory is reused across sizes (a screen-sized block is mapped from the kernel, small ones
// come from the heap); whatever was drawn before, a resized bitmap is all value 0, and a copy
// owns pixels of its own.
TEST(BitmapMemory, EveryResizeClearsAndCopiesAreIndependent) {
    // The list of sizes repeats 800 x 600, shrinks, grows, and passes through 0 x 0. The bitmap is
    // filled with 0x123456 before each resize, so any reused memory that is not cleared would show
    // up as nonzero values.
    orv::gdi::Bitmap b(4, 4, 32);
    const std::pair<int, int> sizes[] = {{800, 600},  {800, 600}, {640, 480}, {16, 16},
                                         {1024, 768}, {0, 0},     {800, 600}, {3, 1}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        b.fill(0x123456);
        b.resize(w, h);
        ASSERT_EQ(b.width(), w);
        ASSERT_EQ(b.height(), h);
        std::size_t nonzero = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                nonzero += b.value_at(x, y) != 0;
        EXPECT_EQ(nonzero, 0u);
    }
    // One large and one small size are used so that copy, move and copy-assignment are each
    // checked on both sizes. A write to the copy must leave the original's (0, 0) at 0. Assigning
    // back must bring over both the corner value and the new value.
    for (auto [w, h] : {std::pair{800, 600}, std::pair{8, 8}}) {
        SCOPED_TRACE(w);
        orv::gdi::Bitmap original(w, h, 32);
        original.set_value(w - 1, h - 1, 0xABCDEF);
        orv::gdi::Bitmap copy = original;
        EXPECT_EQ(copy.value_at(w - 1, h - 1), 0xABCDEFu);
        copy.set_value(0, 0, 0x111111);
        EXPECT_EQ(original.value_at(0, 0), 0u);
        orv::gdi::Bitmap moved = std::move(copy);
        EXPECT_EQ(moved.value_at(0, 0), 0x111111u);
        original = moved;
        EXPECT_EQ(original.value_at(0, 0), 0x111111u);
        EXPECT_EQ(original.value_at(w - 1, h - 1), 0xABCDEFu);
    }
}
