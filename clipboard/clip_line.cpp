// The history list's line for one entry: its number, what it holds, and where it came from.
#include <cstring>
#include <string>

#include "clipboard/clip_stack.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// A text shows at most this many leading characters.
constexpr std::size_t kLongestShown = 79;
// The line's text column is 50 dialog base widths wide.
constexpr int kColumnBaseWidths = 50;

UINT FormatNameId(int format) {
    switch (format) {
        case CF_BITMAP: return IDS_FORMAT_BITMAP;
        case CF_METAFILEPICT: return IDS_FORMAT_METAFILE;
        case CF_SYLK: return IDS_FORMAT_SYLK;
        case CF_DIF: return IDS_FORMAT_DIF;
        case CF_TIFF: return IDS_FORMAT_TIFF;
        case CF_DIB: return IDS_FORMAT_DIB;
        case CF_PALETTE: return IDS_FORMAT_PALETTE;
        default: return IDS_FORMAT_OTHER;
    }
}

// The leading characters of `text` that fit beside the number in the list's width, tabs shown as
// blanks, followed by a tab. A cut that was too wide loses its last two characters.
std::string FittedText(HWND listBox, const char* text) {
    const std::size_t length = std::strlen(text);
    if (length == 0) return "\t";
    HDC dc = GetDC(listBox);
    HFONT font = static_cast<HFONT>(SendMessage(listBox, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : 0;
    // The number's room is measured over six characters: "[99] " and its terminating zero.
    static const char kNumberRoom[] = "[99] ";
    const int numberWidth = LOWORD(GetTextExtent(dc, kNumberRoom, 6));
    const int limit = kColumnBaseWidths * LOWORD(GetDialogBaseUnits());

    std::string candidate;
    bool tooWide = false;
    const std::size_t last = length < kLongestShown ? length : kLongestShown;
    for (std::size_t k = 1; k <= last; ++k) {
        candidate.push_back(text[k - 1] == '\t' ? ' ' : text[k - 1]);
        if (LOWORD(GetTextExtent(dc, candidate.c_str(), static_cast<int>(k))) + numberWidth >= limit) {
            tooWide = true;
            break;
        }
    }
    if (oldFont) SelectObject(dc, oldFont);
    ReleaseDC(listBox, dc);
    if (tooWide || length > kLongestShown - 1)
        candidate.resize(candidate.size() > 2 ? candidate.size() - 2 : 0);
    return candidate + "\t";
}

} // namespace

int FormatEntryLine(ClipStackRef stack, HWND listBox, int n) {
    const ClipEntry* entry = stack.head;
    while (entry && entry->number != n)
        entry = entry->next;
    if (!entry) return 0;

    std::string description;
    const auto* data = static_cast<const char*>(GlobalLock(entry->data));
    if (entry->format == CF_TEXT || entry->format == CF_OEMTEXT)
        description = FittedText(listBox, data ? data : "");
    else
        description = ResourceText(FormatNameId(entry->format));
    GlobalUnlock(entry->data);

    const auto* source = static_cast<const char*>(GlobalLock(entry->source));
    // "[%2i] " as the line's format writes the number.
    char number[8];
    wsprintf(number, "[%2i] ", n);
    const std::string line = std::string(number) + description + "[" + (source ? source : "") + "]";
    GlobalUnlock(entry->source);
    SendMessage(listBox, LB_INSERTSTRING, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(line.c_str()));
    return 1;
}

} // namespace orvantex
