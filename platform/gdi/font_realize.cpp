// Realisation: from a LOGFONT to a host face and its text metrics.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/codepage.h"
#include "core/debug.h"
#include "gdi/font_state.h"

namespace orv::gdi {

namespace {

// Names are kept in lower case because map_face_name lowers the requested name before comparing.
struct FaceNameMapping {
    std::string_view name; // lower case
    FontFamily family;
    bool bold = false; // the face exists only in bold ("System")
    bool oem = false;  // the face exists only with the OEM character set ("Terminal")
};

// The face names programs of the time asked for, and the host family that stands in for each.
constexpr FaceNameMapping kFaceNames[] = {
    {"helv", FontFamily::Helvetica},
    {"helvetica", FontFamily::Helvetica},
    {"ms sans serif", FontFamily::Helvetica},
    {"arial", FontFamily::Helvetica},
    {"swiss", FontFamily::Helvetica},
    {"tms rmn", FontFamily::Times},
    {"times", FontFamily::Times},
    {"times new roman", FontFamily::Times},
    {"ms serif", FontFamily::Times},
    {"roman", FontFamily::Times},
    {"courier", FontFamily::Courier},
    {"courier new", FontFamily::Courier},
    {"modern", FontFamily::Courier},
    {"new century schoolbook", FontFamily::Schoolbook},
    {"century schoolbook", FontFamily::Schoolbook},
    {"system", FontFamily::Helvetica, true},
    {"fixedsys", FontFamily::Fixed},
    {"fixed", FontFamily::Fixed},
    {"terminal", FontFamily::Fixed, false, true},
};

// Each byte is converted through unsigned char so that bytes above 0x7F reach tolower as valid
// values.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matching is exact apart from case: "ARIAL" maps to Helvetica, but "Arial Black" matches nothing
// and gives nullopt.
std::optional<FaceNameMapping> map_face_name(std::string_view name) {
    const std::string key = lower(name);
    for (const auto& m : kFaceNames)
        if (m.name == key) return m;
    return std::nullopt;
}

// The family nibble decides first. Otherwise the pitch bits do: VARIABLE_PITCH | FF_SWISS gives
// Helvetica, and FIXED_PITCH | FF_DONTCARE gives Courier.
FontFamily family_from_bits(BYTE pitch_and_family) {
    switch (pitch_and_family & 0xF0) {
        case FF_ROMAN: return FontFamily::Times;
        case FF_MODERN: return FontFamily::Courier;
        default: break;
    }
    return (pitch_and_family & 0x03) == FIXED_PITCH ? FontFamily::Courier : FontFamily::Helvetica;
}

// The reverse mapping fills the family bits of tmPitchAndFamily. Schoolbook reports FF_ROMAN and
// Fixed reports FF_MODERN.
BYTE family_bits(FontFamily family) {
    switch (family) {
        case FontFamily::Helvetica: return FF_SWISS;
        case FontFamily::Times:
        case FontFamily::Schoolbook: return FF_ROMAN;
        case FontFamily::Courier:
        case FontFamily::Fixed: return FF_MODERN;
    }
    return FF_DONTCARE;
}

// Any path outside a /100dpi/ directory, misc/ included, counts as 75 dpi.
int resolution_of(std::string_view path) {
    return path.find("/100dpi/") != std::string_view::npos ? 100 : 75;
}

struct Resolved {
    FontRequest request;
    BYTE charset = ANSI_CHARSET;
};

// The sign of lfHeight picks what is asked for. A height of -12 asks for a 12-pixel character
// height and 14 asks for a 14-pixel cell. A height of 0 falls back to the default sizes: char
// height 12 for "System", a 14-pixel cell for "Fixedsys", and char height 10 otherwise.
Resolved resolve(const LOGFONT& lf) {
    Resolved r;
    // The length is bounded by LF_FACESIZE, so a face name without a terminator is still read
    // safely.
    const std::string_view face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    const auto mapping = map_face_name(face);
    FontFamily family = mapping ? mapping->family : family_from_bits(lf.lfPitchAndFamily);
    // A proportional face asked for with fixed pitch: the target gave a fixed face instead.
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH &&
        (family == FontFamily::Helvetica || family == FontFamily::Times || family == FontFamily::Schoolbook))
        family = FontFamily::Courier;
    r.request.family = family;
    // A bold-only face such as "System" is bold even when lfWeight is FW_NORMAL.
    r.request.bold = lf.lfWeight >= FW_SEMIBOLD || (mapping && mapping->bold);
    r.request.italic = lf.lfItalic != 0;
    r.request.average_width = std::abs(lf.lfWidth);
    if (lf.lfHeight < 0) {
        r.request.char_height = -lf.lfHeight;
    } else if (lf.lfHeight > 0) {
        r.request.cell_height = lf.lfHeight;
    } else if (family == FontFamily::Fixed) {
        r.request.cell_height = 14; // the fixed system font's cell
    } else {
        r.request.char_height = mapping && mapping->bold ? 12 : 10; // the system or the dialog font
    }
    // "Terminal" forces the OEM set whatever lfCharSet says.
    r.charset = (mapping && mapping->oem) || lf.lfCharSet == OEM_CHARSET ? OEM_CHARSET : ANSI_CHARSET;
    return r;
}

// Faces are cached forever under path, sizes and embolden flag. A failure is not cached, so every
// request tries the file again, but the message is printed once per path.
FontFace* open_face(const std::string& path, int char_height, int cell_height, bool embolden) {
    FontState& s = font_state();
    const std::string key = path + "|" + std::to_string(char_height) + "|" + std::to_string(cell_height) +
                            (embolden ? "|b" : "|r");
    auto it = s.faces.find(key);
    if (it != s.faces.end()) return it->second.get();
    auto face = FontFace::open(path, char_height, cell_height, embolden);
    if (!face) {
        if (s.reported_missing.insert(path).second)
            std::fprintf(stderr,
                         "orvantex: cannot open the font file %s (are xfonts-75dpi, xfonts-100dpi, "
                         "xfonts-base and fonts-liberation installed?)\n",
                         path.c_str());
        return nullptr;
    }
    return s.faces.emplace(key, std::move(face)).first->second.get();
}

// The face's address can serve as a key because faces are never removed from their map. Font
// objects with equal requests therefore share one RealizedFont and its glyph cache.
RealizedFont* share_realization(FontFace& face, BYTE charset, bool italic, bool underline, bool strike_out,
                                BYTE bits, int resolution) {
    FontState& s = font_state();
    char key_tail[64];
    std::snprintf(key_tail, sizeof key_tail, "|%p|%d|%d|%d|%d|%d|%d", static_cast<void*>(&face), charset,
                  italic, underline, strike_out, bits, resolution);
    auto it = s.realized.find(key_tail);
    if (it != s.realized.end()) return it->second.get();
    auto r = std::make_unique<RealizedFont>(face, charset, italic, underline, strike_out, bits, resolution);
    return s.realized.emplace(key_tail, std::move(r)).first->second.get();
}

// A stock font skips the catalog and opens its pinned file at the file's own size.
RealizedFont* realize(const Font& font) {
    const LOGFONT& lf = font.logfont;
    if (font.stock) {
        const std::string path = bitmap_font_root() + "/" + font.pinned_path;
        FontFace* face = open_face(path, 0, 0, false);
        if (!face) return nullptr;
        return share_realization(*face, lf.lfCharSet == OEM_CHARSET ? OEM_CHARSET : ANSI_CHARSET, false,
                                 false, false, lf.lfPitchAndFamily & 0xF0, resolution_of(path));
    }
    if (lf.lfEscapement != 0 || lf.lfOrientation != 0)
        core::fixme("fonts: rotated text (lfEscapement, lfOrientation) is drawn horizontally");
    const Resolved want = resolve(lf);
    FontCatalog& catalog = font_state().font_catalog();
    // The face is opened to read ascent plus descent; a file that cannot be opened counts as a
    // cell of 0.
    auto cell_of = [](const CatalogEntry& e) {
        FontFace* f = open_face(e.path, 0, 0, false);
        return f ? f->metrics().ascent + f->metrics().descent : 0;
    };
    // Judging a cell height needs the file open; a strike whose em alone is far off cannot win, so
    // it is judged by its em and never opened.
    const int wanted_cell = want.request.cell_height;
    auto cheap_cell_of = [&](const CatalogEntry& e) {
        // For a wanted cell of 14, a pixel size of 16 (over 15) or 6 (twice 6 is under 14) is
        // returned unopened, while 13 is opened and measured.
        if (wanted_cell > 0 && (e.pixel_size > wanted_cell + 1 || e.pixel_size * 2 < wanted_cell))
            return e.pixel_size;
        return cell_of(e);
    };
    const FontChoice choice = catalog.choose(want.request, cheap_cell_of);
    FontFace* face =
        open_face(choice.path, choice.outline_char_height, choice.outline_cell_height, choice.embolden);
    if (!face) return nullptr;
    bool italic = want.request.italic;
    // For a bitmap strike, tmItalic reports whether the chosen file is slanted, not what was
    // asked; the last catalog entry with that path decides.
    if (!choice.outline) {
        for (const CatalogEntry& e : catalog.entries())
            if (e.path == choice.path) italic = e.slanted;
    }
    return share_realization(*face, want.charset, italic, lf.lfUnderline != 0, lf.lfStrikeOut != 0,
                             family_bits(want.request.family),
                             choice.outline ? 96 : resolution_of(choice.path));
}

} // namespace

