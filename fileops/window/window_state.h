// Program-wide state of the file operations' dialogs, in one place that a test can reset: the
// open progress dialog, the prompt's question and answer, and the rename dialog's text.
#pragma once

#include <array>
#include <cstdint>

#include "win16/types.h"

namespace orvantex {

struct FileopsWindowState {
    // The open progress dialog; empty when none is open, and emptied when Cancel destroys it.
    HWND progressDialog = 0;
    // The operation prompt's question (at most 127 characters) and the id of the button that
    // closed it.
    std::array<char, 128> promptText{};
    int16_t promptAnswer = 0;
    // The file list whose selection decides whether the prompt concerns a single file.
    HWND promptFileList = 0;
    // The rename dialog's text: the old name going in, the new name coming out (at most 31).
    std::array<char, 32> renameText{};
    // The window that owns the open rename dialog; it is shown normally when the dialog ends.
    HWND renameOwner = 0;
};

FileopsWindowState& fileopsWindowState();

// Destroys an open progress dialog and forgets everything, as at program start.
void ResetFileopsWindowState();

} // namespace orvantex
