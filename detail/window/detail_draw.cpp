// One line of the detail list: picture, name, attribute letters, date and time, size, each in
// the colour its highlight rule gives.
#include "detail/window/detail_draw.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "detail/icon_cache.h"
#include "detail/tiles.h"
#include "detail/window/detail_rules.h"
#include "detail/window/detail_state.h"
#include "detail/window/grouped_number.h"
#include "frame/formats.h"
#include "frame/helpers.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

void Text(HDC dc, int x, int y, const std::string& text) {
    // Draws the whole string at (x, y) in the DC's current colours and alignment; the length is
    // passed, so no terminator is needed.
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// A file's picture: its program's icon, a document's program icon, or the fixed tiles.
POINT FilePicture(const DetailEntry& e) {
    char name[kDetailNameSize];
    std::memcpy(name, e.name, sizeof name);
    if (IsProgramFile(name)) {
        std::optional<POINT> tile = ProgramIconTile(name);
        return tile ? *tile : kTileRunningFigure;
    }
    if (IsAssociatedFile(name)) {
        char program[260] = {};
        // FindExecutable looks the document up in the current path; a result of at least 32 counts
        // as found, with `program` then holding the executable's name for the icon lookup.
        HINSTANCE found = FindExecutable(name, mainState().currentPathText, program);
        if (found >= 32) {
            if (std::optional<POINT> tile = ProgramIconTile(program)) return *tile;
        }
        return kTilePage;
    }
    return kTileNoSign;
}

std::string SizeText(const DetailEntry& e) {
    // Bit 0x10 marks a directory, whose size field holds an entry count, so it is printed as a
    // plain number padded to nine places with the entries suffix rather than grouped as bytes.
    if (e.attributes & 0x10) {
        char text[48];
        std::snprintf(text, sizeof text, "%9llu%s", static_cast<unsigned long long>(e.size),
                      ResourceText(IDS_ENTRIES_SUFFIX));
        return text;
    }
    return FormatThousands64(e.size) + ResourceText(IDS_BYTES_SUFFIX);
}

} // namespace

void DrawDetailEntry(const DRAWITEMSTRUCT& item, HBRUSH brush) {
    HDC dc = item.hDC;
    // The rectangle is cleared first, so an item whose record cannot be found is left as a blank
    // row.
    FillRect(dc, &item.rcItem, brush);
    const DetailEntry* entry = EntryOf(item.itemData);
    if (!entry) return;
    const DetailEntry& e = *entry;
    const SettingsRecord& settings = mainState().settings;
    const HighlightColors& colors = Highlights();

    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // Every column below is placed in multiples of the average character width, so the layout
    // follows the font.
    const int cx = tm.tmAveCharWidth;
    const int x0 = item.rcItem.left;
    const int y = item.rcItem.top;
    const COLORREF nameColor = NameColor(e.attributes, colors);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, colors.backgroundColor);

    // Picture and the displayed name.
    std::string shown = e.name;
    int pictureX = x0;
    POINT picture;
    // Only plain directories are bracketed by the fill, so a leading bracket marks them here.
    const bool directory = e.name[0] == '[';
    if (directory) {
        // Both brackets are blanked rather than removed, so the width stays the same: "[docs]"
        // shows as " docs ".
        shown.front() = ' ';
        if (const std::size_t close = shown.find(']'); close != std::string::npos) shown[close] = ' ';
        // "[.]" gets the grey open folder and "[..]" the open folder; any other directory gets the
        // closed folder, shifted right by one and a half widths.
        if (e.name[1] == '.' && e.name[2] == ']') {
            picture = kTileOpenGreyFolder;
        } else if (e.name[2] == '.') {
            picture = kTileOpenFolder;
        } else {
            picture = kTileClosedFolder;
            pictureX = x0 + 3 * cx / 2;
        }
    } else {
        picture = FilePicture(e);
    }
    DrawTile(dc, picture.x, picture.y, pictureX, y, kTileTransparent);
    // For a closed folder the name starts at x0 + 4 cx, for a file at x0 + 2.5 cx.
    const int nameX = pictureX + 5 * cx / 2;

    // The name, reversed behind its characters when selected.
    if (item.itemState & ODS_SELECTED) {
        // The swapped colours apply to the name only; the background is restored at once so the
        // later columns are drawn unreversed.
        SetBkColor(dc, nameColor);
        SetTextColor(dc, colors.backgroundColor);
        Text(dc, nameX, y, shown);
        SetBkColor(dc, colors.backgroundColor);
    } else {
        SetTextColor(dc, nameColor);
        Text(dc, nameX, y, shown);
    }

    // The attribute letters, never reversed.
    SetTextColor(dc, nameColor);
    // A directory's letters move with its shifted name, while a file's sit at 16 widths; the array
    // is read as a C string, its fifth byte being zero from the zeroed record.
    Text(dc, directory ? nameX + 16 * cx : x0 + 16 * cx, y, e.attributeLetters);

    // Date and time, by age.
    DOSDATE today;
    // A date later than today wraps to a very large unsigned age in AgeInDays and takes the old
    // colour.
    DosGetDate(&today);
    char date[kDateTimeTextSize];
    // The returned character count feeds both TextOut and the size column's position.
    const int n = FormatDateTime(date, e.time, e.date, settings.dateTimeOption);
    const int xd = x0 + 45 * cx / 2;
    SetTextColor(dc, AgeColor(AgeInDays(e.date, today), settings, colors));
    TextOut(dc, xd, y, date, n);

    // Size, right-aligned, by size.
    SetTextColor(dc, SizeColor(e.size, settings, colors));
    const UINT align = SetTextAlign(dc, TA_RIGHT);
    // With TA_RIGHT the x given is the right edge: for a 17-character date that is xd + 35 cx, so
    // sizes line up on every row.
    Text(dc, xd + (n + 18) * cx, y, SizeText(e));
    // The alignment and text colour are put back so later drawing on this DC starts left-aligned
    // in the plain colour.
    SetTextAlign(dc, align);
    SetTextColor(dc, colors.plainColor);
}

} // namespace orvantex
