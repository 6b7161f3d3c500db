// The clipboard's state and the window manager's side of it: entries, owner, opener, the head of
// the viewer chain. Also the calls the session and the automation use to look at the clipboard and
// to put text on it as another program would.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win16/clipboard.h"
#include "win16/user.h"

namespace orv::user {

struct ClipboardEntry {
    UINT format = 0;
    HANDLE data = 0;          // 0: promised by the owner (delayed rendering)
    bool synthesized = false; // made by the clipboard from another format on request
};

struct ClipboardState {
    bool open = false;
    HWND open_window = 0;
    HTASK open_task = 0;
    bool changed = false; // emptied or set since it was opened
    HWND owner = 0;
    HTASK owner_task = 0;
    std::vector<ClipboardEntry> entries; // in the order they were set
    HWND viewer = 0;                     // head of the viewer chain
    UINT rendering = 0;                  // the format the owner is rendering now (WM_RENDERFORMAT)
    // Told of every change the viewers are told of, before them; it must only take note (the host
    // bridge of the display backend uses it, since a viewer in the chain can drop the message).
    std::function<void()> change_hook;
};

ClipboardState& clipboard_state();

// Frees every entry and forgets opener, owner and viewer. Call it before the memory and GDI modules
// are reset (their handles must still be valid); the shell module's reset calls it.
void reset_clipboard();

// The window manager calls this as a window is destroyed: the clipboard forgets it as owner (its
// data stays, without an owner; formats it only promised go, since nobody can render them), as
// the window it was opened with (the task keeps it open until it closes it) and as the head of the
// viewer chain (the chain is empty then: only the destroyed viewer knew the next one).
void clipboard_window_destroyed(HWND hwnd);

// The formats on the clipboard in enumeration order (synthesized ones included), without opening it.
std::vector<UINT> clipboard_formats();
// The CF_TEXT content (up to its zero), or nullopt when no text can be had.
std::optional<std::string> clipboard_text();
// Puts text on the clipboard as another program would: open without a window, empty, set CF_TEXT
// in a shareable block, close (the viewers hear of it). False when the clipboard is open elsewhere
// or memory fails.
bool put_clipboard_text(const std::string& ansi_text);

} // namespace orv::user
