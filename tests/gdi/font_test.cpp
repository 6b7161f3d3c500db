// Font objects: the fonts the layer fixes, the nearest-face choice and the object calls on fonts.
#include <cstring>
#include <filesystem>

#include "core/core_state.h"
#include "core/debug.h"
#include "gdi/font_catalog.h"
#include "gdi/font_hooks.h"
#include "gdi/font_object.h"
#include "gdi/text_render.h"
#include "gdi_fixture.h"
#include "win16/gdi_text.h"

using namespace orv::gdi;

namespace {

// Each helper selects the font into a throwaway memory DC or realizes it, reads the result and
// deletes the DC. The font handle itself stays alive, so a row can inspect the same font several
// times.
class FontTest : public GdiTest {
  protected:
    TEXTMETRIC metrics_of(HFONT font) {
        HDC dc = CreateCompatibleDC(0);
        SelectObject(dc, font);
        TEXTMETRIC tm;
        EXPECT_TRUE(GetTextMetrics(dc, &tm));
        DeleteDC(dc);
        return tm;
    }
    // Only the file name is kept, not the directory, so the expected values don't depend on where
    // the fonts are installed. A font that fails to realize reads as "(none)", which fails the
    // comparison instead of dereferencing null.
    std::string file_of(HFONT font) {
        RealizedFont* r = realize_font(font);
        return r ? std::filesystem::path(r->face_path()).filename().string() : std::string("(none)");
    }
    std::string face_of(HFONT font) {
        HDC dc = CreateCompatibleDC(0);
        SelectObject(dc, font);
        char name[LF_FACESIZE];
        // GetTextFace is given the size of the buffer, so the name it writes always fits in
        // LF_FACESIZE bytes.
        GetTextFace(dc, sizeof name, name);
        DeleteDC(dc);
        return name;
    }
};

} // namespace

// Each row lists the metrics one fixed font must realize to. variable is true for a variable-pitch
// font and is compared with the TMPF_FIXED_PITCH bit.
TEST_F(FontTest, TheFixedFontsHaveTheirChosenMetrics) {
    struct Row {
        const char* what;
        HFONT font;
        int height, ascent, descent, internal, average;
        bool variable;
        int weight;
        const char* face;
    };
    const Row rows[] = {
        {"dialog", dialog_font(), 12, 10, 2, 2, 6, true, FW_NORMAL, "Helv"},
        {"system", system_font(), 14, 11, 3, 2, 7, true, FW_BOLD, "System"},
        {"system fixed", system_fixed_font(), 14, 12, 2, 0, 7, false, FW_NORMAL, "Fixedsys"},
        {"ansi var", static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), 12, 10, 2, 2, 6, true, FW_NORMAL,
         "Helv"},
        {"ansi fixed", static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)), 13, 10, 3, 1, 7, false, FW_NORMAL,
         "Courier"},
        {"oem fixed", static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT)), 13, 11, 2, 0, 8, false, FW_NORMAL,
         "Terminal"},
    };
    for (const Row& r : rows) {
        // SCOPED_TRACE tags any failure inside the loop with the row's name.
        SCOPED_TRACE(r.what);
        const TEXTMETRIC tm = metrics_of(r.font);
        EXPECT_EQ(tm.tmHeight, r.height);
        EXPECT_EQ(tm.tmAscent, r.ascent);
        EXPECT_EQ(tm.tmDescent, r.descent);
        EXPECT_EQ(tm.tmInternalLeading, r.internal);
        // External leading is expected to be 0 for every font in the table.
        EXPECT_EQ(tm.tmExternalLeading, 0);
        EXPECT_EQ(tm.tmAveCharWidth, r.average);
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0, r.variable); // bit 0: variable pitch
        EXPECT_EQ(tm.tmWeight, r.weight);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_EQ(face_of(r.font), r.face);
    }
    // Views measure with the system font and draw with the fixed one: the widths must agree.
    EXPECT_EQ(metrics_of(system_font()).tmAveCharWidth, metrics_of(system_fixed_font()).tmAveCharWidth);
    // average_char_size must agree with the dialog row: cx is its average width 6 and cy is its
    // height 12.
    EXPECT_EQ(average_char_size(dialog_font()).cx, 6);
    EXPECT_EQ(average_char_size(dialog_font()).cy, 12);
    // Of the rows, only the OEM fixed font is checked for OEM_CHARSET.
    EXPECT_EQ(metrics_of(static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT))).tmCharSet, OEM_CHARSET);
}

