// The view window and the ZIP listing on large files (docs/viewer.md):
// - BM_ViewLoad100MB: the view loads and paints a 100 MB file; only what it shows is read.
// - BM_ZipListing325: the listing of a 325-member archive made by Info-ZIP zip, in process.
// - BM_ZipListingOf1GBNonArchive: the listing gives up on a sparse 1 GB file that is no archive
//   after reading only its last 65,557 bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/main_window.h"
#include "support/program_session.h"
#include "viewer/window/view_state.h"
#include "viewer/window/view_window.h"
#include "viewer/zip/zip_listing.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace {

namespace fs = std::filesystem;

constexpr HINSTANCE kInstance = 0x0480;

// Drive C: with C:\V holding the files, made once for the run: BIG.TXT (100 MB, text at its
// start, the rest a hole), HUGE.BIN (1 GB hole) and MANY.ZIP (325 members).
const fs::path& Drive() {
    static const fs::path drive = [] {
        std::string pattern = (fs::temp_directory_path() / "orvbench-view-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::path c = fs::path(pattern) / "c";
        fs::create_directories(c / "V" / "MANY");
        {
            std::ofstream big(c / "V" / "BIG.TXT", std::ios::binary);
            for (int i = 0; i < 2000; ++i)
                big << "line " << i << " of a large text file that the view shows only the start of\r\n";
        }
        fs::resize_file(c / "V" / "BIG.TXT", 100'000'000);
        std::ofstream(c / "V" / "HUGE.BIN", std::ios::binary) << "no archive";
        fs::resize_file(c / "V" / "HUGE.BIN", 1'000'000'000);
        std::string names;
        for (int i = 0; i < 325; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%03d.TXT", i);
            // Every member a different size, as in a real archive.
            std::ofstream(c / "V" / "MANY" / name)
                << "member " << std::string(static_cast<std::size_t>(i), 'm');
            names += std::string(" ") + name;
        }
        const std::string command =
            "cd '" + (c / "V" / "MANY").string() + "' && zip -q -X ../MANY.ZIP" + names;
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "zip could not make MANY.ZIP\n");
        return c;
    }();
    return drive;
}

void Prepare() {
    bench_support::StartProgram(kInstance, Drive());
    // A user's WIN.INI is not seconds old: the profile layer then keeps it parsed between reads.
    for (const auto& e : fs::directory_iterator(Drive() / "WINDOWS")) {
        if (e.path().filename().string() == "WIN.INI" || e.path().filename().string() == "win.ini")
            fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
}

HWND OpenMainWindow() {
    Prepare();
    HWND window = bench_support::OpenMainWindow(kInstance);
    SetDlgItemText(window, IDC_FILE_SPEC_BOX, "c:\\v");
    SendMessage(window, WM_COMMAND, IDC_OK, 0);
    bench_support::PumpUntilIdle();
    return window;
}

// Each iteration: the view loads the file (as on a new selection) and paints it.
void BM_ViewLoad100MB(benchmark::State& state) {
    HWND window = OpenMainWindow();
    SetDlgItemText(window, IDC_FILE_SPEC_BOX, "big.txt");
    HWND view = CreateViewWindow(kInstance, 320, 0, 470, 400);
    bench_support::PumpUntilIdle();
    for (auto _ : state) {
        SendMessage(view, MSG_VIEW_LOAD_FILE, 0, 0);
        UpdateWindow(view);
    }
    if (viewState().bytes != kViewFileLimit || !viewState().textMode)
        state.SkipWithError("the file was not loaded");
    DestroyWindow(view);
    DestroyWindow(window);
    bench_support::ResetProgramState();
}
BENCHMARK(BM_ViewLoad100MB)->Unit(benchmark::kMillisecond);

// Lists C:\V\`name` into a view-sized buffer; true on success.
bool List(const char* path, std::vector<char>& buffer) {
    OFSTRUCT of;
    HFILE file = OpenFile(path, &of, OF_READ);
    if (file == HFILE_ERROR) return false;
    zip::ListingOptions options;
    options.report = [](UINT, UINT) {}; // no message boxes in a benchmark
    const bool ok =
        zip::ListZipArchive(file, buffer.data(), kViewBufferSize - 1, "many.zip", options).success;
    _lclose(file);
    return ok;
}

void BM_ZipListing325(benchmark::State& state) {
    Prepare();
    std::vector<char> buffer(kViewBufferSize, '\0');
    bool ok = true;
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), '\0');
        ok = List("C:\\V\\MANY.ZIP", buffer) && ok;
    }
    if (!ok || std::string(buffer.data()).find("325 files") == std::string::npos)
        state.SkipWithError("the archive was not listed");
    bench_support::ResetProgramState();
}
BENCHMARK(BM_ZipListing325)->Unit(benchmark::kMicrosecond);

void BM_ZipListingOf1GBNonArchive(benchmark::State& state) {
    Prepare();
    std::vector<char> buffer(kViewBufferSize, '\0');
    bool failed = true;
    for (auto _ : state)
        failed = !List("C:\\V\\HUGE.BIN", buffer) && failed;
    if (!failed) state.SkipWithError("a file of zeros was listed as an archive");
    bench_support::ResetProgramState();
}
BENCHMARK(BM_ZipListingOf1GBNonArchive)->Unit(benchmark::kMicrosecond);

} // namespace
