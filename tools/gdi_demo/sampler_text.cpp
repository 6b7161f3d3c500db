// The text panels of the sampler: the fonts the layer fixes, logical fonts, and DrawText.
#include <cstdio>
#include <cstring>
#include <string>

#include "sampler.h"

namespace sampler {

namespace {

void out(HDC dc, int x, int y, const std::string& text) {
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Describes the font selected in dc on one line: the face GetTextFace reports, plus its height,
// ascent, average width and largest width from TEXTMETRIC.
std::string describe(HDC dc, const char* what) {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    char face[LF_FACESIZE];
    GetTextFace(dc, sizeof face, face);
    char line[160];
    std::snprintf(line, sizeof line, "%s \"%s\": %d high, ascent %d, avg %d, max %d, %s", what, face,
                  tm.tmHeight, tm.tmAscent, tm.tmAveCharWidth, tm.tmMaxCharWidth,
                  (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? "variable" : "fixed");
    return line;
}

void frame(HDC dc, const RECT& r) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

} // namespace

void fonts(HDC dc, const RECT& a) {
    const int x = a.left;
    int y = a.top;
    SetBkMode(dc, TRANSPARENT);
    const std::string sample = "\xC0\xC9\xCE\xF5\xFC \xDF \x80 5 \x84quoted\x93 \x97 dash, 0123456789";
    struct Stock {
        int index;
        const char* name;
    };
    const Stock stock[] = {
        {SYSTEM_FONT, "System"}, {SYSTEM_FIXED_FONT, "Fixed"}, {ANSI_VAR_FONT, "Dialog font"}};
    for (const Stock& s : stock) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(s.index));
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        SetTextColor(dc, RGB(0, 0, 128));
        out(dc, x, y, describe(dc, s.name));
        // Each stock font takes its height for the description and its height plus 2 for the
        // sample, so a 16-pixel font moves y down by 34.
        y += tm.tmHeight;
        SetTextColor(dc, RGB(0, 0, 0));
        out(dc, x + 10, y, sample);
        y += tm.tmHeight + 2;
        SelectObject(dc, old);
    }

    // Logical fonts: the nearest face, with the attributes drawn by the text code.
    struct Logical {
        int height, weight;
        BYTE italic, underline, strike;
        const char* face;
        const char* text;
    };
    const Logical logical[] = {
        {-14, FW_BOLD, 1, 0, 0, "Tms Rmn", "Tms Rmn 14 bold italic"},
        {-12, FW_NORMAL, 0, 1, 0, "Courier", "Courier 12 underlined"},
        {-18, FW_NORMAL, 0, 0, 1, "Helv", "Helv 18 struck out"},
    };
    // The first two fonts share a row, 180 pixels apart, and the third goes 18 pixels lower.
    const POINT at[] = {{x, y}, {x + 180, y}, {x, y + 18}};
    for (int i = 0; i < 3; ++i) {
        const Logical& l = logical[i];
        // Negative heights ask for character height rather than cell height. Italic, underline and
        // strike-out are passed as flags.
        HFONT f = CreateFont(l.height, 0, 0, 0, l.weight, l.italic, l.underline, l.strike, ANSI_CHARSET, 0, 0,
                             0, 0, l.face);
        HGDIOBJ old = SelectObject(dc, f);
        out(dc, at[i].x, at[i].y, l.text);
        SelectObject(dc, old);
        DeleteObject(f);
    }

    // The OEM font reads code page 437: box drawing characters.
    SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
    out(dc, x + 180, y + 16, "\xDA\xC4\xC4\xC2\xC4\xC4\xBF OEM \xB0\xB1\xB2\xDB");
    out(dc, x + 180, y + 29, "\xC0\xC4\xC4\xC1\xC4\xC4\xD9 code page 437");
    // Moving down 44 pixels clears the logical-font rows and the two OEM lines at y + 16 and y +
    // 29.
    y += 44;

