// Font objects (HFONT) and their realisation onto host faces.
//
// A font object keeps the LOGFONT it was made from; the first time it is measured or drawn it
// is realised: the nearest face and size are chosen, the file is opened and its text metrics are
// worked out. Realisations are shared by every font object that asks for the same thing, and
// they live until the process ends (faces are few and glyph caches are worth keeping).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "gdi/font_face.h"
#include "win16/gdi_text.h"
#include "win16/types.h"

namespace orv::gdi {

// A realised font: the face, the character set its text is read in, and its metrics.
class RealizedFont {
  public:
    RealizedFont(FontFace& face, BYTE charset, bool italic, bool underline, bool strike_out, BYTE family_bits,
                 int resolution);

    const TEXTMETRIC& metrics() const { return metrics_; }
    int height() const { return metrics_.tmHeight; }
    int ascent() const { return metrics_.tmAscent; }
    int average_width() const { return metrics_.tmAveCharWidth; }
    bool underline() const { return underline_; }
    bool strike_out() const { return strike_out_; }
    BYTE charset() const { return charset_; }
    const std::string& family_name() const { return face_.metrics().family; }
    const std::string& face_path() const { return face_.path(); }
    // The glyph of one text byte, read in the font's character set.
    const Glyph& glyph(BYTE c) {
        const Glyph* g = glyphs_[c];
        return g ? *g : load(c);
    }
    int advance(BYTE c) { return glyph(c).advance; }

    // Rows, counted from the top of the cell, of the underline and the strike-out line.
    int underline_row() const;
    int strike_out_row() const;
    int line_thickness() const;

  private:
    const Glyph& load(BYTE c);

    FontFace& face_;
    BYTE charset_;
    bool underline_;
    bool strike_out_;
    TEXTMETRIC metrics_;
    std::array<const Glyph*, 256> glyphs_{};
};

// The realisation of a font handle, or null for a handle that is no font or whose face cannot be
// opened (the fonts are not installed: the reason is printed once).
RealizedFont* realize_font(HFONT font);
// The name GetTextFace reports for a font.
std::string font_face_name(HFONT font);

// The fonts the layer fixes once. Never deleted; DeleteObject on them answers TRUE and keeps them.
HFONT dialog_font();       // "Helv" 8 of dialog templates: Helvetica 10 at 75 dpi, 6 x 12
HFONT system_font();       // bold Helvetica 12 at 75 dpi, 7 x 14
HFONT system_fixed_font(); // misc fixed 7x14: the same average width as the system font

// Average character width and cell height of a font: the base of dialog units.
SIZE average_char_size(HFONT font);

// Where the font files are looked for: ORVANTEX_FONT_DIR (default /usr/share/fonts/X11) and
// ORVANTEX_OUTLINE_FONT_DIR (default /usr/share/fonts/truetype/liberation).
std::string bitmap_font_root();
std::string outline_font_root();

} // namespace orv::gdi
