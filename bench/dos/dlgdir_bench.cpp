// Listing a directory of 10,000 entries through DlgDirList into a sorted list box, against the
// host's `ls -f` on the same folder. Half of the files have host names that need aliases, half
// are plain 8.3 names.
//
// DlgDirList does more than `ls -f` prints: every entry's DOS name, attributes (a stat and an
// extended-attribute read), the ANSI lower-case text, and a sorted insert into the list box.
// `ls -f` reads the directory only, unsorted, so it is the floor a program could hope for; `ls -l`
// (sorted, a stat and attribute reads per entry) is the yardstick: BM_DlgDirListVersusLsL runs
// both alternately and prints their medians and ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "gdi/state.h"
#include "host_command.h"
#include "session/modules.h"
#include "win16/windows.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;
constexpr int kList = 100;
constexpr int kPath = 999;

class Folder {
  public:
    Folder() {
        std::string templ = (fs::temp_directory_path() / "orvdlgdir-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) return;
        root_ = templ;
        fs::create_directories(root_ / "BIG");
        char name[64];
        for (int f = 0; f < kFiles; ++f) {
            if (f % 2)
                std::snprintf(name, sizeof name, "F%05d.TXT", f);
            else
                std::snprintf(name, sizeof name, "report %05d of the year.txt", f);
            std::ofstream(root_ / "BIG" / name) << "x";
        }
    }
    ~Folder() {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

const Folder& folder() {
    static Folder f;
    return f;
}

LRESULT parent_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A fresh session with drive E: on the folder and a hidden dialog-like parent holding a sorted
// list box and a path static.
HWND fresh_dialog() {
    orv::session::reset_module();
    orv::dos::reset_module();
    orv::gdi::reset_module();
    orv::core::reset_module();
    orv::dos::mount('E', folder().root(), orv::dos::DriveKind::Fixed);
    WNDCLASS wc;
    wc.lpfnWndProc = parent_proc;
    wc.hInstance = 1;
    wc.lpszClassName = "BenchDialog";
    RegisterClass(&wc);
    HWND dialog = CreateWindow("BenchDialog", "Files", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 1, nullptr);
    CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_HASSTRINGS | WS_VSCROLL, 10, 10, 150,
                 200, dialog, static_cast<HMENU>(kList), 1, nullptr);
    CreateWindow("Static", "", WS_CHILD | WS_VISIBLE, 10, 220, 300, 20, dialog, static_cast<HMENU>(kPath), 1,
                 nullptr);
    return dialog;
}

void list_with(benchmark::State& state, bool visible) {
    HWND dialog = fresh_dialog();
    if (visible) ShowWindow(dialog, SW_SHOWNORMAL);
    LRESULT count = 0;
    for (auto _ : state) {
        char spec[32] = "E:\\BIG\\*.*";
        if (!DlgDirList(dialog, spec, kList, kPath, DDL_DIRECTORY)) state.SkipWithError("DlgDirList failed");
        count = SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0);
        benchmark::DoNotOptimize(count);
    }
    state.counters["entries"] = static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * count);
    orv::session::reset_module();
    orv::dos::reset_module();
}

// The list box's window is hidden: no repaint while it fills.
void BM_DlgDirListHidden(benchmark::State& state) {
    list_with(state, false);
}
BENCHMARK(BM_DlgDirListHidden)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shown on the screen, as in a dialog: each insert invalidates the list.
void BM_DlgDirListShown(benchmark::State& state) {
    list_with(state, true);
}
BENCHMARK(BM_DlgDirListShown)->Unit(benchmark::kMillisecond)->UseRealTime();

void host_ls(benchmark::State& state, const std::string& options) {
    orv_bench::time_host_command(state, "ls " + options + " '" + (folder().root() / "BIG").string() + "'");
}

// Directory order, no stat, no sort.
void BM_HostLsF(benchmark::State& state) {
    host_ls(state, "-f");
}
BENCHMARK(BM_HostLsF)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sorted, with a stat per entry: closer to what the list shows.
void BM_HostLsL(benchmark::State& state) {
    host_ls(state, "-l");
}
BENCHMARK(BM_HostLsL)->Unit(benchmark::kMillisecond)->UseRealTime();

double median_ms(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    std::size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

// DlgDirList of the folder (list shown) and `ls -l` of it, one after the other in every iteration,
// so that both see the same load on a busy machine. The counters are the medians of each and their
// ratio (ours over `ls -l`); the time reported is ours.
void BM_DlgDirListVersusLsL(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    HWND dialog = fresh_dialog();
    ShowWindow(dialog, SW_SHOWNORMAL);
    const std::string ls = "ls -l '" + (folder().root() / "BIG").string() + "'";
    std::vector<double> ours, host;
    for (auto _ : state) {
        char spec[32] = "E:\\BIG\\*.*";
        auto start = Clock::now();
        if (!DlgDirList(dialog, spec, kList, kPath, DDL_DIRECTORY)) state.SkipWithError("DlgDirList failed");
        auto listed = Clock::now();
        std::size_t lines = orv_bench::count_output_lines(ls);
        auto done = Clock::now();
        benchmark::DoNotOptimize(lines);
        ours.push_back(std::chrono::duration<double, std::milli>(listed - start).count());
        host.push_back(std::chrono::duration<double, std::milli>(done - listed).count());
        state.SetIterationTime(std::chrono::duration<double>(listed - start).count());
    }
    const double ours_ms = median_ms(ours), host_ms = median_ms(host);
    state.counters["ours_median_ms"] = ours_ms;
    state.counters["ls_l_median_ms"] = host_ms;
    state.counters["ratio"] = host_ms > 0 ? ours_ms / host_ms : 0;
    std::printf("DlgDirList %.1f ms, ls -l %.1f ms (medians of %zu alternated runs): %.2fx\n", ours_ms,
                host_ms, ours.size(), state.counters["ratio"].value);
    orv::session::reset_module();
    orv::dos::reset_module();
}
BENCHMARK(BM_DlgDirListVersusLsL)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace
