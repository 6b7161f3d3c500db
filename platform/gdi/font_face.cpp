/*
 * Opens one font file through FreeType at one size, derives its metrics, and renders and caches
 * 1-bit glyphs. open() sizes the face: an outline face by em or cell height, a bitmap face at its
 * first strike. It then selects the Unicode charmap and calls compute_metrics, which renders
 * glyphs through glyph(). glyph() caches per code point and calls render() on a miss. Every Impl
 * holds a share of one process-wide FreeType library.
 */
#include "gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <algorithm>

namespace orv::gdi {

namespace {

// The one FreeType library of the process. Every face holds a share of it, so the library is
// released only after the last face, whatever order static objects are destroyed in at exit.
class FreeTypeLibrary {
  public:
    FreeTypeLibrary() {
        // If init fails the library stays null, and open() then returns null for every file.
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FreeTypeLibrary() {
        if (library_) FT_Done_FreeType(library_);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_Library get() const { return library_; }

  private:
    FT_Library library_ = nullptr;
};

std::shared_ptr<FreeTypeLibrary> freetype() {
    // Created on the first call; the static keeps one share and each open face another.
    static const auto library = std::make_shared<FreeTypeLibrary>();
    return library;
}

int round_26_6(FT_Pos v) {
    // 26.6 fixed point has 64 units per pixel. For example, 96 units (1.5 px) rounds to 2, and 65
    // units ceils to 2.
    return static_cast<int>((v + 32) >> 6);
}
int ceil_26_6(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

} // namespace

struct FontFace::Impl {
    std::shared_ptr<FreeTypeLibrary> library;
    FT_Face face = nullptr;
    ~Impl() {
        // The destructor body runs before members are destroyed, so the face is freed while
        // `library` still holds its share.
        if (face) FT_Done_Face(face);
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string path, bool embolden)
    : impl_(std::move(impl)), path_(std::move(path)), embolden_(embolden) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::open(const std::string& path, int char_height, int cell_height,
                                         bool embolden) {
    auto impl = std::make_unique<Impl>();
    impl->library = freetype();
    if (!impl->library->get()) return nullptr;
    if (FT_New_Face(impl->library->get(), path.c_str(), 0, &impl->face) != 0) {
        // The handle is reset to null so that ~Impl does not free a face FreeType never gave.
        impl->face = nullptr;
        return nullptr;
    }
    FT_Face face = impl->face;
    if (FT_IS_SCALABLE(face)) {
        int em = char_height;
        if (em <= 0 && cell_height > 0) {
            // The cell (ascender + descender) is a fixed multiple of the em for an outline face.
            const long cell_units = face->ascender - face->descender;
            // Example: a cell of 20 px, 1000 units per em, ascender 900 and descender -250 give
            // cell_units 1150 and (20000 + 575) / 1150 = 17 px per em.
            em =
                cell_units > 0
                    ? static_cast<int>(
                          (static_cast<long>(cell_height) * face->units_per_EM + cell_units / 2) / cell_units)
                    : cell_height;
        }
        if (em <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) return nullptr;
    } else {
        // A bitmap face uses its first strike; char_height and cell_height are ignored.
        if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) return nullptr;
    }
    // A face without a Unicode charmap is refused, because glyph() looks up Unicode code points.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return nullptr;
    std::unique_ptr<FontFace> result(new FontFace(std::move(impl), path, embolden));
    result->compute_metrics();
    return result;
}

void FontFace::compute_metrics() {
    FT_Face face = impl_->face;
    const FT_Size_Metrics& sm = face->size->metrics;
    metrics_.outline = FT_IS_SCALABLE(face);
    metrics_.family = face->family_name ? face->family_name : "";
    metrics_.fixed_pitch = FT_IS_FIXED_WIDTH(face);
    metrics_.bold = embolden_ || (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    if (metrics_.outline) {
        // Outline extents round up so the cell covers the hinted glyphs; bitmap extents round to
        // nearest.
        metrics_.ascent = ceil_26_6(sm.ascender);
        metrics_.descent = ceil_26_6(-sm.descender);
        metrics_.pixel_size = static_cast<int>(sm.y_ppem);
    } else {
        metrics_.ascent = round_26_6(sm.ascender);
        metrics_.descent = round_26_6(-sm.descender);
        BDF_PropertyRec prop;
        if (FT_Get_BDF_Property(face, "PIXEL_SIZE", &prop) == 0 && prop.type != BDF_PROPERTY_TYPE_ATOM)
            metrics_.pixel_size = static_cast<int>(prop.u.integer);
        else
            metrics_.pixel_size = face->available_sizes[0].height;
    }
    // The clamp keeps the em within the cell, so the internal leading, cell minus pixel_size, is
    // never negative.
    metrics_.pixel_size = std::min(metrics_.pixel_size, metrics_.ascent + metrics_.descent);

    const int extra = embolden_ ? 1 : 0;
    BDF_PropertyRec prop;
    if (!metrics_.outline && FT_Get_BDF_Property(face, "AVERAGE_WIDTH", &prop) == 0 &&
        prop.type != BDF_PROPERTY_TYPE_ATOM && prop.u.integer > 0) {
        // Tenths of a pixel; 5.6 is 6, as the target's own fonts of that size reported.
        metrics_.average_width = static_cast<int>((prop.u.integer + 5) / 10) + extra;
    } else {
        int sum = 0;
        for (char32_t c = U'a'; c <= U'z'; ++c)
            sum += glyph(c).advance;
        // Example: advances summing to 150 give (150 + 13) / 26 = 6.
        metrics_.average_width = (sum + 13) / 26; // glyph() already counts the emboldening
    }
    int widest = 0;
    // Takes the widest advance over printable ASCII and 0xA0 to 0xFF, which renders and caches all
    // of those glyphs when the face opens.
    for (char32_t c = 0x20; c < 0x7F; ++c)
        widest = std::max(widest, glyph(c).advance);
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        widest = std::max(widest, glyph(c).advance);
    metrics_.max_width = widest;
}

bool FontFace::has_glyph(char32_t code_point) const {
    return FT_Get_Char_Index(impl_->face, code_point) != 0;
}

const Glyph& FontFace::glyph(char32_t code_point) {
    auto it = glyphs_.find(code_point);
    if (it != glyphs_.end()) return it->second;
    const unsigned index = FT_Get_Char_Index(impl_->face, code_point);
    if (index == 0) {
        // A missing character draws the face's default glyph (index 0), never nothing.
        auto def = by_index_.find(0);
        // The default glyph is rendered once into by_index_, and each missing code point gets its
        // own copy in glyphs_. The returned reference stays valid as the maps grow, since
        // unordered_map does not move elements on rehash.
        if (def == by_index_.end()) def = by_index_.emplace(0u, render(0)).first;
        return glyphs_.emplace(code_point, def->second).first->second;
    }
    return glyphs_.emplace(code_point, render(index)).first->second;
}

Glyph FontFace::render(unsigned glyph_index) {
    Glyph g;
    FT_Face face = impl_->face;
    // On a load failure the glyph is empty, with zero advance and no bits, and it is cached like
    // any other.
    if (FT_Load_Glyph(face, glyph_index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = round_26_6(slot->advance.x);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    // Only glyphs with ink get the extra column; a space is emboldened only through its advance.
    const int extra = embolden_ && g.width > 0 ? 1 : 0;
    // Example: width 7 plus 1 gives 8 pixels and 1 byte per row; width 8 plus 1 gives 9 pixels and
    // 2 bytes.
    g.pitch = (g.width + extra + 7) / 8;
    g.bits.assign(static_cast<std::size_t>(g.pitch * g.rows), 0);
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < g.width; ++x) {
            bool on =
                bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0 : row[x] >= 128;
            if (!on) continue;
            // Bold made from a regular face: each pixel also sets its right neighbour.
            for (int dx = 0; dx <= extra; ++dx) {
                const int px = x + dx;
                g.bits[static_cast<std::size_t>(y * g.pitch + px / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (px % 8));
            }
        }
    }
    g.width += extra;
    // Every glyph's advance grows by one when emboldening, including glyphs with no ink.
    if (embolden_) g.advance += 1;
    return g;
}

} // namespace orv::gdi
