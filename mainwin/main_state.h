// The main window's program-wide state: the settings record the program runs on, the working
// texts of the lists and the File box, the operation-mode flags and the drawing figures of its
// lists. One struct, reached through mainState(), so that a test can start afresh.
#pragma once

#include <array>
#include <cstdint>

#include "mainwin/main_ids.h"
#include "settings/settings_record.h"
#include "win16/types.h"

namespace orvantex {

struct ListDrawingState {
    // The height of every item of the owner-drawn lists; 0 until the first measure or draw.
    INT16 itemHeight = 0;
    // x at which a subdirectory is drawn; the window's average character width at its creation.
    INT16 treeIndent = 0;
    // x at which subdirectories follow the current directory's level: that level's x + one width.
    INT16 currentIndent = 0;
    // 1 while the last tree entry drawn was an ancestor level.
    INT16 treeAfterAncestor = 0;
    // The widest text drawn so far; the directory tree's listing sets it back to 0.
    INT16 maxListExtent = 0;
};

struct MainState {
    SettingsRecord settings;
    bool settingsLoaded = false;

    // The file list that commands and other windows address (302).
    int currentFileList = IDC_FILE_LIST;
    // The current file pattern, "*.*" at start.
    char fileSpec[mw::kFileSpecSize] = "*.*";
    // The window's working text.
    char workPath[mw::kPathSize] = {};
    // The current directory as PathControl holds it, read back after every listing.
    char currentPathText[mw::kPathSize] = {};
    // 1: the next Select All selects everything; 0: it deselects.
    INT16 selectAllNext = 1;

    // Operation modes (0 while browsing).
    INT16 operationMode = 0;
    INT16 compareState = 0;
    INT16 copyPending = 0;
    INT16 movePending = 0;
    INT16 copyRenameMode = 0;
    char sourceDir[mw::kPathSize] = {};
    // Set while Delete Current Directory empties a directory and tries again.
    INT16 deleteRepeat = 0;

    // Set by a drop on another window; the status timer re-lists once and counts it down.
    INT16 pendingDropRefresh = 0;
    // The brush of the window's list boxes; made on first use.
    HBRUSH listBrush = 0;
    // A directory was picked in the history box and not yet entered; the path to restore then.
    INT16 historyPending = 0;
    char previousPath[mw::kPathSize] = {};
    // The last selection in the tree or the history began with a mouse press.
    INT16 mouseSelection = 0;
    // The last OK held two dots (a parent step), and the directory the UP button left.
    INT16 wentUp = 0;
    char upFromName[mw::kPathSize] = {};
    // Set by UP, consumed by the drawing of the next bracketed entry.
    INT16 upPressed = 0;
    // Set by the detail window as it closes: the next activation is ignored.
    INT16 skipActivation = 0;
    INT16 activationCount = 0;

    // The window's size as created: the full layout.
    INT16 fullWidth = 0;
    INT16 fullHeight = 0;
    // Screen figures, read once.
    INT16 screenWidth = 0;
    INT16 screenHeight = 0;
    INT16 iconWidth = 0;
    INT16 iconSpacingX = 0;
    INT16 iconSpacingY = 0;
    // Text figures of the window's font.
    INT16 averageCharWidth = 0;
    INT16 wideCharUnit = 0;
    INT16 lineHeight = 0;

    // The window after this one in the clipboard viewer chain.
    HWND nextClipboardViewer = 0;
    // The view window (0 when closed) and the cursor shown over the file list while it is open.
    HWND viewWindow = 0;
    HCURSOR viewCursor = 0;
    // The main window's top-left corner before the view window moved it aside.
    POINT savedMainPosition = {0, 0};
    // The program the view window last started (Edit File, Run Associated App.), 0 when none;
    // set by the view, read when it has gone.
    HINSTANCE viewStarted = 0;
    // The desktop icons: slot n holds the icon of drive n (0 = A:), slot 25 the hard disk's; slot
    // 24 is never used. The companions' windows, as found by their classes.
    std::array<HWND, kIconPositionSlots> driveIcons{};
    HWND trashWindow = 0;
    HWND kelvadWindow = 0;
    // Bitmap 20, the lists' small pictures (the tile module owns it for the run).
    HBITMAP itemPictures = 0;

    ListDrawingState drawing;
};

MainState& mainState();

// Frees what the state holds (the list brush, the pictures) and starts afresh, as at program start.
void ResetMainState();

} // namespace orvantex
