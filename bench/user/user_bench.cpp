// Messages per second through SendMessage and PostMessage, within a task and across tasks, and a
// full repaint of an 800x600 screen with ten overlapped windows, and a window painting a scattered
// update region (the cost of keeping it as rectangles).
#include <benchmark/benchmark.h>

#include "core/core_state.h"
#include "display/compositor.h"
#include "gdi/state.h"
#include "session/modules.h"
#include "user/module.h"
#include "user/task.h"
#include "win16/windows.h"

namespace {

LRESULT counting_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) return static_cast<LRESULT>(wParam) + 1;
    if (msg == WM_PAINT) {
        // What a typical window paints: its background and a few lines of text.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        for (int y = 0; y < 5; ++y)
            TextOut(dc, 4, 4 + y * 16, "Orvantex benchmark line", 23);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void fresh() {
    orv::session::reset_module();
    orv::gdi::reset_module();
    orv::core::reset_module();
    WNDCLASS wc;
    wc.lpfnWndProc = counting_proc;
    wc.hInstance = 1;
    wc.lpszClassName = "Bench";
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
}

HWND make(int i, DWORD style = WS_OVERLAPPEDWINDOW) {
    return CreateWindow("Bench", "Window", style, 20 + i * 50, 20 + i * 30, 300, 220, 0, 0, 1, nullptr);
}

void BM_SendMessageSameTask(benchmark::State& state) {
    fresh();
    HWND w = make(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(w, WM_USER, 1, 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendMessageSameTask);

void BM_PostAndGetMessage(benchmark::State& state) {
    fresh();
    HWND w = make(0);
    MSG m;
    for (auto _ : state) {
        PostMessage(w, WM_USER, 1, 0);
        PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD);
        DispatchMessage(&m);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostAndGetMessage);

HWND program_window = 0;
int program_main() {
    program_window = CreateWindow("Bench", "Program", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 1, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

// Each send hands the baton straight to the program's thread and its reply hands it straight back:
// wall time is what a caller waits.
void BM_SendMessageAcrossTasks(benchmark::State& state) {
    fresh();
    orv::user::start_task("BENCH", 2, 3, program_main);
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(program_window, WM_USER, 1, 0));
    state.SetItemsProcessed(state.iterations());
    orv::session::reset_module();
}
BENCHMARK(BM_SendMessageAcrossTasks)->UseRealTime();

void BM_PostMessageAcrossTasks(benchmark::State& state) {
    fresh();
    orv::user::start_task("BENCH", 2, 3, program_main);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            PostMessage(program_window, WM_USER, 1, 0);
        orv::user::idle();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    orv::session::reset_module();
}
BENCHMARK(BM_PostMessageAcrossTasks);

void BM_FullRepaintTenWindows(benchmark::State& state) {
    fresh();
    for (int i = 0; i < 10; ++i)
        make(i, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    auto backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor(*backend);
    MSG m;
    for (auto _ : state) {
        InvalidateRect(0, nullptr, TRUE);
        for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT))
            SendMessage(h, WM_NCPAINT, 1, 0);
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
            DispatchMessage(&m);
        compositor.frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullRepaintTenWindows)->Unit(benchmark::kMillisecond);

// Forty small invalidations across one window (a text view marking changed words), a quarter of
// them validated again, then the paint: the update region grows to many rectangles.
void BM_PaintScatteredUpdateRegion(benchmark::State& state) {
    fresh();
    HWND w =
        CreateWindow("Bench", "Window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 600, 500, 0, 0, 1, nullptr);
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
        DispatchMessage(&m);
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            RECT r{(i * 37) % 520, (i * 53) % 420, (i * 37) % 520 + 60, (i * 53) % 420 + 14};
            InvalidateRect(w, &r, TRUE);
            if (i % 4 == 3) ValidateRect(w, &r);
        }
        UpdateWindow(w);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintScatteredUpdateRegion)->Unit(benchmark::kMicrosecond);

} // namespace
