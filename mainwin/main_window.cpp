// The main window procedure: dispatches each message to the part of the window that handles it.
#include "mainwin/main_window.h"

#include <string>

#include "detail/drag/drag_files.h"
#include "frame/about_box.h"
#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "mainwin/commands.h"
#include "mainwin/desktop_icons.h"
#include "mainwin/directory_commands.h"
#include "mainwin/file_list.h"
#include "mainwin/launch.h"
#include "mainwin/list_drawing.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_lifetime.h"
#include "mainwin/main_state.h"
#include "mainwin/navigation.h"
#include "mainwin/operation_modes.h"
#include "mainwin/other_windows.h"
#include "mainwin/refresh.h"
#include "mainwin/resource_display.h"
#include "mainwin/window_commands.h"
#include "search/window/compare_details.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// Button ids and their menu twins share one handler each; `code` is the notification code from
// HIWORD(lParam), which the list and box handlers get so that they can tell one kind of
// notification from another.
void OnCommand(HWND dialog, int id, WORD code) {
    using namespace mw;
    switch (id) {
        case IDC_OK: EnterFileBoxText(dialog); return;
        case IDC_UP: GoUp(dialog); return;
        case IDC_FILE_LIST:
        case IDC_FILE_LIST_TWIN: OnFileList(dialog, code); return;
        case IDC_DIRECTORY_TREE: OnDirectoryTree(dialog, code); return;
        case IDC_PATH_HISTORY_BOX: OnPathHistory(dialog, code); return;
        case IDC_FILE_SPEC_BOX: OnFileBox(dialog, code); return;
        case IDC_PATTERN_BOX: OnPatternBox(dialog, code); return;
        case IDC_DRIVE_BOX: OnDriveBox(dialog, code); return;
        case CMD_SELECT_ALL: SelectAllCommand(dialog); return;
        case CMD_INCLUDE_DIRS:
        case CMD_INCLUDE_HIDDEN: ToggleListAttributes(dialog, id); return;
        case CMD_MINI_ICONS: ToggleMiniIcons(dialog); return;
        case CMD_COPY_TO_CLIPBOARD: CopyPathToClipboard(dialog); return;
        case IDC_RUN:
        case CMD_RUN:
            // Run acts only on code 0, which both a menu choice and a button click send; any other
            // notification from these ids does nothing.
            if (code == 0) RunSelected(dialog);
            return;
        case CMD_OPEN_IN_EDITOR: OpenInEditor(dialog); return;
        case IDC_COMPARE_INFO:
            // The compare details window gets the current file list's id, the list attributes and
            // the date-time option as they stand at this click.
            OpenCompareDetails(dialog, {mainState().currentFileList,
                                        static_cast<UINT>(mainState().settings.listAttributes),
                                        mainState().settings.dateTimeOption});
            return;
        // Exit goes through WM_CLOSE, so that it takes the same closing path, CloseMainWindow, as
        // the caption's Close.
        case CMD_EXIT: SendMessage(dialog, WM_CLOSE, 0, 0); return;
        case IDC_DETAIL: DetailCommand(dialog); return;
        case CMD_DETAIL_GONE: DetailWindowGone(dialog); return;
        case CMD_SEND_PATH_TO_DETAIL: SendPathToDetail(dialog); return;
        case IDC_VIEW:
        case CMD_VIEW: ViewCommand(dialog); return;
        case CMD_VIEW_GONE: ViewWindowGone(dialog); return;
        case IDC_SEARCH:
        case CMD_SEARCH: SearchCommand(dialog); return;
        case IDC_CLIPBOARD:
        case CMD_CLIPBOARD_HISTORY:
        case CMD_FILE_OPTIONS:
        case CMD_MOUSE_OPTIONS:
        case CMD_CLIPBOARD_OPTIONS:
        case CMD_HIGHLIGHT_COLORS: OpenModalCommand(dialog, id); return;
        case CMD_RECOLOUR_LISTS: RecolourLists(dialog); return;
        case CMD_VIEW_CLIPBOARD: ViewClipboard(dialog); return;
        case CMD_FORCE_ICONS_DEFAULT: ToggleForceIcons(dialog); return;
        case CMD_SHOW_ICONS: ToggleShowIcons(dialog); return;
        case CMD_MINIMIZE: MinimizeAll(dialog); return;
        case CMD_HELP_ON_HELP:
        case CMD_HELP_INTRODUCTION:
        case CMD_HELP_INDEX: HelpCommand(dialog, id); return;
        case IDC_CANCEL: CancelOperationMode(dialog); return;
        case IDC_COPY:
        case CMD_COPY: CopyOrMoveCommand(dialog, OperationKind::Copy); return;
        case IDC_MOVE:
        case CMD_MOVE: CopyOrMoveCommand(dialog, OperationKind::Move); return;
        case IDC_DELETE:
        case CMD_DELETE:
            // As with Run, only code 0 deletes; DeleteCommand then chooses between deleting at
            // once, a review mode, or running the mode.
            if (code == 0) DeleteCommand(dialog);
            return;
        case IDC_RENAME:
        case CMD_RENAME: RenameCommand(dialog); return;
        case IDC_COMPARE:
        case CMD_COMPARE: CompareCommand(dialog); return;
        case CMD_REAPPLY_SELECTED: ReapplySelectedOnly(dialog); return;
        case CMD_CREATE_DIR: CreateDirectoryCommand(dialog); return;
        case CMD_DELETE_CURRENT_DIR: DeleteCurrentDirectoryCommand(dialog); return;
        // The copy options are read when a copy runs; their clicks need nothing.
        case IDC_OVERWRITE_ALL:
        case IDC_UPDATE_NEWER:
        case IDC_REPLACE:
        case IDC_PRESERVE_ATTR: return;
        case CMD_ABOUT: ShowAboutBox(dialog); return;
        // Any id not listed above is only reported through DebugFixme, with the id written in
        // decimal; the window does nothing else.
        default: DebugFixme("main window command " + std::to_string(id) + " is not built yet"); return;
    }
}

