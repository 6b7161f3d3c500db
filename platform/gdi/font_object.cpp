// Font objects: creation, the stock fonts and the hooks the object calls of the engine use.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gdi/font_hooks.h"
#include "gdi/font_state.h"

namespace orv::gdi {

namespace {

// Stock-object indices of the fonts.
constexpr int kOemFixedFont = 10;
constexpr int kAnsiFixedFont = 11;
constexpr int kAnsiVarFont = 12;
constexpr int kSystemFont = 13;
constexpr int kDeviceDefaultFont = 14;
constexpr int kSystemFixedFont = 16;

// The fixed description of a stock font: the file it is pinned to, the name it answers to, and the
// LOGFONT fields that are set before the font is realised.
struct StockSpec {
    const char* file; // relative to the bitmap font root
    const char* name;
    BYTE charset;
    BYTE pitch_and_family;
    INT16 weight;
};

// The system font and the fixed system font are both 7 pixels wide on average and 14 high, so
// views that measure with one and draw with the other line up.
constexpr StockSpec kSystemSpec{"75dpi/helvB12.pcf.gz", "System", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS,
                                FW_BOLD};
constexpr StockSpec kSystemFixedSpec{"misc/7x14.pcf.gz", "Fixedsys", ANSI_CHARSET, FIXED_PITCH | FF_MODERN,
                                     FW_NORMAL};
constexpr StockSpec kDialogSpec{"75dpi/helvR10.pcf.gz", "Helv", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS,
                                FW_NORMAL};
constexpr StockSpec kAnsiFixedSpec{"75dpi/courR12.pcf.gz", "Courier", ANSI_CHARSET, FIXED_PITCH | FF_MODERN,
                                   FW_NORMAL};
constexpr StockSpec kOemFixedSpec{"misc/8x13.pcf.gz", "Terminal", OEM_CHARSET, FIXED_PITCH | FF_MODERN,
                                  FW_NORMAL};

// DEVICE_DEFAULT_FONT shares the system font's description, and any index outside the switch gives
// null, which stock_font turns into 0.
const StockSpec* stock_spec(int index) {
    switch (index) {
        case kOemFixedFont: return &kOemFixedSpec;
        case kAnsiFixedFont: return &kAnsiFixedSpec;
        case kAnsiVarFont: return &kDialogSpec;
        case kSystemFont:
        case kDeviceDefaultFont: return &kSystemSpec;
        case kSystemFixedFont: return &kSystemFixedSpec;
        default: return nullptr;
    }
}

// The whole buffer is zeroed first, and at most LF_FACESIZE - 1 characters are copied, so the
// result is always terminated. A null name gives an empty face name, and a longer name keeps only
// its first LF_FACESIZE - 1 characters.
void copy_face_name(char (&out)[LF_FACESIZE], const char* name) {
    std::memset(out, 0, sizeof out);
    for (int i = 0; name && name[i] != '\0' && i < LF_FACESIZE - 1; ++i)
        out[i] = name[i];
}

// The font must be in the handle table before it is realised, because realize_font looks it up by
// handle.
HFONT make_stock(const StockSpec& spec) {
    auto font = std::make_unique<Font>();
    font->stock = true;
    font->pinned_path = spec.file;
    font->stock_face_name = spec.name;
    LOGFONT& lf = font->logfont;
    lf.lfWeight = spec.weight;
    lf.lfCharSet = spec.charset;
    lf.lfPitchAndFamily = spec.pitch_and_family;
    copy_face_name(lf.lfFaceName, spec.name);
    const HFONT h = font_state().fonts.add(std::move(font));
    // Describe the stock font by what it really is, so that CreateFontIndirect on the LOGFONT
    // that GetObject returns gives the same face back.
    if (RealizedFont* r = realize_font(h)) {
        // The font is fetched again through the table because `font` was moved into it. If
        // realisation fails, the height and width keep whatever the LOGFONT already held.
        Font* f = font_state().fonts.get(h);
        f->logfont.lfHeight = static_cast<INT16>(r->metrics().tmHeight);
        f->logfont.lfWidth = static_cast<INT16>(r->metrics().tmAveCharWidth);
    }
    return h;
}

// An unset variable and an empty one both give the fallback.
std::string env_or(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string(fallback);
}

} // namespace

// The state is built on first use and lives for the rest of the process.
FontState& font_state() {
    static FontState state;
    return state;
}

// The catalog is built on first use, with the roots read at that moment, so later changes to the
// environment variables do not move it.
FontCatalog& FontState::font_catalog() {
    if (!catalog) catalog.emplace(bitmap_font_root(), outline_font_root());
    return *catalog;
}

std::string bitmap_font_root() {
    return env_or("ORVANTEX_FONT_DIR", "/usr/share/fonts/X11");
}
std::string outline_font_root() {
    return env_or("ORVANTEX_OUTLINE_FONT_DIR", "/usr/share/fonts/truetype/liberation");
}

bool is_font(HGDIOBJ object) {
    return font_state().fonts.contains(object);
}

HFONT stock_font(int index) {
    const StockSpec* spec = stock_spec(index);
    if (!spec) return 0;
    // DEVICE_DEFAULT_FONT is the system font on the display.
    if (index == kDeviceDefaultFont) index = kSystemFont;
    FontState& s = font_state();
    auto it = s.stock.find(index);
    // A cached handle is reused only while the table still holds it; otherwise a new stock font is
    // made and cached.
    if (it != s.stock.end() && s.fonts.contains(it->second)) return it->second;
    const HFONT h = make_stock(*spec);
    s.stock[index] = h;
    return h;
}

HFONT default_font() {
    return stock_font(kSystemFont);
}
HFONT system_font() {
    return stock_font(kSystemFont);
}
HFONT system_fixed_font() {
    return stock_font(kSystemFixedFont);
}

// The dialog font has its own slot rather than an entry in the stock map. It uses the same
// description as ANSI_VAR_FONT but is a separate handle from stock_font(12).
HFONT dialog_font() {
    FontState& s = font_state();
    if (s.dialog == 0 || !s.fonts.contains(s.dialog)) s.dialog = make_stock(kDialogSpec);
    return s.dialog;
}

BOOL delete_font(HFONT font) {
    FontState& s = font_state();
    Font* f = s.fonts.get(font);
    if (!f) return FALSE;
    if (f->stock) return TRUE;
    s.fonts.remove(font);
    return TRUE;
}

// With a null `out`, the full LOGFONT size is returned whatever `size` is. Otherwise `size` is
// clamped to 0..sizeof(LOGFONT): a size of 10 copies the first 10 bytes and returns 10, and a
// negative size copies nothing and returns 0.
int get_font_object(HFONT font, int size, void* out) {
    const Font* f = font_state().fonts.get(font);
    if (!f) return 0;
    if (!out) return static_cast<int>(sizeof(LOGFONT));
    const int n = std::clamp(size, 0, static_cast<int>(sizeof(LOGFONT)));
    std::memcpy(out, &f->logfont, static_cast<std::size_t>(n));
    return n;
}

// Stock fonts stay in the table, so the handles cached in `stock` and `dialog` stay valid. Opened
// faces and realisations are kept.
void reset_fonts() {
    FontState& s = font_state();
    for (HANDLE h : s.fonts.handles()) {
        const Font* f = s.fonts.get(h);
        if (f && !f->stock) s.fonts.remove(h);
    }
}

// The cell height here is tmHeight, which is ascent plus descent.
SIZE average_char_size(HFONT font) {
    SIZE size;
    if (RealizedFont* r = realize_font(font)) {
        size.cx = r->metrics().tmAveCharWidth;
        size.cy = r->metrics().tmHeight;
    }
    return size;
}

// A font that is not stock reports the family of the face it was realised onto, not the face name
// in its LOGFONT. The result is empty when the handle is no font or cannot be realised.
std::string font_face_name(HFONT font) {
    const Font* f = font_state().fonts.get(font);
    if (!f) return {};
    if (f->stock) return f->stock_face_name;
    RealizedFont* r = realize_font(font);
    return r ? r->family_name() : std::string();
}

} // namespace orv::gdi

// Only the LOGFONT is stored, with its face name forced to be terminated. The face is chosen
// later, the first time realize_font is called. A null pointer gives 0.
HFONT CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont) return 0;
    auto font = std::make_unique<orv::gdi::Font>();
    font->logfont = *logFont;
    font->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return orv::gdi::font_state().fonts.add(std::move(font));
}

// Each integer argument is narrowed to INT16. The call then goes through CreateFontIndirect, so
// both creation calls share one path.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
    LOGFONT lf;
    lf.lfHeight = static_cast<INT16>(height);
    lf.lfWidth = static_cast<INT16>(width);
    lf.lfEscapement = static_cast<INT16>(escapement);
    lf.lfOrientation = static_cast<INT16>(orientation);
    lf.lfWeight = static_cast<INT16>(weight);
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outputPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    orv::gdi::copy_face_name(lf.lfFaceName, faceName);
    return CreateFontIndirect(&lf);
}
