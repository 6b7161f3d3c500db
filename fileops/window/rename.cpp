// Rename of the selected items: the dialog for each, the rename on disk, the list item replaced.
#include "fileops/window/rename.h"

#include <string>

#include "fileops/engine/name_pattern.h"
#include "fileops/window/new_name_dialog.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

std::string ItemText(HWND list, int index) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The directory the main window shows: its PathControl, or the current DOS directory when that
// is empty.
std::string ShownDirectory(HWND mainWindow) {
    char path[96] = {};
    GetDlgItemText(mainWindow, IDC_PATH_CONTROL, path, sizeof path);
    if (path[0] != '\0' && path[0] != ' ') return path;
    char dir[80] = {};
    DosGetCurDir(0, dir);
    return std::string(1, static_cast<char>('a' + DosGetDrive())) + ":\\" + dir;
}

// Replaces list item `index` by `text`: the new item takes its place and is not selected.
void ReplaceItem(HWND list, int index, const std::string& text) {
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
}

} // namespace

void RenameSelected(HWND mainWindow, int listId, DirectoriesChanged directoriesChanged) {
    HWND list = GetDlgItem(mainWindow, listId);
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
        std::string name = ItemText(list, i);
        const bool directory = !name.empty() && name[0] == '[';
        if (directory) {
            name.erase(0, 1);
            if (const auto close = name.rfind(']'); close != std::string::npos) name.resize(close);
        }
        const std::string old_name = name;
        const int answer = NewNameDialog(mainWindow, name);
        if (answer == -1) {
            ReportDialogFailure();
            return;
        }
        if (answer == 0) return;
        // A refused rename is not reported; the list shows the new name until it is filled again.
        RenameInDirectory(ShownDirectory(mainWindow), old_name, name);
        std::string text = directory ? "[" + name + "]" : name;
        AnsiLower(text.data());
        if (directory && directoriesChanged) directoriesChanged(mainWindow);
        ReplaceItem(list, i, text);
    }
}

} // namespace orvantex
