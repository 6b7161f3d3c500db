// The main window's closing, and its place in the clipboard viewer chain.
#include <cstdio>

#include "clipboard/clip_transfer.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/window_registry.h"
#include "mainwin/desktop_icons.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_lifetime.h"
#include "mainwin/main_state.h"
#include "mainwin/other_windows.h"
#include "settings/settings.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

void CloseIfOpen(HWND window) {
    if (window && IsWindow(window)) SendMessage(window, WM_CLOSE, 0, 0);
}

} // namespace

void CloseMainWindow(HWND dialog) {
    MainState& s = mainState();
    FrameState& f = frameState();
    if (s.listBrush) DeleteObject(s.listBrush);
    s.listBrush = 0;
    CloseIfOpen(ProgramWindow(mw::kDetailWindowRole));
    CloseIfOpen(s.viewWindow);
    CloseIfOpen(ProgramWindow(mw::kSearchDialogRole));
    ChangeClipboardChain(dialog, s.nextClipboardViewer);
    s.nextClipboardViewer = 0;
    WinHelp(dialog, ResourceText(IDS_HELP_FILE), HELP_QUIT, 0);
    if (f.extensionBlock) FreeBlock(f.extensionBlock);
    f.extensionBlock = 0;
    f.extensionText = nullptr;
    // The icons' positions go into the settings record before it is written.
    CloseDesktopIcons();
    SaveSettings(s.settings, kSettingsLists);
    s.settingsLoaded = false;
    DestroyWindow(dialog);
}

void OnChangeClipboardChain(HWND /*dialog*/, HWND removed, HWND next) {
    MainState& s = mainState();
    if (removed == s.nextClipboardViewer)
        s.nextClipboardViewer = next;
    else if (s.nextClipboardViewer)
        SendMessage(s.nextClipboardViewer, WM_CHANGECBCHAIN, removed, MAKELPARAM(next, 0));
}

void OnDrawClipboard(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    MainState& s = mainState();
    // A clipboard held open elsewhere is not read now; the change still travels down the chain.
    if (!OpenClipboard(dialog)) {
        if (s.nextClipboardViewer) PostMessage(s.nextClipboardViewer, msg, wParam, lParam);
        return;
    }
    CaptureClipboard(ClipStackOf(s.settings), dialog);
    CloseClipboard();
    if (s.nextClipboardViewer) SendMessage(s.nextClipboardViewer, msg, wParam, lParam);
}

} // namespace mw

} // namespace orvantex