// The realisation is cached in the font object. A null result is stored as null, so the next call
// tries again.
RealizedFont* realize_font(HFONT font) {
    Font* f = font_state().fonts.get(font);
    if (!f) return nullptr;
    if (!f->realized) f->realized = realize(*f);
    return f->realized;
}

RealizedFont::RealizedFont(FontFace& face, BYTE charset, bool italic, bool underline, bool strike_out,
                           BYTE family, int resolution)
    : face_(face), charset_(charset), underline_(underline), strike_out_(strike_out) {
    const FaceMetrics& m = face.metrics();
    TEXTMETRIC& tm = metrics_;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmHeight = m.ascent + m.descent;
    // Internal leading is the cell minus the em: ascent 11, descent 3 and pixel size 12 give a
    // height of 14 and a leading of 2.
    tm.tmInternalLeading = tm.tmHeight - m.pixel_size;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = m.average_width;
    tm.tmMaxCharWidth = m.max_width;
    tm.tmWeight = m.bold ? FW_BOLD : FW_NORMAL;
    tm.tmItalic = italic ? 1 : 0;
    tm.tmUnderlined = underline ? 1 : 0;
    tm.tmStruckOut = strike_out ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    // Bit 0 set means variable pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>((m.fixed_pitch ? 0 : TMPF_FIXED_PITCH) | family |
                                            (m.outline ? TMPF_VECTOR | TMPF_TRUETYPE : 0));
    tm.tmCharSet = charset;
    tm.tmOverhang = 0; // emboldened advances already include the extra pixel
    tm.tmDigitizedAspectX = resolution;
    tm.tmDigitizedAspectY = resolution;
}

