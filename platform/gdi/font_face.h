// One host font file opened through FreeType at one pixel size, with its rendered glyphs.
//
// Bitmap (PCF) files carry a single strike and are used at that size; outline files are set to
// the requested character height and rendered with monochrome hinting. Glyphs are rendered once,
// 1 bit per pixel, and kept for the life of the face.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orv::gdi {

// A rendered character: a 1-bit mask (most significant bit first, rows of `pitch` bytes) placed
// `left` pixels right of the pen and `top` rows above the baseline.
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int pitch = 0;
    std::vector<std::uint8_t> bits;

    bool pixel(int x, int y) const {
        return (bits[static_cast<std::size_t>(y * pitch + x / 8)] >> (7 - x % 8)) & 1;
    }
};

struct FaceMetrics {
    int ascent = 0;
    int descent = 0;
    int pixel_size = 0;    // the em (character height): cell height minus internal leading
    int average_width = 0; // whole pixels
    int max_width = 0;
    bool fixed_pitch = false;
    bool bold = false; // a bold face, or one emboldened by us
    bool outline = false;
    std::string family; // as the file names it ("Helvetica", "Fixed", "Liberation Sans")
};

class FontFace {
  public:
    // Opens `path`. A bitmap file is used at its own strike; an outline file is sized to
    // `char_height` pixels per em or, when that is 0, so that its cell is `cell_height` high.
    // `embolden` widens every glyph by one pixel, as the target made bold from a face that has
    // none. Returns null when the file cannot be opened.
    static std::unique_ptr<FontFace> open(const std::string& path, int char_height, int cell_height,
                                          bool embolden);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FaceMetrics& metrics() const { return metrics_; }
    bool emboldened() const { return embolden_; }
    const std::string& path() const { return path_; }
    // The glyph of a Unicode character; the face's default glyph when it has none.
    const Glyph& glyph(char32_t code_point);
    bool has_glyph(char32_t code_point) const;

  private:
    struct Impl;
    FontFace(std::unique_ptr<Impl> impl, std::string path, bool embolden);
    Glyph render(unsigned glyph_index);
    void compute_metrics();

    std::unique_ptr<Impl> impl_;
    std::string path_;
    bool embolden_ = false;
    FaceMetrics metrics_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<unsigned, Glyph> by_index_; // glyphs reached by index (the default glyph)
};

} // namespace orv::gdi
