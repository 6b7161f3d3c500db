// Entering a directory of 10,000 files: command 1 with the directory's path until the window is
// idle again, against `ls -l` listing the same folder; BM_EnterVersusLs takes the two in turns and
// prints their medians and ratio (docs/performance.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/main_window.h"
#include "support/host_tools.h"
#include "support/program_session.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr HINSTANCE kInstance = 0x0480;
constexpr int kFiles = 10000;

// Drive C: with C:\BIG holding kFiles files, made once for the run.
const fs::path& Drive() {
    static const fs::path drive = [] {
        std::string pattern = (fs::temp_directory_path() / "orvbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::path c = fs::path(pattern) / "c";
        fs::create_directories(c / "BIG");
        fs::create_directories(c / "SMALL");
        for (int i = 0; i < kFiles; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%05d.TXT", i);
            std::ofstream(c / "BIG" / name) << i;
        }
        return c;
    }();
    return drive;
}

HWND OpenMainWindow() {
    bench_support::StartProgram(kInstance, Drive());
    return bench_support::OpenMainWindow(kInstance);
}

void Enter(HWND window, const char* text) {
    SetDlgItemText(window, IDC_FILE_SPEC_BOX, text);
    SendMessage(window, WM_COMMAND, IDC_OK, 0);
    bench_support::PumpUntilIdle();
}

// Each iteration enters C:\BIG from C:\SMALL (the leaving step is not timed).
void BM_EnterDirectoryOf10000Files(benchmark::State& state) {
    HWND window = OpenMainWindow();
    for (auto _ : state) {
        state.PauseTiming();
        Enter(window, "c:\\small");
        state.ResumeTiming();
        Enter(window, "c:\\big");
    }
    if (SendDlgItemMessage(window, IDC_FILE_LIST, LB_GETCOUNT, 0, 0) != kFiles)
        state.SkipWithError("the list is incomplete");
    DestroyWindow(window);
    bench_support::ResetProgramState();
}
BENCHMARK(BM_EnterDirectoryOf10000Files)->Unit(benchmark::kMillisecond);

void BM_LsOf10000Files(benchmark::State& state) {
    const std::string folder = (Drive() / "BIG").string();
    for (auto _ : state) {
        if (!bench_support::RunLs(folder)) {
            state.SkipWithError("ls cannot be started");
            break;
        }
    }
}
BENCHMARK(BM_LsOf10000Files)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Ours and `ls -l` taken in turns, so that a change in the machine's load falls on both alike.
// Reported: the median of each (ms) and the ratio of the medians; the time shown is ours.
void BM_EnterVersusLs(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string folder = (Drive() / "BIG").string();
    HWND window = OpenMainWindow();
    std::vector<double> ours, ls;
    for (auto _ : state) {
        Enter(window, "c:\\small");
        const auto start = Clock::now();
        Enter(window, "c:\\big");
        const auto entered = Clock::now();
        if (!bench_support::RunLs(folder)) {
            state.SkipWithError("ls cannot be started");
            break;
        }
        const auto listed = Clock::now();
        const std::chrono::duration<double, std::milli> oursTime = entered - start, lsTime = listed - entered;
        ours.push_back(oursTime.count());
        ls.push_back(lsTime.count());
        state.SetIterationTime(oursTime.count() / 1000);
    }
    if (SendDlgItemMessage(window, IDC_FILE_LIST, LB_GETCOUNT, 0, 0) != kFiles)
        state.SkipWithError("the list is incomplete");
    DestroyWindow(window);
    bench_support::ResetProgramState();
    if (ours.empty()) return;
    state.counters["ours_ms"] = Median(ours);
    state.counters["ls_ms"] = Median(ls);
    state.counters["ratio"] = Median(ours) / Median(ls);
}
BENCHMARK(BM_EnterVersusLs)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