TEST_F(FontTest, StockFontsAreSharedAndSurviveDeletion) {
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), system_font());
    // DEVICE_DEFAULT_FONT gives the same handle as SYSTEM_FONT.
    EXPECT_EQ(GetStockObject(DEVICE_DEFAULT_FONT), system_font());
    EXPECT_EQ(GetStockObject(SYSTEM_FIXED_FONT), system_fixed_font());
    EXPECT_EQ(stock_font(0), 0); // WHITE_BRUSH names no font
    const HFONT dialog = dialog_font();
    // DeleteObject reports success for a stock font and for the dialog font, yet neither handle is
    // freed: the next lines still find both as fonts.
    EXPECT_TRUE(DeleteObject(system_font()));
    EXPECT_TRUE(DeleteObject(dialog));
    EXPECT_TRUE(is_font(system_font()));
    EXPECT_EQ(dialog_font(), dialog);
    // reset_fonts keeps the dialog font's handle alive, unlike a created font, which it forgets.
    reset_fonts();
    EXPECT_TRUE(is_font(dialog));
}

TEST_F(FontTest, CreatedFontsKeepTheirLogfontAndDieOnce) {
    HFONT font =
        CreateFont(-14, 0, 0, 0, FW_BOLD, 1, 1, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Helv");
    ASSERT_NE(font, 0);
    // A null buffer asks only for the size, and 50 bytes is the size of the stored LOGFONT.
    EXPECT_EQ(GetObject(font, 0, nullptr), 50);
    LOGFONT lf;
    ASSERT_EQ(GetObject(font, sizeof lf, &lf), 50);
    EXPECT_EQ(lf.lfHeight, -14);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_STREQ(lf.lfFaceName, "Helv");
    // A short buffer gets the first bytes only.
    INT16 height = 0;
    // lfHeight is the first field of the LOGFONT, so a 2-byte buffer receives exactly -14.
    EXPECT_EQ(GetObject(font, 2, &height), 2);
    EXPECT_EQ(height, -14);
    EXPECT_TRUE(DeleteObject(font));
    // The first delete frees a created font, unlike a stock font. After that, DeleteObject,
    // GetObject and is_font all treat the handle as dead.
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), 0);
    EXPECT_FALSE(is_font(font));
    EXPECT_EQ(CreateFontIndirect(nullptr), 0);

    // A face name longer than the field is cut, never overrun.
    const std::string long_name(60, 'x');
    HFONT cut = CreateFont(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, long_name.c_str());
    ASSERT_EQ(GetObject(cut, sizeof lf, &lf), 50);
    // A 60-character name is stored as LF_FACESIZE - 1 characters plus the terminating zero.
    EXPECT_EQ(std::strlen(lf.lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));

    // reset_fonts forgets created fonts.
    HFONT other = CreateFont(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    reset_fonts();
    EXPECT_FALSE(is_font(other));
}

TEST_F(FontTest, AStockFontsLogfontGivesTheSameFaceBack) {
    for (HFONT stock : {system_font(), system_fixed_font(), dialog_font()}) {
        LOGFONT lf;
        ASSERT_EQ(GetObject(stock, sizeof lf, &lf), 50);
        // The LOGFONT read back from a stock font, when realized again, must lead to the same file
        // and the same average width as the stock font.
        HFONT copy = CreateFontIndirect(&lf);
        SCOPED_TRACE(lf.lfFaceName);
        EXPECT_EQ(file_of(copy), file_of(stock));
        EXPECT_EQ(metrics_of(copy).tmAveCharWidth, metrics_of(stock).tmAveCharWidth);
    }
}

