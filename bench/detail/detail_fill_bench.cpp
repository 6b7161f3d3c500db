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

#include <orvrc/orvantex.h>

#include "core/core_state.h"
#include "core/resource_table.h"
#include "detail/tile_state.h"
#include "detail/window/detail_state.h"
#include "detail/window/detail_window.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/entry/window_classes.h"
#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "gdi/state.h"
#include "mainwin/main_state.h"
#include "mainwin/main_window.h"
#include "session/modules.h"
#include "settings/settings_state.h"
#include "user/module.h"
#include "user/msgbox.h"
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

void ResetAll() {
    ResetDetailState();
    ResetMainState();
    ResetTileState();
    ResetFrameState();
    ResetSettingsState();
    ResetWindowRegistry();
    ReleaseClassBrush();
    orv::user::reset_message_boxes();
    orv::session::reset_module();
    orv::gdi::reset_module();
    orv::dos::reset_module();
    orv::core::reset_module();
}

void Idle() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

// The main window in C:\ and the detail window beside it.
HWND OpenDetail() {
    ResetAll();
    orv::dos::mount('C', Drive(), orv::dos::DriveKind::Fixed, "SYSTEM");
    orv::dos::ensure_windows_directory();
    orv::dos::install_profile_resolver();
    orv::user::set_screen_size(800, 600);
    orv::core::attach_resources(kInstance, orv::resources::orvantex());
    frameState().appInstance = kInstance;
    BWCCGetVersion();
    RegisterWindowClasses(kInstance);
    RegisterCopiedClasses(kInstance);
    orv::user::answer_next_message_box(IDOK);
    HWND main = BWCCCreateDialog(kInstance, MAKEINTRESOURCE(DLG_MAIN_SMALL), 0, MainWindowProc);
    ShowWindow(main, SW_SHOWNORMAL);
    Idle();
    HWND detail = OpenDetailWindow(main);
    Idle();
    return detail;
}

void Fill(HWND detail) {
    SendMessage(detail, WM_COMMAND, CMD_RELOAD_DIRECTORY, reinterpret_cast<LPARAM>(kSpec));
    Idle();
    UpdateWindow(detail);
}

bool Complete() {
    // With "." and "..", which the count of directories leaves out.
    return detailState().entriesAdded == 10002 && detailState().directoryCount == kDirectories;
}

void Close(HWND detail) {
    if (IsWindow(detail)) SendMessage(detail, WM_CLOSE, 0, 0);
    Idle();
    ResetAll();
}

void BM_FillDetailOf10000Entries(benchmark::State& state) {
    HWND detail = OpenDetail();
    for (auto _ : state)
        Fill(detail);
    if (!Complete()) state.SkipWithError("the list is incomplete");
    Close(detail);
}
BENCHMARK(BM_FillDetailOf10000Entries)->Unit(benchmark::kMillisecond);

// `ls -l` on `folder`, started as a user would start it (output thrown away); false when it
// cannot be started.
bool RunLs(const std::string& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("ls"), const_cast<char*>("-l"), const_cast<char*>(folder.c_str()),
                    nullptr};
    const bool started = posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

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
        if (!RunLs(folder)) {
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
