// Speed of the drawing engine's main paths: fills, blits through raster operations, and a
// composition of a full 800 x 600 screen.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/state.h"
#include "win16/gdi.h"

namespace {

struct Screen {
    Screen() {
        orv::gdi::reset_module();
        orv::gdi::set_screen_size(800, 600);
        display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    }
    ~Screen() { orv::gdi::reset_module(); }
    HDC display;
};

void BM_FillRectFullScreen(benchmark::State& state) {
    Screen s;
    HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
    RECT r{0, 0, 800, 600};
    for (auto _ : state)
        FillRect(s.display, &r, brush);
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_FillRectFullScreen);

void BM_FillRectSmall(benchmark::State& state) {
    Screen s;
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 128));
    RECT r{10, 10, 26, 26}; // a list item's icon cell
    for (auto _ : state)
        FillRect(s.display, &r, brush);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillRectSmall);

void BM_HatchFillFullScreen(benchmark::State& state) {
    Screen s;
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
    RECT r{0, 0, 800, 600};
    for (auto _ : state)
        FillRect(s.display, &r, brush);
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_HatchFillFullScreen);

// A full-screen blit from a memory bitmap with the operation given by the argument.
void BM_BlitFullScreen(benchmark::State& state) {
    Screen s;
    HDC mem = CreateCompatibleDC(s.display);
    SelectObject(mem, CreateCompatibleBitmap(s.display, 800, 600));
    SelectObject(s.display, CreateSolidBrush(RGB(10, 200, 30)));
    const auto rop = static_cast<DWORD>(state.range(0));
    for (auto _ : state)
        BitBlt(s.display, 0, 0, 800, 600, mem, 0, 0, rop);
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_BlitFullScreen)->Arg(SRCCOPY)->Arg(SRCAND)->Arg(SRCINVERT)->Arg(0x00E20746 /* DSPDxax */);

void BM_MonoToColourBlit(benchmark::State& state) {
    Screen s;
    HDC mono = CreateCompatibleDC(s.display);
    SelectObject(mono, CreateBitmap(800, 600, 1, 1, nullptr));
    for (auto _ : state)
        BitBlt(s.display, 0, 0, 800, 600, mono, 0, 0, SRCCOPY);
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_MonoToColourBlit);

void BM_StretchIconDown(benchmark::State& state) {
    Screen s;
    HDC mem = CreateCompatibleDC(s.display);
    SelectObject(mem, CreateCompatibleBitmap(s.display, 32, 32));
    for (auto _ : state)
        StretchBlt(s.display, 0, 0, 15, 15, mem, 0, 0, 32, 32, SRCCOPY);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StretchIconDown);

// What a compositor does for one frame: the desktop, then ten windows from their own bitmaps,
// each with a frame, a caption bar and a focus rectangle.
void BM_ComposeScreen(benchmark::State& state) {
    Screen s;
    std::vector<HDC> windows;
    for (int i = 0; i < 10; ++i) {
        HDC dc = CreateCompatibleDC(s.display);
        SelectObject(dc, CreateCompatibleBitmap(s.display, 320, 240));
        RECT all{0, 0, 320, 240};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        windows.push_back(dc);
    }
    HBRUSH desktop = CreateSolidBrush(RGB(0, 128, 128));
    HBRUSH caption = CreateSolidBrush(RGB(0, 0, 128));
    RECT screen_rect{0, 0, 800, 600};
    for (auto _ : state) {
        FillRect(s.display, &screen_rect, desktop);
        for (int i = 0; i < 10; ++i) {
            int x = 20 + i * 45, y = 15 + i * 30;
            SelectObject(s.display, GetStockObject(LTGRAY_BRUSH));
            Rectangle(s.display, x - 4, y - 22, x + 324, y + 244);
            RECT bar{x, y - 18, x + 320, y};
            FillRect(s.display, &bar, caption);
            BitBlt(s.display, x, y, 320, 240, windows[static_cast<std::size_t>(i)], 0, 0, SRCCOPY);
            RECT focus{x + 10, y + 10, x + 200, y + 26};
            DrawFocusRect(s.display, &focus);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeScreen)->Unit(benchmark::kMillisecond);

} // namespace

// A new 800 x 600 screen bitmap filled once, as a session's first desktop paint does: the cost is
// mostly the first touch of fresh pages. The bitmap maps its pixels on a huge-page bound; the
// second benchmark does the same with a plain zero-filled vector of the same size, as the bitmap
// kept its pixels before.
static void BM_FreshScreenFirstFill(benchmark::State& state) {
    for (auto _ : state) {
        orv::gdi::Bitmap screen(800, 600, 32);
        screen.fill(0x008080);
        benchmark::DoNotOptimize(screen.row(599)[799]);
    }
}
BENCHMARK(BM_FreshScreenFirstFill)->Unit(benchmark::kMicrosecond);

static void BM_FreshVectorFirstFill(benchmark::State& state) {
    // As in a fresh process, a block this large is mapped anew each time (a fixed threshold stops
    // malloc from keeping freed large blocks on its heap, which would skip the fresh pages).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    for (auto _ : state) {
        std::vector<std::uint32_t> pixels(800 * 600, 0);
        std::fill(pixels.begin(), pixels.end(), 0x008080u);
        benchmark::DoNotOptimize(pixels.back());
    }
}
BENCHMARK(BM_FreshVectorFirstFill)->Unit(benchmark::kMicrosecond);
