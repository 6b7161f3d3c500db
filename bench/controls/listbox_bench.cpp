// List box figures: filling a sorted list with 20,000 names, and painting a full owner-drawn
// list (the owner draws each item's text, as the file lists do).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "controls/state.h"
#include "core/core_state.h"
#include "gdi/state.h"
#include "session/modules.h"
#include "win16/controls.h"
#include "win16/windows.h"

namespace {

// The parent window's procedure, which answers the owner-draw requests that the child list box
// sends it.
LRESULT owner_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DRAWITEM) {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        char text[64] = {};
        // The text is fetched only when it is shorter than 63 characters, so it fits in the
        // 64-byte buffer with its terminator; a longer item would be drawn with empty text.
        if (SendMessage(di->hwndItem, LB_GETTEXTLEN, di->itemID, 0) < 63)
            SendMessage(di->hwndItem, LB_GETTEXT, di->itemID, reinterpret_cast<LPARAM>(text));
        // ETO_OPAQUE fills rcItem with the background colour, so a selected item gets a highlight
        // band behind its text.
        if (di->itemState & ODS_SELECTED) SetBkColor(di->hDC, GetSysColor(COLOR_HIGHLIGHT));
        ExtTextOut(di->hDC, di->rcItem.left + 2, di->rcItem.top, ETO_OPAQUE, &di->rcItem, text,
                   static_cast<UINT>(std::char_traits<char>::length(text)), nullptr);
        return TRUE;
    }
    if (msg == WM_MEASUREITEM) {
        // Every item is 16 px high; BM_PaintFullOwnerDrawnList relies on this for its per-paint
        // count.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct Session {
    HWND parent = 0;
    Session() {
        // All modules are reset before the control classes are registered, so each benchmark
        // starts from a fresh layer that already has "ListBox".
        orv::session::reset_module();
        orv::controls::reset_module();
        orv::gdi::reset_module();
        orv::core::reset_module();
        orv::controls::register_classes();
        WNDCLASS wc;
        wc.lpfnWndProc = owner_proc;
        wc.hInstance = 0x4321;
        wc.lpszClassName = "BenchOwner";
        RegisterClass(&wc);
        parent =
            CreateWindow("BenchOwner", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0x4321, nullptr);
    }
    ~Session() {
        orv::session::reset_module();
        orv::controls::reset_module();
    }
};

std::vector<std::string> names(int n) {
    std::vector<std::string> out;
    unsigned seed = 12345;
    for (int i = 0; i < n; ++i) {
        // A fixed-seed generator yields the same names on every run; seed % 100000000 gives up to
        // eight digits, for names like "F12345678.TXT".
        seed = seed * 1103515245u + 12345u;
        out.push_back("F" + std::to_string(seed % 100000000u) + ".TXT");
    }
    return out;
}

void BM_SortedAddString20000(benchmark::State& state) {
    Session s;
    auto list = names(20000);
    for (auto _ : state) {
        // The list is created inside the loop, so every timed pass inserts 20,000 names into an
        // empty sorted list; the destroy is left out of the timing.
        HWND h = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_SORT, 0, 0, 300, 400,
                              s.parent, static_cast<HMENU>(1), 0x4321, nullptr);
        for (auto& n : list)
            SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
        benchmark::DoNotOptimize(SendMessage(h, LB_GETCOUNT, 0, 0));
        state.PauseTiming();
        DestroyWindow(h);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_SortedAddString20000)->Unit(benchmark::kMillisecond);

void BM_PaintFullOwnerDrawnList(benchmark::State& state) {
    Session s;
    HWND h = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 0,
                          600, 464, s.parent, static_cast<HMENU>(1), 0x4321, nullptr);
    // 200 items are more than the 464 px list shows, so each paint fills every visible row.
    for (auto& n : names(200))
        SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
    for (auto _ : state) {
        // Invalidating with erase and then calling UpdateWindow forces one full repaint per
        // iteration.
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
    }
    // 464 / 16 = 29 rows drawn per paint.
    state.SetItemsProcessed(state.iterations() * (464 / 16));
}
BENCHMARK(BM_PaintFullOwnerDrawnList)->Unit(benchmark::kMicrosecond);

} // namespace
