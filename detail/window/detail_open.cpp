// The detail window as the main window's Detail command (527) opens and closes it.
#include "detail/window/detail_state.h"
#include "detail/window/detail_window.h"
#include "frame/frame_state.h"
#include "mainwin/window_commands.h"
#include "win16/windows.h"

namespace orvantex {

HWND DetailWindow() {
    HWND w = detailState().window;
    return w && IsWindow(w) ? w : 0;
}

HWND OpenDetailWindow(HWND mainWindow) {
    if (!DetailWindow()) mw::DetailCommand(mainWindow);
    return DetailWindow();
}

void CloseDetailWindow() {
    if (DetailWindow()) mw::DetailCommand(frameState().mainWindow);
}

} // namespace orvantex