// The list boxes take the window's background colour.
BOOL OnControlColour(HDC dc, WORD kind) {
    // Only list boxes get the brush; FALSE leaves every other control kind to the dialog manager's
    // own colours.
    MainState& s = mainState();
    if (kind != CTLCOLOR_LISTBOX) return FALSE;
    // The brush is made once, from the nearest colour the device can show, and is then kept in
    // mainState; a later change of the background colour is not seen while listBrush is nonzero.
    if (!s.listBrush) s.listBrush = CreateSolidBrush(GetNearestColor(dc, Highlights().backgroundColor));
    return s.listBrush;
}

void OnMove(HWND dialog) {
    // A move while minimized is not stored, so the slot keeps the last top-left of the normal
    // window.
    if (IsIconic(dialog)) return;
    RECT window;
    GetWindowRect(dialog, &window);
    // The screen top-left of the window rectangle is narrowed to INT16 and goes into the settings'
    // position table at the main window's slot.
    mainState().settings.iconPositions[kMainWindowSlot] = {static_cast<INT16>(window.left),
                                                           static_cast<INT16>(window.top)};
}

// Over the file list while the view window is open, the cursor says that a click shows the file.
BOOL OnSetCursor(HWND dialog, HWND over) {
    MainState& s = mainState();
    // IsWindow guards a view handle that is still stored after its window has gone.
    if (over != GetDlgItem(dialog, s.currentFileList) || !s.viewWindow || !IsWindow(s.viewWindow))
        return FALSE;
    SetCursor(s.viewCursor);
    // A dialog procedure hands back a message result through DWL_MSGRESULT; 1 tells Windows the
    // cursor is set, so the default cursor does not replace it.
    SetWindowLong(dialog, DWL_MSGRESULT, 1);
    return TRUE;
}

} // namespace

