// Whole host files as byte strings, for tests that plant or check a file's exact content.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orv_test {

inline std::string read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace orv_test
