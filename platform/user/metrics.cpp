// System metrics, system colours and the beep log.
#include "core/debug.h"
#include "user/frame.h"
#include "user/module.h"

using namespace orv::user;

// The target's answers on a VGA screen, with the screen size the session was given.
int GetSystemMetrics(int index) {
    // The screen size comes from the session state. Every other value is a fixed constant, and
    // unknown indexes return 0.
    auto& s = state();
    switch (index) {
        case SM_CXSCREEN: return s.screen_width;
        case SM_CYSCREEN: return s.screen_height;
        case SM_CXVSCROLL: return kScrollBar;
        case SM_CYHSCROLL: return kScrollBar;
        case SM_CYCAPTION: return kCaption;
        case SM_CXBORDER: return kBorder;
        case SM_CYBORDER: return kBorder;
        case SM_CXDLGFRAME: return kDlgFrame;
        case SM_CYDLGFRAME: return kDlgFrame;
        case SM_CYVTHUMB: return kScrollBar;
        case SM_CXHTHUMB: return kScrollBar;
        case SM_CXICON: return kIcon;
        case SM_CYICON: return kIcon;
        case SM_CXCURSOR: return 32;
        case SM_CYCURSOR: return 32;
        case SM_CYMENU: return kMenuBar;
        case SM_CXFULLSCREEN: return s.screen_width;
        // The full-screen client height is the screen height minus one caption.
        case SM_CYFULLSCREEN: return s.screen_height - kCaption;
        case SM_CYKANJIWINDOW: return 0;
        case SM_MOUSEPRESENT: return 1;
        case SM_CYVSCROLL: return kScrollBar;
        case SM_CXHSCROLL: return kScrollBar;
        case SM_DEBUG: return 0;
        case SM_SWAPBUTTON: return s.swap_buttons ? 1 : 0;
        case SM_CXMIN: return 100;
        // The smallest height holds a caption plus a frame at top and bottom.
        case SM_CYMIN: return kCaption + 2 * kFrame;
        case SM_CXSIZE: return kSizeBox;
        case SM_CYSIZE: return kSizeBox;
        case SM_CXFRAME: return kFrame;
        case SM_CYFRAME: return kFrame;
        case SM_CXMINTRACK: return 100;
        case SM_CYMINTRACK: return kCaption + 2 * kFrame;
        case SM_CXDOUBLECLK: return 4;
        case SM_CYDOUBLECLK: return 4;
        case SM_CXICONSPACING: return kIconSpacingX;
        case SM_CYICONSPACING: return kIconSpacingY;
        case SM_MENUDROPALIGNMENT: return 0;
        case SM_PENWINDOWS: return 0;
        case SM_DBCSENABLED: return 0;
        default: return 0;
    }
}

COLORREF GetSysColor(int index) {
    auto& c = state().sys_colors;
    // An out-of-range index answers 0 instead of failing.
    if (index < 0 || index >= static_cast<int>(c.size())) return 0;
    return c[static_cast<std::size_t>(index)];
}

// Indexes outside the colour table are skipped. Even when count is 0, the broadcast and the
// repaint still happen.
void SetSysColors(int count, const int* indexes, const COLORREF* colours) {
    auto& s = state();
    for (int i = 0; i < count; ++i) {
        int k = indexes[i];
        if (k >= 0 && k < static_cast<int>(s.sys_colors.size()))
            s.sys_colors[static_cast<std::size_t>(k)] = colours[i];
    }
    // Every top-level window hears of it and the whole screen is repainted.
    SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
    // The whole screen is marked invalid so every window repaints in the new colours.
    invalidate_screen_area(RECT{0, 0, s.screen_width, s.screen_height});
}

// Recorded, not played: tests and dumps read the log. Any value plays the default sound.
void MessageBeep(UINT type) {
    // Appended for take_beeps to drain.
    state().beeps.push_back(type);
    orv::core::debug_log("beep", "MessageBeep " + std::to_string(type));
}

namespace orv::user {

std::vector<UINT> take_beeps() {
    std::vector<UINT> out;
    // Swapping empties the log in one step, so each beep is reported once.
    out.swap(state().beeps);
    return out;
}

std::vector<RECT> take_dirty() {
    std::vector<RECT> out;
    // Drained the same way: each dirty rectangle is returned by exactly one call.
    out.swap(state().dirty);
    return out;
}

} // namespace orv::user
