// Speed of the core calls that programs make in loops: sorting names with lstrcmpi, formatting
// list lines with wsprintf, growing memory blocks, and reading WIN.INI keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/profile.h"
#include "win16/kernel.h"

namespace {

std::vector<std::string> file_names(std::size_t count) {
    std::vector<std::string> names;
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        // A 32-bit generator with a fixed seed, so the name set is the same on every run.
        seed = seed * 1103515245 + 12345;
        // About one name in seven is wrapped in brackets, like a directory line, and the rest end
        // in ".txt".
        std::string n = (seed >> 16) % 7 == 0 ? "[" : "";
        for (int k = 0; k < 8; ++k)
            n.push_back(static_cast<char>("abcdEFGH_-0123xyz"[(seed >> (k * 3)) % 17]));
        n += (seed >> 16) % 7 == 0 ? "]" : ".txt";
        names.push_back(n);
    }
    return names;
}

void BM_SortNamesCaseInsensitive(benchmark::State& state) {
    const auto names = file_names(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // A new copy is made on each pass, so every sort starts from the unsorted order.
        auto copy = names;
        std::sort(copy.begin(), copy.end(), [](const std::string& a, const std::string& b) {
            return lstrcmpi(a.c_str(), b.c_str()) < 0;
        });
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortNamesCaseInsensitive)->Arg(1000)->Arg(10000);

void BM_WsprintfListLine(benchmark::State& state) {
    char buf[1024];
    long size = 123456;
    for (auto _ : state) {
        int n =
            wsprintf(buf, "%-12s %9ld %02u-%02u-%02u %2u:%02u%c", "README.TXT", size, 3, 14, 94, 9, 5, 'a');
        benchmark::DoNotOptimize(n);
        ++size;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WsprintfListLine);

void BM_GlobalReAllocGrowth(benchmark::State& state) {
    for (auto _ : state) {
        // The block starts at 96 bytes and grows by 96 up to 96,000, which is 999 reallocations
        // plus the first allocation, counted as 1000 items.
        HGLOBAL h = GlobalAlloc(GHND, 96);
        for (DWORD size = 192; size <= 96 * 1000; size += 96)
            h = GlobalReAlloc(h, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
        benchmark::DoNotOptimize(h);
        GlobalFree(h);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GlobalReAllocGrowth);

void BM_GetProfileString(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "orv-bench-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, which is why the string's writable buffer is passed.
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        std::ofstream ini(fs::path(pattern) / "WIN.INI", std::ios::binary);
        // 20 sections of 20 keys each come before [intl], so the lookup must pass 400 keys to
        // reach sThousand; the lines use CRLF endings.
        for (int s = 0; s < 20; ++s) {
            ini << "[section" << s << "]\r\n";
            for (int k = 0; k < 20; ++k)
                ini << "key" << k << "=value " << k << "\r\n";
        }
        ini << "[intl]\r\nsThousand=,\r\n";
    }
    // An old file, as WIN.INI usually is, so its parsed form is reused between reads.
    fs::last_write_time(fs::path(pattern) / "WIN.INI",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Points the layer's Windows directory at the temporary folder, so GetProfileString reads this
    // WIN.INI.
    orv::core::set_windows_directory_host(pattern);
    char buf[64];
    for (auto _ : state)
        benchmark::DoNotOptimize(GetProfileString("intl", "sThousand", ",", buf, sizeof buf));
    // The layer is reset before the folder is removed, so it no longer refers to a deleted
    // directory.
    orv::core::reset_module();
    fs::remove_all(pattern);
}
BENCHMARK(BM_GetProfileString);

} // namespace
