// Program-wide state of the application frame, kept in one place so that a test can reset it.
#pragma once

#include <array>
#include <cstdint>

#include "win16/types.h"

namespace orvantex {

struct FrameState {
    // The program's instance: every resource, dialog and window is loaded or created with it.
    HINSTANCE appInstance = 0;
    // The main window; the main window procedure stores its own handle here on every message.
    HWND mainWindow = 0;
    // Set while start-up creates and places the main window: it then ignores its activation.
    int16_t startingUp = 0;
    // The last text ResourceText loaded; valid until its next call.
    std::array<char, 256> resourceText{};
    // WIN.INI's [Extensions] key names, lower case, each ended by a zero and the list by an empty
    // name. The block stays locked while it exists; extensionText points into it.
    HGLOBAL extensionBlock = 0;
    char* extensionText = nullptr;
};

FrameState& frameState();

// Frees the extension list and forgets everything, the window registry included,, as at program start. Call
// it before the core module's own reset, which invalidates every memory handle.
void ResetFrameState();

} // namespace orvantex
