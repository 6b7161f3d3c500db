// Compact and full layouts.
#include "mainwin/layout.h"

#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

// Compact mode disables the six controls that are needed only in the full layout. The full layout
// re-enables them and restores fullWidth and fullHeight, which initialisation records before its
// first compact call.
void SetCompactLayout(HWND dialog, bool compact) {
    EnableItems(
        dialog,
        {IDC_OVERWRITE_ALL, IDC_UPDATE_NEWER, IDC_REPLACE, IDC_STATUS_EDGE, IDC_CANCEL, IDC_PRESERVE_ATTR},
        !compact);
    const UINT keep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (compact) {
        HWND marker = GetDlgItem(dialog, IDC_COMPACT_CORNER);
        RECT window;
        RECT corner;
        GetWindowRect(dialog, &window);
        GetWindowRect(marker, &corner);
        // The new size runs from the window's outer top-left corner to the marker's bottom-right
        // corner, both in screen coordinates. For example, window.left 100 and corner.right 400
        // give a width of 300.
        SetWindowPos(dialog, 0, 0, 0, corner.right - window.left, corner.bottom - window.top, keep);
        ShowWindow(marker, SW_HIDE);
    } else {
        const MainState& s = mainState();
        SetWindowPos(dialog, 0, 0, 0, s.fullWidth, s.fullHeight, keep);
    }
}

} // namespace mw

} // namespace orvantex