    HFONT outline = CreateFont(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    HGDIOBJ old = SelectObject(dc, outline);
    char face[LF_FACESIZE];
    // GetTextFace reports the face actually chosen, which shows whether the request for Helv was
    // met.
    GetTextFace(dc, sizeof face, face);
    out(dc, x, y, std::string("Helv 28 bold: ") + face);
    SelectObject(dc, old);
    DeleteObject(outline);
    y += 34;

    // Opaque text in colours, and extra character spacing.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // OPAQUE fills the text's cell box with the yellow background before the red text is drawn.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 0));
    SetTextColor(dc, RGB(192, 0, 0));
    out(dc, x, y, " opaque red on yellow ");
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // Three extra pixels follow each character. The spacing and the background colour are reset
    // afterwards.
    SetTextCharacterExtra(dc, 3);
    out(dc, x + 200, y, "spaced by 3");
    SetTextCharacterExtra(dc, 0);
    SetBkColor(dc, RGB(255, 255, 255));
}

void draw_text_layouts(HDC dc, const RECT& a) {
    const int x = a.left, y = a.top;
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    struct Sample {
        RECT box;
        const char* text;
        UINT format;
        const char* caption;
    };
    // In the third sample, & underlines the letter after it and && draws a single &. In the fifth,
    // DT_TABSTOP takes the tab size from the high byte of the format, here 9 characters instead of
    // 8.
    const Sample samples[] = {
        {{x, y + 12, x + 100, y + 46}, "Centred", DT_CENTER | DT_VCENTER | DT_SINGLELINE, "CENTER VCENTER"},
        {{x + 108, y + 12, x + 208, y + 46},
         "Bottom right",
         DT_RIGHT | DT_BOTTOM | DT_SINGLELINE,
         "RIGHT BOTTOM"},
        {{x + 216, y + 12, x + 336, y + 46},
         "&File  &Edit  Fo&rmat  R&&D",
         DT_VCENTER | DT_SINGLELINE,
         "& prefixes"},
        {{x, y + 64, x + 160, y + 124},
         "DrawText breaks long lines between words and keeps a word that is too long whole: "
         "Supercalifragilistic.",
         DT_WORDBREAK,
         "WORDBREAK"},
        {{x + 168, y + 64, x + 336, y + 124},
         "Name\tSize\tDate\nREADME\t1,024\t16.12.26\nA.BAT\t98,304\t1.4.26",
         DT_EXPANDTABS | DT_TABSTOP | (9 << 8),
         "EXPANDTABS, 9 per stop"},
    };
    for (const Sample& s : samples) {
        frame(dc, s.box);
        label(dc, s.box.left, s.box.top - 12, s.caption);
        // DrawText may change the rectangle it is given, so it gets a copy and the frame keeps the
        // original box. A length of -1 means the text ends at its terminator.
        RECT r = s.box;
        DrawText(dc, s.text, -1, &r, s.format);
    }

    // The installer's split meter: one text, centred, drawn twice with the colours swapped and
    // each half clipped to its side.
    const RECT meter{x, y + 144, x + 160, y + 162};
    // The split sits 67 pixels into the 160-pixel meter, close to the 42% it shows.
    const int split = meter.left + 67;
    const RECT done{meter.left, meter.top, split, meter.bottom};
    const RECT rest{split, meter.top, meter.right, meter.bottom};
    // Both calls centre the same text on the meter's middle, so the two halves line up across the
    // split.
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    const int cx = (meter.left + meter.right) / 2;
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 255));
    // ETO_OPAQUE fills the clipping rectangle with the background colour and ETO_CLIPPED keeps the
    // text inside it. Here that gives white on blue, left of the split.
    ExtTextOut(dc, cx, meter.top + 3, ETO_OPAQUE | ETO_CLIPPED, &done, "42%", 3, nullptr);
    SetTextColor(dc, RGB(0, 0, 255));
    SetBkColor(dc, RGB(255, 255, 255));
    // The same text is then drawn blue on white, right of the split.
    ExtTextOut(dc, cx, meter.top + 3, ETO_OPAQUE | ETO_CLIPPED, &rest, "42%", 3, nullptr);
    // Left alignment and black text go back in for the drawing that follows.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetTextColor(dc, RGB(0, 0, 0));
    frame(dc, meter);
    label(dc, meter.left, meter.top - 12, "ExtTextOut split meter");

    // TabbedTextOut with one repeating stop (every 4 characters from an origin).
    SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    // The stop is 28 pixels, 4 characters of 7 pixels each, counted from the origin x + 175. A
    // single stop repeats, so tabs land at x + 203, x + 231, x + 259 and on. "0000" ends at x +
    // 196 and moves to x + 203, and "4F 72" ends at x + 238 and moves to x + 259.
    const int stop[] = {4 * 7};
    const char* row = "0000\t4F 72\t76 61\t6E";
    TabbedTextOut(dc, x + 168, y + 146, row, static_cast<int>(std::strlen(row)), 1, stop, x + 168 + 7);
    label(dc, x + 168, y + 132, "TabbedTextOut, one stop");
}

} // namespace sampler