// Bytes are read as code page 437 for OEM fonts and 1252 otherwise. The glyph is stored in glyphs_
// so that later glyph() calls answer from the array.
const Glyph& RealizedFont::load(BYTE c) {
    const char32_t cp = charset_ == OEM_CHARSET ? core::cp437_to_unicode(c) : core::cp1252_to_unicode(c);
    const Glyph& g = face_.glyph(cp);
    glyphs_[c] = &g;
    return g;
}

// The line sits one row below the baseline when the descent has room for it. With ascent 11 and
// descent 3 that is row 12; with a descent of 1 it is row 11.
int RealizedFont::underline_row() const {
    return metrics_.tmAscent + (metrics_.tmDescent > 1 ? 1 : 0);
}

// With ascent 11 and leading 2, the em above the baseline is 9, and 9 * 3 / 10 + 1 = 3, so the
// line sits on row 8.
int RealizedFont::strike_out_row() const {
    return metrics_.tmAscent - std::max(1, (metrics_.tmAscent - metrics_.tmInternalLeading) * 3 / 10 + 1);
}

// A height of 14 with leading 2 gives 12 / 16 = 0, raised to 1; a height of 36 with leading 4
// gives 2.
int RealizedFont::line_thickness() const {
    return std::max(1, (metrics_.tmHeight - metrics_.tmInternalLeading) / 16);
}

} // namespace orv::gdi
