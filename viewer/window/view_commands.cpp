/*
 * Handles the view window's menu commands. OnViewCommand dispatches each id: editing or running
 * the file through WinExec, closing, switching between text, hex and image display by posting a
 * reload, choosing colours and calling help. View settings are shared through viewState(), and the
 * started program is kept in mainState().
 */
#include "viewer/window/view_commands.h"

#include <cstring>

#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "mainwin/main_state.h"
#include "resources/orvantex_ids.h"
#include "viewer/window/view_state.h"
#include "viewer/window/view_window.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

constexpr int kExtensionValueSize = 96;

// Starts `commandLine`; on success the view closes and the main window later brings the started
// program forward. On failure message `failureText` and the view stays.
void StartProgram(HWND view, const std::string& commandLine, UINT failureText) {
    // An empty command line counts as a failure with result 0 and is never passed to WinExec;
    // WinExec results below 32 are errors.
    const UINT result = commandLine.empty() ? 0 : WinExec(commandLine.c_str(), SW_SHOWNORMAL);
    if (result >= 32) {
        mainState().viewStarted = static_cast<HINSTANCE>(result);
        SendMessage(view, WM_COMMAND, CMD_VIEW_CLOSE, 0);
        return;
    }
    ShowSystemMessage(view, ResourceText(failureText), MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
    // Cleared on failure so no stale instance is brought forward.
    mainState().viewStarted = 0;
}

void ChooseViewColour(HWND view, COLORREF& colour, bool background) {
    ViewState& v = viewState();
    // The dialog structure in ViewState is reused, so its other settings persist, and the current
    // colour is preselected. Cancelling changes nothing.
    v.colourDialog.rgbResult = colour;
    if (!ChooseColor(&v.colourDialog)) return;
    colour = v.colourDialog.rgbResult;
    // A new background is installed before the repaint so the repaint uses it.
    if (background) InstallViewBackground(view);
    InvalidateRect(view, nullptr, TRUE);
}

void Redisplay(HWND view, bool forced, bool textMode) {
    ViewState& v = viewState();
    v.forced = forced;
    // textMode changes only for a forced mode; the image command passes forced false and keeps it.
    // Posting lets the reload run after this command returns.
    if (forced) v.textMode = textMode;
    PostMessage(view, MSG_VIEW_RELOAD_FILE, 0, 0);
}

void Help(UINT command, LPARAM data) {
    WinHelp(frameState().mainWindow, ResourceText(IDS_HELP_FILE), command, data);
}

} // namespace

std::string AssociatedCommandLine(const char* path) {
    const char* dot = std::strrchr(path, '.');
    if (!dot) return {};
    char value[kExtensionValueSize] = {};
    const std::string section = ResourceText(IDS_EXTENSIONS_SECTION);
    // The extension after the last dot is looked up in the profile section named by a resource
    // string; at most 95 characters come back.
    GetProfileString(section.c_str(), dot + 1, "", value, sizeof value);
    std::string program(value);
    if (program.empty()) return {};
    const std::size_t blank = program.rfind(' ');
    // Everything after the value's last blank is replaced by the path: "notepad.exe ^.txt" gives
    // "notepad.exe " plus the path, and a value with no blank gets one added.
    program = blank == std::string::npos ? program + " " : program.substr(0, blank + 1);
    return program + path;
}

void OnViewCommand(HWND view, int id) {
    ViewState& v = viewState();
    switch (id) {
        case CMD_VIEW_EDIT:
            // The editor path and the file path are joined with a single blank.
            StartProgram(view, std::string(mainState().settings.editorPath) + " " + v.path,
                         IDS_CANT_OPEN_EDITOR);
            return;
        case CMD_VIEW_RUN:
            StartProgram(view, AssociatedCommandLine(v.path), IDS_CANT_RUN_APPLICATION);
            return;
        case CMD_VIEW_CLOSE: CloseViewWindow(view); return;
        case CMD_VIEW_TEXT: Redisplay(view, true, true); return;
        case CMD_VIEW_HEX: Redisplay(view, true, false); return;
        case CMD_VIEW_IMAGE: Redisplay(view, false, v.textMode); return;
        case CMD_VIEW_BACK_COLOR: ChooseViewColour(view, Highlights().viewBackColor, true); return;
        case CMD_VIEW_TEXT_COLOR: ChooseViewColour(view, Highlights().viewTextColor, false); return;
        case CMD_VIEW_HELP: Help(HELP_CONTEXT, CMD_VIEW_HELP); return;
        case CMD_HELP_INDEX: Help(HELP_INDEX, 0); return;
        default: return;
    }
}

} // namespace orvantex
