// Find first / find next over 20,000 files in 200 directories, against the host's `find` on the
// same tree. Half of the files have host names that need aliases ("report 0001 of the year.txt"),
// half are plain 8.3 names, so both kinds of name are paid for.
//
// The DOS walk returns more than `find` prints: every entry's attributes (an extended-attribute
// read), size and date (a stat). `find -printf '%s %T@'` does the stat as well, so it is the
// closer measure; plain `find` only reads the directories.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "dos/drives.h"
#include "dos/state.h"
#include "host_command.h"
#include "win16/dos.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDirs = 200;
constexpr int kFilesPerDir = 100;

class Tree {
  public:
    Tree() {
        std::string templ = (fs::temp_directory_path() / "orvdos-bench-XXXXXX").string();
        if (!mkdtemp(templ.data())) return;
        root_ = templ;
        char name[64];
        for (int d = 0; d < kDirs; ++d) {
            std::snprintf(name, sizeof name, "DIR%03d", d);
            fs::path dir = root_ / name;
            fs::create_directories(dir);
            for (int f = 0; f < kFilesPerDir; ++f) {
                if (f % 2)
                    std::snprintf(name, sizeof name, "F%05d.TXT", d * kFilesPerDir + f);
                else
                    std::snprintf(name, sizeof name, "report %04d of the year.txt", f);
                std::ofstream(dir / name) << "x";
            }
        }
    }
    ~Tree() {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

const Tree& tree() {
    static Tree t;
    return t;
}

void mount_tree() {
    orv::dos::reset_module();
    orv::dos::mount('E', tree().root(), orv::dos::DriveKind::Fixed);
}

std::size_t walk(const std::string& dir) {
    std::size_t count = 0;
    DOSFINDDATA f;
    for (WORD e = DosFindFirst((dir + "\\*.*").c_str(), 0x37, &f); e == 0; e = DosFindNext(&f)) {
        if (f.name[0] == '.') continue;
        ++count;
        if (f.attrib & _A_SUBDIR) count += walk(dir + "\\" + f.name);
    }
    return count;
}

void BM_DosFindWalk(benchmark::State& state) {
    mount_tree();
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = walk("E:");
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entries));
    orv::dos::reset_module();
}
BENCHMARK(BM_DosFindWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same walk with the name indexes dropped first, as on the first visit of each directory.
void BM_DosFindWalkColdNames(benchmark::State& state) {
    mount_tree();
    std::size_t entries = 0;
    for (auto _ : state) {
        orv::dos::dos_state().names.clear();
        entries = walk("E:");
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entries));
    orv::dos::reset_module();
}
BENCHMARK(BM_DosFindWalkColdNames)->Unit(benchmark::kMillisecond)->UseRealTime();

void host_find(benchmark::State& state, const std::string& args) {
    orv_bench::time_host_command(state, "find '" + tree().root().string() + "' -mindepth 1 " + args);
}

void BM_HostFindNames(benchmark::State& state) {
    host_find(state, "");
}
BENCHMARK(BM_HostFindNames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostFindWithStat(benchmark::State& state) {
    host_find(state, "-printf '%s %T@\\n'");
}
BENCHMARK(BM_HostFindWithStat)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
