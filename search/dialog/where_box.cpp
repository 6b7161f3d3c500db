/*
 * Fills the search dialog's Where combo box and turns its entries into searches. FillWhereBox
 * lists the directories and drives, then inserts the three search places. SelectedEntry reads the
 * chosen text, and DriveChoiceOf and PlaceOf turn it into a drive choice or the place string the
 * engine searches. WhereSelectionChanged changes the main window's directory by sending it
 * WM_COMMAND messages, then refills the box so its listing follows.
 */
#include "search/dialog/where_box.h"

#include <cstring>

#include "fileops/engine/item_path.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex::search {

namespace {

constexpr std::size_t kPlaceLength = 127;

std::string Text(UINT id) {
    return ResourceText(id);
}

std::string SelectedEntry(HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_SEARCH_WHERE_BOX);
    const LRESULT index = SendMessage(box, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL is negative when nothing is selected, which gives an empty entry.
    if (index < 0) return {};
    const LRESULT length = SendMessage(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    // The extra byte holds the terminating zero; the resize below cuts the string back to the
    // text's real length.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text.substr(0, kPlaceLength);
}

std::string MainPath() {
    // GetDlgItemText cuts a longer path to 127 characters.
    char path[128] = {};
    GetDlgItemText(frameState().mainWindow, IDC_PATH_CONTROL, path, sizeof path);
    return path;
}

void SendMain(WPARAM id, LPARAM lParam = 0) {
    SendMessage(frameState().mainWindow, WM_COMMAND, id, lParam);
}

} // namespace

void FillWhereBox(HWND dialog, FillTime when) {
    HWND box = GetDlgItem(dialog, IDC_SEARCH_WHERE_BOX);
    char pattern[16] = "*.*";
    DlgDirListComboBox(dialog, pattern, IDC_SEARCH_WHERE_BOX, 0, DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY);
    const bool opening = when == FillTime::Opening;
    const std::string local = Text(IDS_LOCAL_HARD_DRIVES);
    const std::string all = Text(IDS_ALL_HARD_DRIVES);
    // At opening the two drive choices are inserted at 0 and 1. On a refill they are appended at
    // the end.
    SendMessage(box, CB_INSERTSTRING, opening ? 0 : static_cast<WPARAM>(-1),
                reinterpret_cast<LPARAM>(local.c_str()));
    SendMessage(box, CB_INSERTSTRING, opening ? 1 : static_cast<WPARAM>(-1),
                reinterpret_cast<LPARAM>(all.c_str()));
    const std::string current = Text(IDS_CURRENT_DIRECTORY);
    // Inserted last at index 0, so it is always first: "current, local, all, listing..." at
    // opening and "current, listing..., local, all" after a refill.
    SendMessage(box, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(current.c_str()));
    SendMessage(box, CB_SETCURSEL, 0, 0);
    // Only a refill copies the main window's path into the dialog, since the directory may have
    // just changed.
    if (!opening) SetDlgItemText(dialog, IDC_SEARCH_CURRENT_DIR, MainPath().c_str());
}

DriveChoice DriveChoiceOf(const std::string& entry) {
    // Decided on the box's own text, so that a drive entry ("[-a-]") is never taken for one.
    if (entry.empty()) return DriveChoice::None;
    // Only the first character is compared, and "all" is tested before "local".
    if (entry[0] == Text(IDS_ALL_HARD_DRIVES)[0]) return DriveChoice::AllHardDrives;
    if (entry[0] == Text(IDS_LOCAL_HARD_DRIVES)[0]) return DriveChoice::LocalHardDrives;
    return DriveChoice::None;
}

std::string PlaceOf(const std::string& entry, const std::string& current_directory) {
    // With current_directory "c:\a", the current-directory entry gives "[c:\a]".
    if (entry == Text(IDS_CURRENT_DIRECTORY)) return "[" + current_directory + "]";
    // "[-c-]" has '-' at index 1, so entry[2] 'c' gives "c:[]".
    if (entry.size() > 2 && entry[1] == '-') return std::string(1, entry[2]) + ":[]";
    // A subdirectory "[name]" of the current directory, searched by its full path so that the
    // hits' rows and paths name it whole.
    if (entry.size() > 2 && entry.front() == '[' && entry.back() == ']')
        return "[" + JoinPath(current_directory, entry.substr(1, entry.size() - 2)) + "]";
    // Any other text is handed on unchanged.
    return entry;
}

void WhereSelectionChanged(HWND dialog) {
    const std::string entry = SelectedEntry(dialog);
    // Texts not starting with '[' (the three search places) and drives ("[-") change nothing.
    if (entry.size() < 2 || entry[0] != '[' || entry[1] == '-') return; // a search place or a drive
    // "[..]" moves the main window up one directory.
    if (entry.size() > 2 && entry[1] == '.' && entry[2] == '.') {
        SendMain(IDC_UP);
    } else {
        HWND main = frameState().mainWindow;
        HWND tree = GetDlgItem(main, IDC_DIRECTORY_TREE);
        // Searches the whole tree list for exactly this text; if it is absent, nothing changes and
        // the box is not refilled.
        const LRESULT index = SendMessage(tree, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(entry.c_str()));
        if (index < 0) return;
        SendMessage(tree, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // The tree's selection is set first, then the selection change is sent as if from the
        // tree, then IDC_OK, in that order.
        SendMain(IDC_DIRECTORY_TREE, MAKELPARAM(tree, LBN_SELCHANGE));
        SendMain(IDC_OK);
    }
    FillWhereBox(dialog, FillTime::Refill);
}

} // namespace orvantex::search
