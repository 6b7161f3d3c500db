// Filling one directory with 5,000 files through the layer and deleting them again, against the
// same work done with plain host calls. The layer looks every name up (aliases, case) before it
// creates or deletes, and keeps its name index up to date in place, so the cost per file must
// stay flat as the directory grows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "dos/drives.h"
#include "dos/state.h"
#include "win16/dos.h"

namespace {

namespace fs = std::filesystem;

class Scratch {
  public:
    Scratch() {
        std::string templ = (fs::temp_directory_path() / "orvdos-create-XXXXXX").string();
        if (mkdtemp(templ.data())) root_ = templ;
    }
    ~Scratch() {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

void BM_DosCreateThenDelete(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    Scratch scratch;
    orv::dos::reset_module();
    orv::dos::mount('E', scratch.root(), orv::dos::DriveKind::Fixed);
    DosMkDir("E:\\MANY");
    char name[32];
    for (auto _ : state) {
        for (int i = 0; i < files; ++i) {
            std::snprintf(name, sizeof name, "E:\\MANY\\F%05d.TXT", i);
            HFILE h = _lcreat(name, 0);
            _lwrite(h, "x", 1);
            _lclose(h);
        }
        for (int i = 0; i < files; ++i) {
            std::snprintf(name, sizeof name, "E:\\MANY\\F%05d.TXT", i);
            DosDelete(name);
        }
    }
    state.SetItemsProcessed(state.iterations() * files);
    orv::dos::reset_module();
}
BENCHMARK(BM_DosCreateThenDelete)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostCreateThenDelete(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    Scratch scratch;
    fs::path dir = scratch.root() / "MANY";
    fs::create_directories(dir);
    char name[32];
    for (auto _ : state) {
        for (int i = 0; i < files; ++i) {
            std::snprintf(name, sizeof name, "F%05d.TXT", i);
            int fd = open((dir / name).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (write(fd, "x", 1) != 1) state.SkipWithError("write failed");
            close(fd);
        }
        for (int i = 0; i < files; ++i) {
            std::snprintf(name, sizeof name, "F%05d.TXT", i);
            unlink((dir / name).c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_HostCreateThenDelete)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
