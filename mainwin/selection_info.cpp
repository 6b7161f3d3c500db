// The selection re-read: what the file list's selection enables, and the three lines under
// "Selected File Info." (one file's date, size and time; a count of files and directories; the
// total size of the selected files).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/formats.h"
#include "frame/helpers.h"
#include "mainwin/file_list.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/status_line.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// The string is sized from the reported length plus one for the terminator, then cut back at the
// first nul; a negative length (LB_ERR) gives an empty string.
std::string ListText(HWND list, int index) {
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Directories, the parent entry among them, are listed in brackets; only the first character is
// checked.
bool IsBracketed(const std::string& text) {
    return !text.empty() && text[0] == '[';
}
bool IsParentEntry(const std::string& text) {
    return text == "[..]";
}

// Looks a listed name up among the normal files of the current directory.
bool FindFile(const std::string& name, DOSFINDDATA* found) {
    if (IsBracketed(name)) return false;
    char oem[kSelectSize];
    CopyText(oem, name.c_str());
    // The list holds ANSI text and DOS expects OEM characters, so the name is converted in place
    // before the search; attribute 0 matches normal files only.
    AnsiToOem(oem, oem);
    return DosFindFirst(oem, 0, found) == 0;
}

void SetByteLine(HWND dialog, int id, std::uint64_t bytes) {
    // Sizes of 4 GiB and more show as the largest figure the format takes.
    char figure[kThousandsTextSize];
    // A size above 4,294,967,295 is clamped to that value, and the blanks in front of the first
    // group are skipped so the line shows bare digits.
    FormatThousands(bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(bytes), figure);
    const char* digits = figure;
    while (*digits == ' ')
        ++digits;
    char line[64];
    std::snprintf(line, sizeof line, ResourceText(IDS_SELECTED_BYTES), digits);
    SetDlgItemText(dialog, id, line);
}

void SetCountLine(HWND dialog, int id, UINT format, int count) {
    char line[64];
    std::snprintf(line, sizeof line, ResourceText(format), count);
    SetDlgItemText(dialog, id, line);
}

void EnableView(HWND dialog, bool enable) {
    EnableItems(dialog, {IDC_VIEW}, enable);
    GrayMenuItems(dialog, {CMD_VIEW}, !enable);
}

// A directory other than [..] shows 1 on the directory line and leaves View as it was; a file
// found outside an operation mode fills date, size and time, and View follows whether it was
// found.
void ShowOneItem(HWND dialog, const std::string& text) {
    const MainState& s = mainState();
    if (IsBracketed(text) && !IsParentEntry(text)) {
        SetCountLine(dialog, IDC_SELECTION_INFO_2, IDS_DIRS_SELECTED, 1);
    } else {
        DOSFINDDATA found;
        const bool isFoundFile = !s.operationMode && FindFile(text, &found);
        if (isFoundFile) {
            char stamp[kDateTimeTextSize];
            FormatDateTime(stamp, found.wr_time, found.wr_date, s.settings.dateTimeOption);
            char* blank = std::strchr(stamp, ' ');
            if (blank) *blank = '\0';
            SetDlgItemText(dialog, IDC_SELECTION_INFO_1, stamp);
            if (blank) SetDlgItemText(dialog, IDC_SELECTION_INFO_3, blank + 1);
            SetByteLine(dialog, IDC_SELECTION_INFO_2, found.size64);
        }
        EnableView(dialog, isFoundFile);
    }
    char name[kSelectSize];
    CopyText(name, text.c_str());
    char copy[kSelectSize];
    CopyText(copy, name);
    // Run follows the name alone, so it is decided for directories too.
    const bool runnable = IsProgramFile(name) || IsAssociatedFile(copy);
    EnableItems(dialog, {IDC_RUN}, runnable);
    GrayMenuItems(dialog, {CMD_RUN}, !runnable);
}

void ShowManyItems(HWND dialog, HWND list, int selected) {
    EnableView(dialog, true);
    EnableItems(dialog, {IDC_RUN}, false);
    GrayMenuItems(dialog, {CMD_RUN}, true);
    if (mainState().operationMode) return;
    int files = selected;
    int directories = 0;
    std::uint64_t total = 0;
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
        const std::string text = ListText(list, static_cast<int>(i));
        DOSFINDDATA found;
        if (IsParentEntry(text))
            --files;
        else if (IsBracketed(text))
            ++directories;
        else if (FindFile(text, &found))
            total += found.size64;
    }
    // The byte total appears only when no directory is selected.
    if (directories > 0)
        SetCountLine(dialog, IDC_SELECTION_INFO_2, IDS_DIRS_SELECTED, directories);
    else
        SetByteLine(dialog, IDC_SELECTION_INFO_2, total);
    if (files - directories != 0)
        SetCountLine(dialog, IDC_SELECTION_INFO_1, IDS_FILES_SELECTED, files - directories);
}

} // namespace

void ReReadSelection(HWND dialog) {
    MainState& s = mainState();
    HWND list = GetDlgItem(dialog, s.currentFileList);
    ClearSelectionInfo(dialog);
    const LRESULT caret = SendMessage(list, LB_GETCARETINDEX, 0, 0);
    // With the caret on a selected item the File box shows workPath without its final dot;
    // otherwise it shows the file spec.
    if (caret >= 0 && SendMessage(list, LB_GETSEL, static_cast<WPARAM>(caret), 0) > 0) {
        char text[kPathSize];
        CopyText(text, s.workPath);
        DropFinalDot(text);
        SetFileBox(dialog, text);
    } else {
        SetFileBox(dialog, s.fileSpec);
    }
    const LRESULT selected = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    // Delete is enabled before the count is known and taken back below when nothing is selected.
    EnableItems(dialog, {IDC_DELETE}, true);
    if (selected == 1) {
        EnableItems(dialog, {IDC_COPY, IDC_MOVE, IDC_RENAME}, true);
        GrayMenuItems(dialog, {CMD_DELETE, CMD_COPY, CMD_MOVE, CMD_RENAME, CMD_COPY_TO_CLIPBOARD}, false);
        int index = 0; // the layer's list writes its indexes as ints
        SendMessage(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&index));
        ShowOneItem(dialog, ListText(list, index));
    } else if (selected > 1) {
        EnableItems(dialog, {IDC_COPY, IDC_MOVE, IDC_RENAME}, true);
        GrayMenuItems(dialog, {CMD_DELETE, CMD_COPY, CMD_MOVE, CMD_RENAME, CMD_COPY_TO_CLIPBOARD}, false);
        ShowManyItems(dialog, list, static_cast<int>(selected));
    } else {
        EnableItems(dialog, {IDC_RUN, IDC_VIEW, IDC_DELETE, IDC_COPY, IDC_MOVE, IDC_RENAME}, false);
        GrayMenuItems(dialog,
                      {CMD_VIEW, CMD_RUN, CMD_DELETE, CMD_COPY, CMD_RENAME, CMD_MOVE, CMD_COPY_TO_CLIPBOARD},
                      true);
    }
    EnableItems(dialog, {IDC_OK}, true);
    // An open view window loads the newly selected file and takes the focus, but not during an
    // operation mode.
    if (s.viewWindow && IsWindow(s.viewWindow) && selected > 0 && !s.operationMode) {
        SendMessage(s.viewWindow, MSG_VIEW_LOAD_FILE, 0, 0);
        SetFocus(s.viewWindow);
    }
}

} // namespace mw

} // namespace orvantex
