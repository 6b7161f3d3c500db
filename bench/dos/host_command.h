// Times a host tool on the same data as a benchmark of the layer: the command runs through the
// shell once per iteration and its output lines are the entries it listed.
#pragma once

#include <benchmark/benchmark.h>
#include <stdio.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace orv_bench {

inline std::size_t count_output_lines(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return 0;
    std::size_t lines = 0;
    std::string buffer(65536, '\0');
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0)
        for (std::size_t i = 0; i < n; ++i)
            lines += buffer[i] == '\n';
    pclose(p);
    return lines;
}

inline void time_host_command(benchmark::State& state, const std::string& command) {
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = count_output_lines(command);
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entries));
}

} // namespace orv_bench
