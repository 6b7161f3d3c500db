// The JSON dump of a program's list box of 10,000 items, read as the session (the list box's
// own procedure) and through messages to the program's task (a subclassed list), wall time.
#include <benchmark/benchmark.h>

#include <string>

#include "core/core_state.h"
#include "gdi/state.h"
#include "session/automation.h"
#include "session/modules.h"
#include "user/module.h"
#include "user/task.h"
#include "win16/windows.h"

namespace {

constexpr int kItems = 10000;
bool g_subclass = false;
WNDPROC g_list_proc = nullptr;

LRESULT subclassed_list(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(g_list_proc, hwnd, msg, wParam, lParam);
}

// A program with one window holding a list box of kItems names, then waiting for messages.
int list_program() {
    HWND main =
        CreateWindow("Frame", "Lister", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 400, 0, 0, 1, nullptr);
    HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_EXTENDEDSEL, 0, 0, 280,
                             360, main, static_cast<HMENU>(100), 1, nullptr);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < kItems; ++i) {
        std::string name = "file" + std::to_string(i) + ".txt";
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    SendMessage(list, LB_SETSEL, TRUE, 42);
    if (g_subclass) g_list_proc = LongToProc(SetWindowLong(list, GWL_WNDPROC, ProcToLong(subclassed_list)));
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

void start_lister(bool subclass) {
    orv::session::reset_module();
    orv::gdi::reset_module();
    orv::core::reset_module();
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = 1;
    wc.lpszClassName = "Frame";
    RegisterClass(&wc);
    g_subclass = subclass;
    orv::user::start_task("LISTER", 2, 3, list_program);
    orv::user::idle();
}

void dump_list(benchmark::State& state, bool subclass) {
    start_lister(subclass);
    orv::session::Automation a;
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = a.dump_json().size();
    if (bytes < kItems * 8) state.SkipWithError("the dump lacks the list's items");
    state.SetItemsProcessed(state.iterations() * kItems);
    orv::session::reset_module();
}

void BM_DumpTenThousandItemList(benchmark::State& state) {
    dump_list(state, false);
}
BENCHMARK(BM_DumpTenThousandItemList)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every item read is a message sent to the program's task: the cost of a cross-task send shows.
void BM_DumpTenThousandItemSubclassedList(benchmark::State& state) {
    dump_list(state, true);
}
BENCHMARK(BM_DumpTenThousandItemSubclassedList)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
