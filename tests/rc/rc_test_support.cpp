/*
 * Implements the test helpers. TempDir makes a uniquely named folder under the system temp
 * directory and deletes it, with everything inside, when it goes out of scope. compile_text writes
 * a script into such a folder, runs the compiler on it and turns a CompileError into message text.
 * write_png encodes a TestPng with libpng one row at a time. Tests use them in this order: write
 * the files into the folder, compile, then inspect the result or the error.
 */
#include "rc_test_support.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

namespace orv::rctest {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    // Two random_device draws make it unlikely that two tests running at the same time pick the
    // same folder name.
    path_ = fs::temp_directory_path() / ("orv_rc_test_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload of remove_all reports a failure instead of throwing, so the
    // destructor does not throw.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path TempDir::write(const std::string& name, const std::string& text) const {
    fs::path p = path_ / name;
    // A name may include subfolders, such as "sub/a.rc", which are created first.
    fs::create_directories(p.parent_path());
    // Binary mode writes the bytes unchanged, including non-UTF-8 bytes such as the 0xE4 in one
    // error case, and does not translate newlines.
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

Compiled compile_text(const TempDir& dir, const std::string& text, const std::string& name) {
    Compiled c;
    orv::rc::CompileOptions options;
    options.script = dir.write(name, text);
    try {
        c.result = orv::rc::compile(options);
    } catch (const orv::rc::CompileError& e) {
        c.error = e.what();
    }
    return c;
}

void write_png(const fs::path& file, const TestPng& png) {
    // Everything with a destructor is made before setjmp, so that a libpng error jumps over none.
    std::vector<png_color> palette;
    for (auto& c : png.palette)
        palette.push_back(png_color{c[0], c[1], c[2]});
    std::vector<png_byte> alpha(png.palette_alpha.begin(), png.palette_alpha.end());
    std::vector<png_text> texts;
    for (auto& [k, v] : png.texts) {
        png_text t{};
        t.compression = PNG_TEXT_COMPRESSION_NONE;
        t.key = const_cast<char*>(k.c_str());
        t.text = const_cast<char*>(v.c_str());
        texts.push_back(t);
    }
    const int channels = png.color_type == PNG_COLOR_TYPE_RGB          ? 3
                         : png.color_type == PNG_COLOR_TYPE_RGBA       ? 4
                         : png.color_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                       : 1;
    const int sample_bytes = png.bit_depth == 16 ? 2 : 1;
    // The row buffer holds one byte per sample even at depths below 8 bits. png_set_packing then
    // packs them, so 13 one-bit pixels go in as 13 bytes and are written as 2.
    std::vector<png_byte> row(static_cast<std::size_t>(png.width) * channels * sample_bytes);
    png_color_16 key{};
    if (png.gray_key) key.gray = static_cast<png_uint_16>(*png.gray_key);

    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + file.string());
    png_structp w = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(w);
    // libpng jumps back here through longjmp on any error. The write structures and the file are
    // released, then a C++ exception is thrown.
    if (setjmp(png_jmpbuf(w))) {
        png_destroy_write_struct(&w, &info);
        std::fclose(f);
        throw std::runtime_error("libpng failed writing " + file.string());
    }
    png_init_io(w, f);
    png_set_IHDR(w, info, png.width, png.height, png.bit_depth, png.color_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(w, info, palette.data(), static_cast<int>(palette.size()));
    // A tRNS chunk gives per-entry alpha for palette pictures; for grey pictures it gives a single
    // key value instead.
    if (!alpha.empty()) png_set_tRNS(w, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    if (png.gray_key) png_set_tRNS(w, info, nullptr, 0, &key);
    if (!texts.empty()) png_set_text(w, info, texts.data(), static_cast<int>(texts.size()));
    png_write_info(w, info);
    // Packing is turned on after png_write_info and before the first row is written.
    if (png.bit_depth < 8) png_set_packing(w);
    for (int y = 0; y < png.height; ++y) {
        // samples must hold height times the row length in bytes; each row is copied into the
        // buffer before it is written.
        std::copy_n(png.samples.begin() + static_cast<std::ptrdiff_t>(y) * row.size(), row.size(),
                    row.begin());
        png_write_row(w, row.data());
    }
    png_write_end(w, info);
    png_destroy_write_struct(&w, &info);
    std::fclose(f);
}

} // namespace orv::rctest
