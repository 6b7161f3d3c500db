// The detail window filling a directory of 10,000 entries (9,800 files and 200 subdirectories,
// each of which it counts with a search of its own): command 1027 until the window is idle
// again, against `ls -l` listing the same folder. BM_FillVersusLs takes the two in turns and
// prints their medians and ratio (docs/detail.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "detail/window/detail_window.h"
#include "mainwin/main_state.h"
#include "mainwin/main_window.h"
#include "support/host_tools.h"
#include "support/program_session.h"
#include "user/module.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr HINSTANCE kInstance = 0x0480;
constexpr int kDirectories = 200;
constexpr int kFiles = 10000 - kDirectories;
constexpr const char* kSpec = "C:\\BIG\\*.*";

// Drive C: with C:\BIG holding the entries, made once for the run.
const fs::path& Drive() {
    static const fs::path drive = [] {
        std::string pattern = (fs::temp_directory_path() / "orvbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        static const fs::path made = pattern;
        std::atexit([] { fs::remove_all(made); });
        fs::path c = fs::path(pattern) / "c";
        fs::create_directories(c / "BIG");
        char name[16];
        for (int i = 0; i < kFiles; ++i) {
            std::snprintf(name, sizeof name, "F%05d.TXT", i);
            std::ofstream(c / "BIG" / name) << i;
        }
        for (int i = 0; i < kDirectories; ++i) {
            std::snprintf(name, sizeof name, "D%05d", i);
            fs::create_directories(c / "BIG" / name);
            for (int k = 0; k < 5; ++k)
                std::ofstream(c / "BIG" / name / ("F" + std::to_string(k) + ".TXT")) << k;
        }
        return c;
    }();
    return drive;
}

// The main window in C:\ and the detail window beside it.
HWND OpenDetail() {
    bench_support::StartProgram(kInstance, Drive());
    orv::user::set_screen_size(800, 600);
    HWND detail = OpenDetailWindow(bench_support::OpenMainWindow(kInstance));
    bench_support::PumpUntilIdle();
    return detail;
}

void Fill(HWND detail) {
    SendMessage(detail, WM_COMMAND, CMD_RELOAD_DIRECTORY, reinterpret_cast<LPARAM>(kSpec));
    bench_support::PumpUntilIdle();
    UpdateWindow(detail);
}

bool Complete() {
    // With "." and "..", which the count of directories leaves out.
    return detailState().entriesAdded == 10002 && detailState().directoryCount == kDirectories;
}

void Close(HWND detail) {
    if (IsWindow(detail)) SendMessage(detail, WM_CLOSE, 0, 0);
    bench_support::PumpUntilIdle();
    bench_support::ResetProgramState();
}

void BM_FillDetailOf10000Entries(benchmark::State& state) {
    HWND detail = OpenDetail();
    for (auto _ : state)
        Fill(detail);
    if (!Complete()) state.SkipWithError("the list is incomplete");
    Close(detail);
}
BENCHMARK(BM_FillDetailOf10000Entries)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Ours and `ls -l` taken in turns, so that a change in the machine's load falls on both alike.
// Reported: the median of each (ms) and the ratio of the medians; the time shown is ours.
void BM_FillVersusLs(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string folder = (Drive() / "BIG").string();
    HWND detail = OpenDetail();
    std::vector<double> ours, ls;
    for (auto _ : state) {
        const auto start = Clock::now();
        Fill(detail);
        const auto filled = Clock::now();
        if (!bench_support::RunLs(folder)) {
            state.SkipWithError("ls cannot be started");
            break;
        }
        const auto listed = Clock::now();
        const std::chrono::duration<double, std::milli> oursTime = filled - start, lsTime = listed - filled;
        ours.push_back(oursTime.count());
        ls.push_back(lsTime.count());
        state.SetIterationTime(oursTime.count() / 1000);
    }
    if (!Complete()) state.SkipWithError("the list is incomplete");
    Close(detail);
    if (ours.empty()) return;
    state.counters["ours_ms"] = Median(ours);
    state.counters["ls_ms"] = Median(ls);
    state.counters["ratio"] = Median(ours) / Median(ls);
}
BENCHMARK(BM_FillVersusLs)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace
