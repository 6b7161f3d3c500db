// The detail window's totals: the counts of the last fill and the current drive's figures.
#include "detail/window/detail_totals.h"

#include <cstdio>

#include "detail/window/detail_state.h"
#include "detail/window/grouped_number.h"
#include "frame/helpers.h"
#include "mainwin/resource_display.h"
#include "resources/orvantex_ids.h"
#include "settings/settings_record.h"
#include "win16/windows.h"

namespace orvantex {

std::array<std::string, 3> TotalsLines(int directoryCount, int fileCount, std::uint64_t totalBytes,
                                       std::uint64_t driveFree, std::uint64_t driveTotal) {
    // Three lines, top to bottom: the directory count, the files with their bytes, and the drive's
    // used and total bytes.
    std::array<std::string, 3> lines;
    char text[160];
    // ResourceText shares one buffer, so each text is copied before the next is read.
    const std::string contains = ResourceText(IDS_CONTAINS);
    const std::string directories =
        ResourceText(directoryCount == 1 ? IDS_DIRECTORY_SINGULAR : IDS_DIRECTORIES_PLURAL);
    std::snprintf(text, sizeof text, "%s%d %s,", contains.c_str(), directoryCount, directories.c_str());
    lines[0] = text;

    const std::string filesFor = ResourceText(IDS_FILES_FOR_TOTAL);
    const std::string bytesDot = ResourceText(IDS_BYTES_DOT);
    lines[1] = std::to_string(fileCount) + filesFor + FormatThousands64(totalBytes) + bytesDot;

    const std::string usedOutOf = ResourceText(IDS_BYTES_USED_OUT_OF);
    // Used bytes are total less free, held at 0 if free exceeds total, so the unsigned subtraction
    // cannot wrap.
    const std::uint64_t used = driveTotal >= driveFree ? driveTotal - driveFree : 0;
    lines[2] = FormatThousands64(used) + usedOutOf + FormatThousands64(driveTotal) + bytesDot;
    return lines;
}

void PaintTotals(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    std::uint64_t freeBytes = 0, totalBytes = 0;
    // When the drive's figures cannot be read, painting ends and a posted WM_CLOSE closes the
    // window after this message.
    if (!GetDiskSpace(&freeBytes, &totalBytes)) {
        EndPaint(window, &ps);
        PostMessage(window, WM_CLOSE, 0, 0);
        return;
    }
    const DetailState& s = detailState();
    const HighlightColors& colors = Highlights();
    SetBkColor(dc, colors.backgroundColor);
    SetTextColor(dc, colors.plainColor);
    const auto lines = TotalsLines(s.directoryCount, s.fileCount, s.totalBytes, freeBytes, totalBytes);
    // The lines fill the bottom three text rows, starting 3 cy above the client height, each cy
    // apart and indented one character width.
    int y = s.clientHeight - 3 * s.cy;
    for (const std::string& line : lines) {
        TextOut(dc, s.cx, y, line.c_str(), static_cast<int>(line.size()));
        y += s.cy;
    }
    EndPaint(window, &ps);
}

} // namespace orvantex
