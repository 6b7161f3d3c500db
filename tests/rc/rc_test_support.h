// Helpers for the resource compiler tests: a temporary folder for scripts, compiling a script
// text, and writing PNG files of any colour type with libpng.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compiler.h"

namespace orv::rctest {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

// Writes `text` as script.rc in the folder and compiles it; the error text on failure.
struct Compiled {
    std::optional<orv::rc::CompileResult> result;
    std::string error;
};
Compiled compile_text(const TempDir& dir, const std::string& text, const std::string& name = "script.rc");

struct TestPng {
    int width = 0;
    int height = 0;
    int color_type = 0; // PNG_COLOR_TYPE_*
    int bit_depth = 8;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> palette_alpha; // tRNS for palette pictures
    std::optional<int> gray_key;             // tRNS for grey pictures
    std::vector<std::uint8_t> samples;       // row by row, one byte per sample (two, high first, at 16 bits)
    std::vector<std::pair<std::string, std::string>> texts;
};
void write_png(const std::filesystem::path& file, const TestPng& png);

} // namespace orv::rctest
