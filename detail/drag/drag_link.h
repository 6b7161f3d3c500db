// What a drag needs of the windows above this library, which it may not include: the main
// window's operation mode and refresh flags, and the names of the detail list's entries (its items
// carry no text). Each window registers its part as it is made; while a part is missing, drags
// onto windows that accept files still work and the main window's targets do nothing.
#pragma once

#include <string>

#include "win16/types.h"

namespace orvantex {

struct MainWindowDragLink {
    // operationMode (0 while browsing).
    INT16 (*operationMode)() = nullptr;
    void (*setOperationMode)(INT16 mode) = nullptr;
    // A hover over the directory list starts a mode: operationMode 1, `source` as the source
    // directory, shown beside "Source:".
    void (*startDirectoryMode)(LPCSTR source) = nullptr;
    // pendingDropRefresh: 0 when a drag starts, 1 after files were dropped on another window.
    void (*setPendingDropRefresh)(INT16 value) = nullptr;
    // Clears mouseSelection, the note of a mouse pick in the directory or history list.
    void (*clearMouseSelection)() = nullptr;
};

// Called by the main window as it is made.
void SetMainWindowDragLink(const MainWindowDragLink& link);

// The name of item `index` of the detail list ("" when it has none); registered by the detail
// window as it is made.
using ItemNameReader = std::string (*)(HWND list, int index);
void SetDetailNameReader(ItemNameReader reader);

} // namespace orvantex