BOOL MainWindowProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Stored on every message, so the handle is already in place during WM_INITDIALOG, before
    // InitMainWindow runs.
    frameState().mainWindow = dialog;
    switch (msg) {
        case WM_INITDIALOG:
            AddModelessDialog(dialog); // the loop offers it every message first
            return mw::InitMainWindow(dialog);
        // Win16 packing: wParam holds the command id and HIWORD(lParam) the notification code.
        case WM_COMMAND: OnCommand(dialog, wParam, HIWORD(lParam)); return TRUE;
        // A nonzero HIWORD(lParam) means the window is minimized; FALSE lets the default
        // activation handling go on.
        case WM_ACTIVATE: mw::RefreshOnActivation(dialog, wParam, HIWORD(lParam) != 0); return FALSE;
        case WM_TIMER:
            // Only the status timer is served: first the resource figures without the disk, then
            // the refresh check.
            if (wParam == TIMER_STATUS) {
                mw::ShowResourceFigures(dialog, false);
                mw::RefreshOnTimer(dialog);
            }
            return TRUE;
        case WM_WININICHANGE: HandleWinIniChange(dialog); return TRUE;
        case WM_MOVE: OnMove(dialog); return FALSE;
        // In Win16, wParam is the control's DC and HIWORD(lParam) the control kind; the returned
        // brush paints the control.
        case WM_CTLCOLOR: return OnControlColour(static_cast<HDC>(wParam), HIWORD(lParam));
        case WM_SETCURSOR: return OnSetCursor(dialog, static_cast<HWND>(wParam));
        case WM_DRAWITEM:
        // lParam points to the draw or measure structure; both messages go to the same owner-draw
        // handler.
        case WM_MEASUREITEM: mw::HandleListOwnerDraw(dialog, msg, lParam); return FALSE;
        case WM_DELETEITEM:
        case WM_COMPAREITEM: return FALSE;
        case WM_CHANGECBCHAIN:
            // In Win16, wParam holds the window leaving the chain and LOWORD(lParam) the one after
            // it.
            mw::OnChangeClipboardChain(dialog, static_cast<HWND>(wParam), static_cast<HWND>(LOWORD(lParam)));
            return TRUE;
        case WM_DRAWCLIPBOARD: mw::OnDrawClipboard(dialog, msg, wParam, lParam); return TRUE;
        // OnSystemCommand returns FALSE for every command but minimize, maximize and restore, so
        // the default handling still runs for the others.
        case WM_SYSCOMMAND: return mw::OnSystemCommand(dialog, wParam);
        // A left press on the window's own surface drags the file list's selection; a right press
        // asks for the mouse options.
        case WM_LBUTTONDOWN: DragFiles(dialog, mainState().currentFileList); return TRUE;
        // Sent as a menu command with lParam 0, so it reaches OpenModalCommand through OnCommand
        // like the menu item.
        case WM_RBUTTONDOWN: SendMessage(dialog, WM_COMMAND, CMD_MOUSE_OPTIONS, 0); return TRUE;
        case WM_ENDSESSION:
            // A nonzero wParam means the session really ends; the window then closes through the
            // same WM_CLOSE path as Exit.
            if (wParam) SendMessage(dialog, WM_CLOSE, 0, 0);
            return TRUE;
        case WM_CLOSE: mw::CloseMainWindow(dialog); return TRUE;
        case WM_DESTROY:
            RemoveModelessDialog(dialog);
            // The dialog leaves the loop's modeless list first, so no message is offered to the
            // destroyed handle; the quit message then ends the loop.
            PostQuitMessage(0);
            return TRUE;
    }
    // Messages not handled here return FALSE, leaving them to the dialog manager's default
    // handling.
    return FALSE;
}

} // namespace orvantex
