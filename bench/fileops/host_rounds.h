// What both file-engine benchmarks share: timing a round, the median of the rounds, running a
// host tool, the tree of small files both copy and delete, and the line that reports a ratio.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/dos/host_command.h"

namespace fileops_bench {

namespace fs = std::filesystem;

inline double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs through the shell like the host-tool benchmarks of the DOS layer; no output expected.
inline void Host(const std::string& command) {
    orv_bench::count_output_lines(command + " 2>&1");
}

inline std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

// `files` small files of 100 to 1,499 bytes in folders of 100.
inline void MakeTree(const fs::path& tree, int files) {
    const int folders = std::max(1, files / 100);
    std::string content(1500, 'x');
    for (int f = 0; f < folders; ++f) {
        char dir[16];
        std::snprintf(dir, sizeof dir, "D%04d", f);
        fs::create_directories(tree / dir);
        for (int i = 0; i < files / folders; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%05d.TXT", i);
            std::ofstream(tree / dir / name, std::ios::binary).write(content.data(), 100 + (i * 37) % 1400);
        }
    }
}

// One line: both medians, their ratio and the goal (none when `goal` is 0); `theirs` empty when
// the host tool was not run.
inline void Report(int label_width, const char* what, const std::vector<double>& ours,
                   const std::vector<double>& theirs, const char* tool, double goal) {
    if (theirs.empty()) {
        std::printf("%-*s ours %7.3f s   (host tool not run)\n", label_width, what, Median(ours));
        return;
    }
    const double a = Median(ours);
    const double b = Median(theirs);
    std::printf("%-*s ours %7.3f s   %-9s %7.3f s   ratio %5.2f", label_width, what, a, tool, b, a / b);
    if (goal > 0)
        std::printf("   goal <= %.1f\n", goal);
    else
        std::printf("   (no goal)\n");
}

} // namespace fileops_bench
