// The view window's state. There is at most one view, so its state is program-wide, kept in one
// place that a test can reset.
#pragma once

#include <array>
#include <cstddef>

#include "win16/windows.h"

namespace orvantex {

// The buffer: a file's first 32,752 bytes (after one leading byte) or a ZIP listing.
inline constexpr std::size_t kViewBufferSize = 32768;
inline constexpr WORD kViewFileLimit = 32752;
// Text read from the main window's path and File box.
inline constexpr int kViewNameLimit = 80;
inline constexpr int kViewPathSize = 96;
// Characters of a text line that are drawn; the rest of a longer line is not shown.
inline constexpr int kViewLineLimit = 255;
// Widths of the two displays, in characters.
inline constexpr int kTextContentColumns = 132;
inline constexpr int kHexContentColumns = 76;

struct ViewState {
    HWND window = 0;
    HGLOBAL bufferBlock = 0;
    char* buffer = nullptr; // locked while the view exists
    char path[kViewPathSize] = {};
    char name[kViewNameLimit + 1] = {};

    WORD bytes = 0;      // bytes (or listing characters) in the buffer
    WORD rows = 0;       // text lines, or 16-byte rows in hexadecimal
    INT16 remainder = 0; // bytes in the last hexadecimal row
    bool textMode = true;
    bool forced = false; // the user chose Text or Hex
    bool zip = false;    // showing a ZIP listing
    bool noticePending = false;
    bool noticeShown = false;

    INT16 vpos = 0, hpos = 0, vmax = 0, hmax = 0;
    INT16 cw = 8, lh = 16; // character width and line height of the font the view draws with
    int contentWidth = 0;
    int clientWidth = 0, clientHeight = 0;

    HBRUSH backgroundBrush = 0;
    HMENU menu = 0;
    CHOOSECOLOR colourDialog{};
    std::array<COLORREF, 16> customColours{};
};

ViewState& viewState();
// Forgets the view (its block and brush must already be gone), as at program start.
void ResetViewState();

} // namespace orvantex