TEST_F(FontTest, CreateFontPicksTheNearestFaceAndSize) {
    struct Row {
        int height;
        int width;
        int weight;
        BYTE italic;
        BYTE pitch_family;
        const char* face;
        const char* file; // the chosen file; "" for an outline face
        int weight_out;
    };
    // Each row asks for a height, width, weight, italic flag, pitch-family and face, and names the
    // file and weight that must result. The last two rows, at -40 and -5 pixels, expect outline
    // (.ttf) files rather than bitmap strikes.
    const Row rows[] = {
        {-10, 0, FW_NORMAL, 0, 0, "Helv", "helvR10.pcf.gz", FW_NORMAL},
        {12, 0, FW_NORMAL, 0, 0, "MS Sans Serif", "helvR10.pcf.gz", FW_NORMAL}, // cell 12, 75 dpi first
        {-11, 0, FW_NORMAL, 0, 0, "helv", "helvR08.pcf.gz", FW_NORMAL},         // 100 dpi 8 point is 11 px
        {-12, 0, FW_BOLD, 0, 0, "Helvetica", "helvB12.pcf.gz", FW_BOLD},
        {-14, 0, FW_NORMAL, 1, 0, "Arial", "helvO14.pcf.gz", FW_NORMAL},
        {-13, 0, FW_NORMAL, 0, 0, "Helv", "helvR12.pcf.gz",
         FW_NORMAL}, // a smaller strike before a larger one
        {-10, 0, FW_NORMAL, 0, 0, "Tms Rmn", "timR10.pcf.gz", FW_NORMAL},
        {-12, 0, FW_BOLD, 1, 0, "Times New Roman", "timBI12.pcf.gz", FW_BOLD},
        {-12, 0, FW_NORMAL, 0, 0, "Courier", "courR12.pcf.gz", FW_NORMAL},
        {0, 0, 0, 0, 0, "System", "helvB12.pcf.gz", FW_BOLD},
        {0, 0, 0, 0, 0, "Fixedsys", "7x14.pcf.gz", FW_NORMAL},
        {13, 8, 0, 0, 0, "Fixedsys", "8x13.pcf.gz", FW_NORMAL},      // the width chooses among 13-pixel cells
        {-10, 0, FW_BOLD, 0, 0, "Fixedsys", "6x10.pcf.gz", FW_BOLD}, // no bold strike: emboldened
        {-13, 0, 0, 0, FIXED_PITCH | FF_MODERN, "", "courR12.pcf.gz", FW_NORMAL},
        {-10, 0, 0, 0, FF_ROMAN, "No Such Face", "timR10.pcf.gz", FW_NORMAL},
        {-10, 0, 0, 0, FIXED_PITCH, "Helv", "courR10.pcf.gz", FW_NORMAL}, // fixed pitch wins over the name
        {-40, 0, FW_NORMAL, 0, 0, "Helv", "LiberationSans-Regular.ttf", FW_NORMAL},
        {-5, 0, FW_BOLD, 0, 0, "Tms Rmn", "LiberationSerif-Bold.ttf", FW_BOLD},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.face) + " " + std::to_string(r.height));
        HFONT font = CreateFont(r.height, r.width, 0, 0, r.weight, r.italic, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                r.pitch_family, r.face);
        EXPECT_EQ(file_of(font), r.file);
        const TEXTMETRIC tm = metrics_of(font);
        EXPECT_EQ(tm.tmWeight, r.weight_out);
        // A negative height asks for the character height, so tmHeight minus tmInternalLeading is
        // checked to within 1 pixel. A positive height asks for the cell height and must match
        // exactly. A height of 0 is not checked.
        if (r.height < 0) {
            EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, -r.height, 1);
        } else if (r.height > 0) {
            EXPECT_EQ(tm.tmHeight, r.height);
        }
        // TMPF_TRUETYPE must be set exactly when the chosen file ends in .ttf.
        const bool outline = std::string(r.file).ends_with(".ttf");
        EXPECT_EQ((tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0, outline);
        DeleteObject(font);
    }
}

