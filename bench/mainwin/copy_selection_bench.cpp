// Copying 1,000 small files from the main window: the copy mode entered with every file
// selected, the target entered, Copy >> pressed again, until the window is back in browsing;
// against `cp -r` of the same folder, taken in turns (BM_CopyVersusCp prints both medians and
// their ratio).
#include <benchmark/benchmark.h>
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
#include "meter/meter.h"
#include "support/program_session.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr HINSTANCE kInstance = 0x0480;
constexpr int kFiles = 1000;

// Drive C: with C:\SRC holding kFiles files of 4 KB, made once for the run.
const fs::path& Drive() {
    static const fs::path drive = [] {
        std::string pattern = (fs::temp_directory_path() / "orvcopy-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::path c = fs::path(pattern) / "c";
        fs::create_directories(c / "SRC");
        const std::string block(4096, 'x');
        for (int i = 0; i < kFiles; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%05d.DAT", i);
            std::ofstream(c / "SRC" / name) << block;
        }
        return c;
    }();
    return drive;
}

HWND OpenMainWindow() {
    bench_support::StartProgram(kInstance, Drive());
    return bench_support::OpenMainWindow(kInstance);
}

void Command(HWND window, int id) {
    SendMessage(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
    bench_support::PumpUntilIdle();
}

void Enter(HWND window, const std::string& text) {
    SetDlgItemText(window, IDC_FILE_SPEC_BOX, text.c_str());
    Command(window, IDC_OK);
}

// A fresh empty target for each copy, so that no overwrite question comes.
std::string FreshTarget(int round) {
    const std::string name = "T" + std::to_string(round);
    fs::remove_all(Drive() / name);
    fs::create_directories(Drive() / name);
    return name;
}

// From browsing C:\SRC with everything selected: the copy into `target`, timed by the caller.
void CopyAll(HWND window, const std::string& target) {
    Command(window, IDC_COPY);
    Enter(window, "c:\\" + target);
    Command(window, IDC_COPY);
}

void SelectEverything(HWND window) {
    Enter(window, "c:\\src");
    SendDlgItemMessage(window, IDC_FILE_LIST, LB_SETSEL, TRUE, -1);
}

bool Complete(const std::string& target) {
    return static_cast<int>(
               std::distance(fs::directory_iterator(Drive() / target), fs::directory_iterator())) == kFiles;
}

bool RunCp(const fs::path& from, const fs::path& to) {
    pid_t pid = 0;
    std::string source = from.string(), destination = to.string();
    char* argv[] = {const_cast<char*>("cp"), const_cast<char*>("-r"), source.data(), destination.data(),
                    nullptr};
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_CopyVersusCp(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    HWND window = OpenMainWindow();
    std::vector<double> ours, cp;
    int round = 0;
    for (auto _ : state) {
        SelectEverything(window);
        const std::string target = FreshTarget(round++);
        const auto start = Clock::now();
        CopyAll(window, target);
        const auto copied = Clock::now();
        if (!Complete(target)) {
            state.SkipWithError("the copy is incomplete");
            break;
        }
        fs::remove_all(Drive() / "CPTARGET");
        const auto cpStart = Clock::now();
        if (!RunCp(Drive() / "SRC", Drive() / "CPTARGET")) {
            state.SkipWithError("cp cannot be run");
            break;
        }
        const auto cpDone = Clock::now();
        const std::chrono::duration<double, std::milli> oursTime = copied - start, cpTime = cpDone - cpStart;
        ours.push_back(oursTime.count());
        cp.push_back(cpTime.count());
        state.SetIterationTime(oursTime.count() / 1000);
        fs::remove_all(Drive() / target);
    }
    DestroyWindow(window);
    bench_support::ResetProgramState();
    if (ours.empty()) return;
    state.counters["ours_ms"] = Median(ours);
    state.counters["cp_ms"] = Median(cp);
    state.counters["ratio"] = Median(ours) / Median(cp);
}
BENCHMARK(BM_CopyVersusCp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
