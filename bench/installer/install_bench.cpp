// The installer's work outside its dialogs: reading a full 10,240-byte INSTALL.INF, and copying a
// 64 MiB file through its one 65,535-byte block (keeping the date) beside `cp -p` of the same file
// on the same host folder. Report the figures as measured on the machine they ran on.
//
//   bench_installer [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dos/drives.h"
#include "dos/state.h"
#include "installer/copy_file.h"
#include "installer/script/install_script.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBigFile = 64u << 20;

// A temporary folder mounted as C: with a 64 MiB source file, for the whole run.
struct Drive {
    Drive() {
        std::string pattern = (fs::temp_directory_path() / "orvbench-install-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        root = pattern;
        std::ofstream(root / "SOURCE.BIN", std::ios::binary) << std::string(kBigFile, 'x');
        orv::dos::mount('C', root, orv::dos::DriveKind::Fixed, "BENCH");
    }
    ~Drive() { fs::remove_all(root); }
    fs::path root;
};

Drive& drive() {
    static Drive d;
    return d;
}

std::string FullScript() {
    std::string s =
        "[Application]\r\nAppName = Bench\r\nDefDir = BENCH\r\nSpaceNeeded = 450K\r\n[Dirs]\r\n1 = SUB\r\n"
        "[Files]\r\n";
    for (int i = 0; s.size() < install::kScriptBytes; ++i)
        s += "File number " + std::to_string(i) + ", F" + std::to_string(i) + ".TXT, 1, 1, N\r\n";
    return s.substr(0, install::kScriptBytes);
}

void BM_ParseScript(benchmark::State& state) {
    const std::string text = FullScript();
    for (auto _ : state) {
        install::InstallScript s = install::ParseInstallScript(text, "C:\\WINDOWS");
        benchmark::DoNotOptimize(s.files.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseScript);

void BM_CopyOneFile(benchmark::State& state) {
    drive();
    for (auto _ : state) {
        if (install::CopyOneFile("C:\\SOURCE.BIN", "C:\\COPY.BIN") != install::CopyResult::Copied)
            state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBigFile));
}
BENCHMARK(BM_CopyOneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostCp(benchmark::State& state) {
    const std::string from = (drive().root / "SOURCE.BIN").string();
    const std::string to = (drive().root / "CPCOPY.BIN").string();
    for (auto _ : state) {
        pid_t pid = 0;
        char* argv[] = {const_cast<char*>("cp"), const_cast<char*>("-p"), const_cast<char*>(from.c_str()),
                        const_cast<char*>(to.c_str()), nullptr};
        if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cp cannot be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBigFile));
}
BENCHMARK(BM_HostCp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
