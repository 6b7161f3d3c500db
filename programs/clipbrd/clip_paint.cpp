// Drawing the clipboard: text wrapped to the window, a bitmap at its own size, a metafile picture
// fitted to the window when its mapping mode lets it scale.
#include <algorithm>
#include <cstring>
#include <string>

#include "clipbrd_ids.h"
#include "viewer_state.h"

namespace clipbrd {

namespace {

// Pixels kept clear on every side of text, both when measuring and when drawing.
constexpr int kTextMargin = 4;
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

// These are the only formats the viewer can draw; anything else falls to the notes in
// PaintClipboard.
bool IsShown(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_BITMAP || format == CF_METAFILEPICT;
}

// The text of the clipboard in the font it is drawn with.
std::string TextOf(UINT format, HFONT* font) {
    *font = static_cast<HFONT>(GetStockObject(format == CF_OEMTEXT ? OEM_FIXED_FONT : SYSTEM_FONT));
    HANDLE h = GetClipboardData(format);
    const char* p = h ? static_cast<const char*>(GlobalLock(h)) : nullptr;
    if (!p) return {};
    // strnlen stops at the block's size, so a block with no closing zero still yields only its own
    // bytes.
    std::string text(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);
    return text;
}

SIZE MeasureText(HDC dc, UINT format, int width) {
    HFONT font = 0;
    const std::string text = TextOf(format, &font);
    const HGDIOBJ old = SelectObject(dc, font);
    // The text wraps at the width less both margins, and that width is never below 1; DT_CALCRECT
    // then sets the rectangle to the wrapped text, and the result adds 8 to each side's total, so
    // a 200-wide window wraps at 192.
    RECT r{0, 0, std::max(1, width - 2 * kTextMargin), 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, kTextFormat | DT_CALCRECT);
    SelectObject(dc, old);
    return SIZE{r.right + 2 * kTextMargin, r.bottom + 2 * kTextMargin};
}

void DrawTextContent(HDC dc, UINT format, const RECT& client, int dy) {
    HFONT font = 0;
    const std::string text = TextOf(format, &font);
    const HGDIOBJ old = SelectObject(dc, font);
    // Only the top moves with the vertical scroll; lines wrap to the window, so the horizontal
    // scroll is not used for text.
    RECT r{kTextMargin, kTextMargin - dy, client.right - kTextMargin, client.bottom};
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, kTextFormat);
    SelectObject(dc, old);
}

SIZE BitmapSize() {
    BITMAP bm;
    HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

void DrawBitmap(HDC dc, int dx, int dy) {
    HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    const SIZE size = BitmapSize();
    if (!bitmap || size.cx == 0) return;
    HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // Drawing at -dx,-dy shows the part of the bitmap that starts at the scroll position.
    BitBlt(dc, -dx, -dy, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// A picture in the isotropic or anisotropic mode fills the window (keeping its shape in the
// isotropic one); the fixed modes draw at their own scale from the top-left corner.
void DrawPicture(HDC dc, const RECT& client) {
    HGLOBAL h = GetClipboardData(CF_METAFILEPICT);
    const auto* pict = h ? static_cast<const METAFILEPICT*>(GlobalLock(h)) : nullptr;
    if (!pict) return;
    // SaveDC and RestoreDC undo the mapping mode and extents, so later drawing on this dc is in
    // pixels again.
    const int saved = SaveDC(dc);
    SetMapMode(dc, pict->mm);
    if (pict->mm == MM_ISOTROPIC || pict->mm == MM_ANISOTROPIC) {
        // Without positive extents the window extent stays as SetMapMode set it, and only the
        // viewport is fitted to the client area.
        if (pict->xExt > 0 && pict->yExt > 0) SetWindowExt(dc, pict->xExt, pict->yExt);
        SetViewportExt(dc, client.right - client.left, client.bottom - client.top);
    }
    PlayMetaFile(dc, pict->hMF);
    RestoreDC(dc, saved);
    // pict->hMF is used while the block is locked, so the unlock comes after playing.
    GlobalUnlock(h);
}

void DrawNote(const Viewer& v, HDC dc, const RECT& client, UINT id) {
    const std::string note = LoadText(v.instance, id);
    // The note is inset 16 pixels on each side and centred.
    RECT r{client.left + 16, client.top + 16, client.right - 16, client.bottom - 16};
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, note.c_str(), static_cast<int>(note.size()), &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

SIZE ContentSize(UINT format, HDC dc, const RECT& client) {
    switch (format) {
        case CF_TEXT:
        case CF_OEMTEXT: return MeasureText(dc, format, client.right - client.left);
        case CF_BITMAP: return BitmapSize();
        default: return SIZE{0, 0}; // a picture fits the window; nothing shown scrolls nothing
    }
}

} // namespace

UINT ShownFormat(const Viewer& v) {
    if (v.chosen && IsClipboardFormatAvailable(v.chosen)) return v.chosen;
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
        if (IsShown(f)) return f;
    return 0;
}

void PaintClipboard(Viewer& v, HDC dc, const RECT& client) {
    // When the clipboard cannot be opened, nothing is painted over the background.
    if (!OpenClipboard(v.frame)) return;
    const UINT format = ShownFormat(v);
    switch (format) {
        case CF_TEXT:
        case CF_OEMTEXT: DrawTextContent(dc, format, client, v.scrollY); break;
        case CF_BITMAP: DrawBitmap(dc, v.scrollX, v.scrollY); break;
        case CF_METAFILEPICT: DrawPicture(dc, client); break;
        // An empty clipboard leaves the window blank; a note appears only when there are formats
        // but none of them can be shown.
        default:
            if (IsClipboardFormatAvailable(CF_OWNERDISPLAY))
                DrawNote(v, dc, client, STR_OWNER_DISPLAY);
            else if (CountClipboardFormats() > 0)
                DrawNote(v, dc, client, STR_CANNOT_SHOW);
            break;
    }
    CloseClipboard();
}

void UpdateScrollBars(Viewer& v) {
    RECT client;
    GetClientRect(v.frame, &client);
    // Content starts at zero, so a clipboard that cannot be opened gives no scrolling.
    v.content = SIZE{0, 0};
    if (OpenClipboard(v.frame)) {
        HDC dc = GetDC(v.frame);
        v.content = ContentSize(ShownFormat(v), dc, client);
        ReleaseDC(v.frame, dc);
        CloseClipboard();
    }
    // The range is how far the content overhangs the client area: 600 wide in a 400-wide window
    // gives 0 to 200, and content that fits gives 0.
    const int maxX = std::max(0, static_cast<int>(v.content.cx) - static_cast<int>(client.right));
    const int maxY = std::max(0, static_cast<int>(v.content.cy) - static_cast<int>(client.bottom));
    // Positions are pulled back into the new range, for example after the window grows.
    v.scrollX = std::min(v.scrollX, maxX);
    v.scrollY = std::min(v.scrollY, maxY);
    // The range is set without a redraw and the position with one, so each bar is drawn once.
    SetScrollRange(v.frame, SB_HORZ, 0, maxX, FALSE);
    SetScrollPos(v.frame, SB_HORZ, v.scrollX, TRUE);
    SetScrollRange(v.frame, SB_VERT, 0, maxY, FALSE);
    SetScrollPos(v.frame, SB_VERT, v.scrollY, TRUE);
}

} // namespace clipbrd
