/*
 * Reads screen and icon metrics from the system, derives the default icon places from them, and
 * moves a window to its saved position or that default.
 */
#include "desktop/icon_places.h"

#include "win16/windows.h"

namespace orvantex {

IconMetrics ReadIconMetrics() {
    IconMetrics m;
    m.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    m.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    m.iconWidth = GetSystemMetrics(SM_CXICON);
    m.spacingX = GetSystemMetrics(SM_CXICONSPACING);
    m.spacingY = GetSystemMetrics(SM_CYICONSPACING);
    return m;
}

POINT TrashDefaultPlace(const IconMetrics& m) {
    // On a 640 x 480 screen with 32-pixel icons and a spacing of 64, the trash can goes to (576,
    // 416), the print utility to (512, 416), and column row 1 to (576, 64).
    return {m.screenWidth - 2 * m.iconWidth, m.screenHeight - m.spacingY};
}

POINT PrintDefaultPlace(const IconMetrics& m) {
    return {m.screenWidth - 2 * m.iconWidth - m.spacingX, m.screenHeight - m.spacingY};
}

POINT ColumnPlace(const IconMetrics& m, int row) {
    return {m.screenWidth - 2 * m.iconWidth, row * m.spacingY};
}

bool IsSaved(const SavedPosition& position) {
    // Only the exact pair counts as unsaved; (-1, 5) is a saved position.
    return !(position.x == -1 && position.y == -1);
}

void MoveToSavedOrDefault(HWND window, const SavedPosition& saved, POINT fallback) {
    const POINT at = IsSaved(saved) ? POINT{saved.x, saved.y} : fallback;
    SetWindowPos(window, 0, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace orvantex
