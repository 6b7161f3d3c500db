// The host's bitmap font files that the layer may use, and the nearest-match choice among them.
//
// The catalog reads the X font directories' fonts.dir indexes (file name and XLFD name per line)
// and keeps only the Unicode (iso10646-1) files of the families we map logical fonts onto. When
// no strike is close to the requested size, an outline face of matching style is used instead.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace orv::gdi {

enum class FontFamily { Helvetica, Times, Courier, Schoolbook, Fixed };

struct CatalogEntry {
    std::string path;
    FontFamily family = FontFamily::Helvetica;
    bool bold = false;
    bool slanted = false;   // oblique or italic
    bool condensed = false; // misc "semicondensed" cells
    int pixel_size = 0;     // the em in pixels (XLFD PIXEL_SIZE)
    int average_width = 0;  // tenths of a pixel
    int resolution = 0;     // 75 or 100 dpi
};

// What a logical font asks for, reduced to the things the choice looks at.
struct FontRequest {
    FontFamily family = FontFamily::Helvetica;
    bool bold = false;
    bool italic = false;
    int char_height = 0;   // wanted em in pixels, when > 0
    int cell_height = 0;   // wanted cell height in pixels, when > 0 (and char_height is 0)
    int average_width = 0; // wanted average width in pixels, 0 for any
};

// The chosen file: a strike of the catalog, or an outline file at `outline_pixel_size`.
struct FontChoice {
    std::string path;
    bool outline = false;
    int outline_char_height = 0; // the em of an outline face, when > 0
    int outline_cell_height = 0; // or the cell height it must fill
    bool embolden = false;       // bold asked for but the file is regular
};

class FontCatalog {
  public:
    // Reads the indexes under `root` (folders 75dpi, 100dpi, misc) and the outline fallbacks
    // under `outline_root`.
    FontCatalog(std::string root, std::string outline_root);

    const std::vector<CatalogEntry>& entries() const { return entries_; }
    // Adds one line of a fonts.dir index found in `folder` (parsing is public for tests).
    void add_index_line(const std::string& folder, std::string_view line);

    // The nearest strike, or the outline fallback when no strike is within a pixel of the
    // wanted size. Cell heights are judged with `cell_of`, the cell height of a strike (ascent
    // plus descent), which needs the file opened; the caller supplies it.
    template <class CellOf> FontChoice choose(const FontRequest& request, CellOf&& cell_of) const;

    // The outline file standing in for a family and style ("LiberationSans-Bold.ttf").
    std::string outline_path(FontFamily family, bool bold, bool italic) const;
    const std::string& root() const { return root_; }

  private:
    std::string root_;
    std::string outline_root_;
    std::vector<CatalogEntry> entries_;
};

// Size difference as the choice weighs it: a strike larger than asked costs a little more than a
// smaller one, so that text keeps inside the room it was measured for.
inline int size_penalty(int have, int want) {
    return have > want ? (have - want) * 2 + 1 : (want - have) * 2;
}

template <class CellOf> FontChoice FontCatalog::choose(const FontRequest& request, CellOf&& cell_of) const {
    const CatalogEntry* best = nullptr;
    long best_score = 0;
    int best_miss = 0;
    for (const CatalogEntry& e : entries_) {
        if (e.family != request.family) continue;
        int miss = 0;
        if (request.char_height > 0)
            miss = size_penalty(e.pixel_size, request.char_height);
        else if (request.cell_height > 0)
            miss = size_penalty(cell_of(e), request.cell_height);
        long score = static_cast<long>(miss) * 1000;
        if (e.bold != request.bold) score += request.bold ? 300 : 600; // bold can be made, not unmade
        if (e.slanted != request.italic) score += 400;
        if (request.average_width > 0) score += std::abs(e.average_width - request.average_width * 10) * 2;
        if (e.condensed) score += 50;
        if (e.resolution != 75) score += 10;
        if (!best || score < best_score) {
            best = &e;
            best_score = score;
            best_miss = miss;
        }
    }
    FontChoice choice;
    const int want = request.char_height > 0 ? request.char_height : request.cell_height;
    // A miss of up to one pixel either way keeps the crisp strike (penalty 2 or 3).
    if (best && (want <= 0 || best_miss <= 3)) {
        choice.path = best->path;
        choice.embolden = request.bold && !best->bold;
        return choice;
    }
    choice.path = outline_path(request.family, request.bold, request.italic);
    choice.outline = true;
    if (request.char_height > 0)
        choice.outline_char_height = request.char_height;
    else if (request.cell_height > 0)
        choice.outline_cell_height = request.cell_height;
    else
        choice.outline_char_height = 10;
    return choice;
}

} // namespace orv::gdi
