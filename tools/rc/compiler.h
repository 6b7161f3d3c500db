// The resource compiler as a library: script in, blob out. orvrc's main and the tests both use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model.h"

namespace orv::rc {

struct CompileOptions {
    std::filesystem::path script;
    std::vector<std::filesystem::path> include_dirs; // for #include and for picture files
    std::vector<std::pair<std::string, std::string>> defines;
};

struct CompileResult {
    std::vector<std::uint8_t> blob;
    std::vector<CompiledResource> resources;
    std::vector<std::filesystem::path> dependencies; // the script, its headers, pictures and data files
};

// Compiles a script; throws CompileError naming the file and line of the first error.
CompileResult compile(const CompileOptions& options);

// Lays compiled resources out as a blob (see docs/resources.md).
std::vector<std::uint8_t> layout_blob(const std::vector<CompiledResource>& resources);

// Reads the blob back with the runtime's readers; returns an empty string when every resource
// parses, else what failed. The compiler runs it on its own output before writing anything.
std::string verify_blob(const std::vector<std::uint8_t>& blob);

// The generated C++ source holding the blob, and the header that declares its accessor:
// std::span<const std::uint8_t> orv::resources::<symbol>().
std::string cpp_source(const std::vector<std::uint8_t>& blob, const std::string& symbol,
                       const std::string& script);
std::string cpp_header(const std::string& symbol);
// A make-style dependency file for the build.
std::string depfile(const std::filesystem::path& output,
                    const std::vector<std::filesystem::path>& dependencies);

} // namespace orv::rc
