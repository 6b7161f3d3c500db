// Select All, the list attributes, mini icons and Copy to Clipboard.
#include "mainwin/commands.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "clipboard/clip_transfer.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/window_registry.h"
#include "mainwin/file_list.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/other_windows.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// Copy to Clipboard reads at most these many characters of PathControl and of the File box.
constexpr int kCopyPathLimit = 79;
constexpr int kCopyNameLimit = 15;

// The item is relabelled to name what its next use will do; with no menu nothing changes.
void SetSelectAllText(HWND dialog, UINT stringId) {
    HMENU menu = GetMenu(dialog);
    if (menu)
        ModifyMenu(menu, CMD_SELECT_ALL, MF_BYCOMMAND | MF_STRING, CMD_SELECT_ALL, ResourceText(stringId));
}

// The menu's check mark is the only record read here; a dialog without a menu counts as unchecked.
bool MenuChecked(HWND dialog, int id) {
    HMENU menu = GetMenu(dialog);
    return menu && (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED);
}

} // namespace

void SelectAllCommand(HWND dialog) {
    MainState& s = mainState();
    HWND list = GetDlgItem(dialog, s.currentFileList);
    // selectAllNext alternates between 1 (the next use selects) and 0 (the next use deselects),
    // and each branch sets the opposite value.
    if (s.selectAllNext == 1) {
        // Index -1 with LB_SETSEL applies to every item of a multiple-selection list box.
        SendMessage(list, LB_SETSEL, TRUE, -1);
        GrayMenuItems(dialog, {CMD_RUN}, true);
        EnableItems(dialog, {IDC_RUN}, false);
        EnableItems(dialog, {IDC_DELETE, IDC_COPY, IDC_MOVE, IDC_RENAME, IDC_OK}, true);
        GrayMenuItems(dialog, {CMD_DELETE, CMD_COPY, CMD_RENAME, CMD_MOVE, CMD_COPY_TO_CLIPBOARD}, false);
        s.selectAllNext = 0;
        SetSelectAllText(dialog, IDS_DESELECT_ALL);
        RefreshSelection(dialog);
    } else {
        ClearSelectionInfo(dialog);
        SendMessage(list, LB_SETSEL, FALSE, -1);
        EnableItems(dialog, {IDC_RUN, IDC_DELETE, IDC_COPY, IDC_MOVE, IDC_RENAME, IDC_OK}, false);
        GrayMenuItems(dialog, {CMD_RUN, CMD_DELETE, CMD_COPY, CMD_RENAME, CMD_MOVE, CMD_COPY_TO_CLIPBOARD},
                      true);
        s.selectAllNext = 1;
        SetSelectAllText(dialog, IDS_SELECT_ALL);
    }
    // Both branches end here, so the detail window and the File box follow either change.
    if (DetailWindowOpen()) SendCommand(dialog, CMD_SEND_PATH_TO_DETAIL);
    SetFileBox(dialog, s.fileSpec);
}

void ToggleListAttributes(HWND dialog, int id) {
    MainState& s = mainState();
    // The mark is flipped first because the mask is then rebuilt from both marks: directories
    // checked and hidden unchecked gives kListDirectories alone, both unchecked gives 0.
    CheckMenuMark(dialog, id, !MenuChecked(dialog, id));
    UINT attributes = 0;
    if (MenuChecked(dialog, CMD_INCLUDE_DIRS)) attributes |= kListDirectories;
    if (MenuChecked(dialog, CMD_INCLUDE_HIDDEN)) attributes |= kListHiddenSystem;
    s.settings.listAttributes = static_cast<INT16>(attributes);
    char spec[kSelectSize];
    CopyText(spec, s.fileSpec);
    // The list is refilled from the current file spec with the new mask, and the old selection
    // details are cleared after it.
    ListFiles(dialog, spec, s.currentFileList, false);
    ClearSelectionInfo(dialog);
}

void ToggleMiniIcons(HWND dialog) {
    MainState& s = mainState();
    CheckMenuMark(dialog, CMD_MINI_ICONS, !MenuChecked(dialog, CMD_MINI_ICONS));
    // Flipped on its own, not read back from the mark; any nonzero value counts as on and becomes
    // 0.
    s.settings.miniIcons = s.settings.miniIcons ? 0 : 1;
    InvalidateRect(dialog, nullptr, TRUE);
    // The dialog and each list or box are repainted so their items are drawn again with the new
    // icon setting.
    for (int id : {IDC_FILE_LIST, IDC_DIRECTORY_TREE, IDC_TARGET_LIST, IDC_PATTERN_BOX, IDC_DRIVE_BOX})
        InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
    if (DetailWindowOpen()) InvalidateRect(ProgramWindow(kDetailWindowRole), nullptr, TRUE);
}

void CopyPathToClipboard(HWND dialog) {
    const SettingsRecord& settings = mainState().settings;
    // Zero-filled so the text is terminated even when the control gives fewer characters than the
    // limit.
    char text[kPathSize] = {};
    ReadItemText(dialog, IDC_PATH_CONTROL, text, kCopyPathLimit);
    if (!settings.copyPathOnly) {
        char name[kPathSize] = {};
        ReadItemText(dialog, IDC_FILE_SPEC_BOX, name, kCopyNameLimit);
        // The File box's name is added as the last part unless copyPathOnly is set.
        AppendPathPart(text, name);
    }
    // Replaces over the whole buffer, zero padding included, which is harmless; "C:\DOS" becomes
    // "C:/DOS".
    if (settings.slashConvert) std::replace(std::begin(text), std::end(text), '\\', '/');
    // strlen stops at the terminator, so only the text itself goes onto the clipboard.
    PutOnClipboard(dialog, text, std::strlen(text), CF_TEXT);
    // Minimize (507) takes the satellites and the desktop icons along.
    if (settings.minimizeOnUse) SendMessage(dialog, WM_COMMAND, CMD_MINIMIZE, 0);
}

} // namespace mw

} // namespace orvantex
