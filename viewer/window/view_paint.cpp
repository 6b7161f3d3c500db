/*
 * Paints only the rows that fall inside the paint rectangle, working from the shared ViewState
 * that LoadViewFile filled. In text mode each row's zero-ended line is found by walking the
 * buffer. In hexadecimal mode each row shows an offset, eight two-byte groups and the row's ASCII,
 * and the unused part of the last row is blanked. A pending notice bitmap is drawn last, in the
 * client's bottom-right corner, and is then marked shown so that the next scroll or click clears
 * it.
 */
#include "viewer/window/view_paint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/frame_state.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "viewer/window/view_state.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr int kHexGroups = 8;
constexpr int kHexAsciiColumn = 58;
constexpr int kBlankCount = 59;

// Where the blanking of the last row's unused hexadecimal area starts, in characters after the
// first group, for each remainder (0: a full last row).
constexpr int kBlankStart[16] = {60, 3, 5, 9, 11, 15, 17, 21, 23, 27, 29, 33, 35, 39, 41, 45};

void DrawTextRows(HDC dc, const ViewState& v, int first, int end) {
    const int tabStop = 4 * v.cw;
    const int x = (1 - v.hpos) * v.cw;
    char converted[kViewLineLimit + 1];
    for (int r = first; r < end; ++r) {
        // Each row is found by walking from the buffer's start, so rows further down cost more to
        // find.
        const char* line = TextRow(v.buffer, v.bytes, r);
        if (!line) break;
        const int length = static_cast<int>(strnlen(line, kViewLineLimit));
        OemToAnsiBuff(line, converted, static_cast<UINT>(length));
        // Row r is drawn one line below its place, so row vpos sits at y = lh and row vpos - 1
        // fills the top line.
        TabbedTextOut(dc, x, (r - v.vpos + 1) * v.lh, converted, length, 1, &tabStop, v.cw);
    }
}

// The printable ASCII of a hexadecimal row; in the last row, blanks after the file's end.
void AsciiPart(const ViewState& v, int row, bool last, char* out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(v.buffer) + 16 * row;
    char raw[17] = {};
    for (int i = 0; i < 16; ++i) {
        // A remainder of 0 means the last row is full, so nothing in it is blanked.
        const bool beyond = last && v.remainder != 0 && i >= v.remainder;
        raw[i] = beyond ? ' ' : (bytes[i] >= 0x20 && bytes[i] <= 0x7E ? static_cast<char>(bytes[i]) : '.');
    }
    OemToAnsiBuff(raw, out, 16);
    out[16] = '\0';
}

void DrawHexRows(HDC dc, const ViewState& v, int first, int end) {
    const int x = (1 - v.hpos) * v.cw;
    char text[16];
    char ascii[17];
    for (int r = first; r < end; ++r) {
        const int y = (r - v.vpos + 1) * v.lh;
        const auto* bytes = reinterpret_cast<const unsigned char*>(v.buffer) + 16 * r;
        const bool last = r == v.rows - 1;
        wsprintf(text, "%04X:", 16 * r);
        TextOut(dc, x, y, text, 5);
        for (int g = 0; g < kHexGroups; ++g) {
            // Digits in the file's byte order: the first byte of the pair leads.
            wsprintf(text, " %04X", bytes[2 * g] * 256 + bytes[2 * g + 1]);
            // Group g starts at column 7 + 6g: the offset takes columns 0 to 4, and each group is
            // a blank plus four digits.
            TextOut(dc, x + (7 + 6 * g) * v.cw, y, text, 5);
        }
        AsciiPart(v, r, last, ascii);
        TextOut(dc, x + kHexAsciiColumn * v.cw, y, ascii, 16);
        if (!last) continue;
        // The blanking starts on a character cell: an extra offset of a few pixels would leave
        // part of the first digit after the file's end showing.
        const int blankX = (8 - v.hpos) * v.cw + kBlankStart[v.remainder] * v.cw;
        for (int k = 0; k < kBlankCount; ++k)
            TextOut(dc, blankX + k * v.cw, y, " ", 1);
        // The run of blanks can reach over the ASCII column, so the ASCII part is drawn again on
        // top of it.
        TextOut(dc, (59 - v.hpos) * v.cw, y, ascii, 16);
    }
}

void DrawNotice(HWND view, HDC dc, ViewState& v) {
    HBITMAP notice = LoadBitmap(frameState().appInstance, MAKEINTRESOURCE(BMP_VIEW_NOTICE));
    // When the bitmap cannot be loaded, the notice stays pending and is tried again at the next
    // paint.
    if (!notice) return;
    BITMAP info{};
    GetObject(notice, sizeof info, &info);
    RECT client;
    GetClientRect(view, &client);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, notice);
    BitBlt(dc, client.right - info.bmWidth, client.bottom - info.bmHeight, info.bmWidth, info.bmHeight,
           memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(notice);
    // A shown notice is removed by the next scroll or left click, which both repaint the whole
    // client.
    v.noticePending = false;
    v.noticeShown = true;
}

} // namespace

const char* TextRow(const char* buffer, WORD bytes, int row) {
    const char* p = buffer;
    // Example: " A\0 B" with bytes 4 gives row 1 at index 3 (" B"), while row 2 finds no zero
    // before the end and yields nullptr.
    const char* end = buffer + bytes + 1;
    for (int r = 0; r < row; ++r) {
        const void* zero = std::memchr(p, '\0', static_cast<std::size_t>(end - p));
        if (!zero) return nullptr;
        p = static_cast<const char*>(zero) + 1;
        if (p >= end) return nullptr;
    }
    return p;
}

void PaintView(HWND view) {
    ViewState& v = viewState();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(view, &ps);
    if (v.buffer) {
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
        SetBkColor(dc, Highlights().viewBackColor);
        SetTextColor(dc, Highlights().viewTextColor);
        SetBkMode(dc, OPAQUE);
        // Example: lh 16, rcPaint 0 to 480 and vpos 10 give rows 9 up to 40, capped at rows; the
        // row above vpos is included because it fills the top line.
        const int first = std::max(0, ps.rcPaint.top / v.lh + v.vpos - 1);
        const int end = std::min<int>(ps.rcPaint.bottom / v.lh + v.vpos, v.rows);
        if (v.textMode)
            DrawTextRows(dc, v, first, end);
        else
            DrawHexRows(dc, v, first, end);
        SelectObject(dc, oldFont);
        if (v.noticePending) DrawNotice(view, dc, v);
    }
    EndPaint(view, &ps);
}

} // namespace orvantex
