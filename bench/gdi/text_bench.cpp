// Text drawing and measuring: what a list box or a view pays per line.
#include <benchmark/benchmark.h>

#include <string>

#include "gdi/font_object.h"
#include "win16/gdi.h"
#include "win16/gdi_text.h"

namespace {

// 87 characters long; the benchmarks draw and measure only its first 80.
const std::string kLine =
    "ORVANTEX.EXE   123,456  16.12.2026  10:29  A---  C:\\ORVANTEX\\BIN\\ORVANTEX.EXE  (copy 1)";

// An 800 by 20, 32-bit bitmap is selected as the drawing surface. The font is selected but never
// deleted here.
struct TextDc {
    HDC dc;
    HBITMAP bitmap;
    explicit TextDc(HFONT font) {
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(800, 20, 1, 32, nullptr);
        SelectObject(dc, bitmap);
        SelectObject(dc, font);
    }
    // The DC is deleted first, because the bitmap is still selected into it until then.
    ~TextDc() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// The font comes as a function, so it is fetched inside each benchmark. Mode compares an opaque
// background fill with none. Each item is one character.
void BM_TextOutLine(benchmark::State& state, HFONT (*font)(), int mode) {
    TextDc t(font());
    SetBkMode(t.dc, mode);
    const int length = 80;
    for (auto _ : state)
        benchmark::DoNotOptimize(TextOut(t.dc, 2, 2, kLine.c_str(), length));
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK_CAPTURE(BM_TextOutLine, dialog_opaque, orv::gdi::dialog_font, OPAQUE);
BENCHMARK_CAPTURE(BM_TextOutLine, dialog_transparent, orv::gdi::dialog_font, TRANSPARENT);
BENCHMARK_CAPTURE(BM_TextOutLine, fixed_opaque, orv::gdi::system_fixed_font, OPAQUE);

void BM_TabbedTextOutLine(benchmark::State& state) {
    TextDc t(orv::gdi::system_font());
    const std::string tabbed =
        "ORVANTEX.EXE\t123,456\t16.12.2026\t10:29\tA---\tC:\\ORVANTEX\\BIN\\ORVANTEX.EXE";
    // Five stops, with a tab origin of 2 equal to the text's x, so the stops count from the text's
    // left edge.
    const int stops[] = {100, 180, 260, 320, 360};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TabbedTextOut(t.dc, 2, 2, tabbed.c_str(), static_cast<int>(tabbed.size()), 5, stops, 2));
}
BENCHMARK(BM_TabbedTextOutLine);

void BM_GetTextExtentLine(benchmark::State& state) {
    TextDc t(orv::gdi::dialog_font());
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextExtent(t.dc, kLine.c_str(), 80));
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_GetTextExtentLine);

void BM_DrawTextWordBreak(benchmark::State& state) {
    TextDc t(orv::gdi::dialog_font());
    const std::string paragraph = kLine + " " + kLine + " " + kLine;
    for (auto _ : state) {
        // The same 300 by 20 box is used each time. The 263-character paragraph, -1 meaning
        // NUL-terminated, is wrapped to 300 pixels and clipped to the box.
        RECT r{0, 0, 300, 20};
        benchmark::DoNotOptimize(DrawText(t.dc, paragraph.c_str(), -1, &r, DT_WORDBREAK));
    }
}
BENCHMARK(BM_DrawTextWordBreak);

// A program that makes a font, asks its metrics and deletes it once per paint.
void BM_CreateFontMetricsDelete(benchmark::State& state) {
    TextDc t(orv::gdi::dialog_font());
    for (auto _ : state) {
        // A negative height asks for a 12-unit character height. The old font is selected back
        // before DeleteObject, so the new font is not deleted while the DC still holds it.
        HFONT f = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
        HGDIOBJ old = SelectObject(t.dc, f);
        TEXTMETRIC tm;
        GetTextMetrics(t.dc, &tm);
        SelectObject(t.dc, old);
        DeleteObject(f);
        benchmark::DoNotOptimize(tm.tmHeight);
    }
}
BENCHMARK(BM_CreateFontMetricsDelete);

} // namespace