// The table shows that -10 Fixedsys has no bold strike and is emboldened instead. Here the width
// of 'M' grows from 6 to 7, one pixel.
TEST_F(FontTest, EmboldenedFacesAreOnePixelWider) {
    HFONT regular = CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Fixedsys");
    HFONT bold = CreateFont(-10, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Fixedsys");
    HDC dc = CreateCompatibleDC(0);
    int a = 0, b = 0;
    SelectObject(dc, regular);
    GetCharWidth(dc, 'M', 'M', &a);
    SelectObject(dc, bold);
    GetCharWidth(dc, 'M', 'M', &b);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 7);
    DeleteDC(dc);
}

TEST_F(FontTest, RotatedTextIsMarkedAsNotDone) {
    orv::core::reset_module();
    HFONT level = CreateFont(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    ASSERT_NE(realize_font(level), nullptr);
    EXPECT_EQ(orv::core::fixme_count(), 0u);
    HFONT rotated = CreateFont(-10, 0, 900, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    ASSERT_NE(realize_font(rotated), nullptr); // drawn, but horizontally
    EXPECT_EQ(orv::core::fixme_count(), 1u);
}

TEST_F(FontTest, TheCatalogKeepsOnlyUnicodeFilesOfKnownFamilies) {
    // The directories don't exist, so the catalog holds only what add_index_line adds below.
    FontCatalog catalog("/nonexistent", "/nonexistent");
    // Each line is a file name followed by its font name. Only the first and fifth lines are
    // expected to become entries: the rest are malformed, have a non-numeric pixel size, are empty
    // or are rejected by the catalog's filter.
    const char* lines[] = {
        "helvR10.pcf.gz -adobe-helvetica-medium-r-normal--10-100-75-75-p-56-iso10646-1",
        "helvR10-ISO8859-1.pcf.gz -adobe-helvetica-medium-r-normal--10-100-75-75-p-56-iso8859-1",
        "lubR10.pcf.gz -b&h-lucida-medium-r-normal-sans-10-100-75-75-p-58-iso10646-1",
        "12x13ja.pcf.gz -misc-fixed-medium-r-normal-ja-13-120-75-75-c-120-iso10646-1",
        "6x13O.pcf.gz -misc-fixed-medium-o-semicondensed--13-120-75-75-c-60-iso10646-1",
        "garbage",
        "x.pcf.gz -adobe-helvetica-medium-r-normal--X-100-75-75-p-56-iso10646-1",
        "",
    };
    for (const char* line : lines)
        catalog.add_index_line("/f", line);
    ASSERT_EQ(catalog.entries().size(), 2u);
    const CatalogEntry& helv = catalog.entries()[0];
    // The entry's path is the directory passed to add_index_line joined with the file name.
    EXPECT_EQ(helv.path, "/f/helvR10.pcf.gz");
    EXPECT_EQ(helv.family, FontFamily::Helvetica);
    EXPECT_EQ(helv.pixel_size, 10);
    // The pixel size 10 and the average width 56 are taken from their fields in the font name.
    EXPECT_EQ(helv.average_width, 56);
    EXPECT_FALSE(helv.bold);
    const CatalogEntry& fixed = catalog.entries()[1];
    EXPECT_EQ(fixed.family, FontFamily::Fixed);
    // slanted comes from the 'o' slant field, and condensed from the "semicondensed" set width.
    EXPECT_TRUE(fixed.slanted);
    EXPECT_TRUE(fixed.condensed);
}
