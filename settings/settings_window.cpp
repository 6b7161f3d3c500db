// The window side of the settings: message boxes, the cursor and the two combo boxes.
#include <string>
#include <vector>

#include "frame/program_messages.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_state.h"
#include "win16/controls.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// Appends each string in order with CB_ADDSTRING. A combo box with a sorting style places the
// items itself, so the order shown can differ from `items`.
void AddItems(HWND owner, int box_id, const std::vector<std::string>& items) {
    for (const std::string& item : items) {
        SendDlgItemMessage(owner, box_id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
}

// Reads every item back by index, asking for its length first and then copying its text into a
// buffer one byte longer for the terminating zero. A failed or zero length gives an empty string,
// and a failed count reads nothing.
std::vector<std::string> ItemsOf(HWND owner, int box_id) {
    std::vector<std::string> items;
    const LRESULT count = SendDlgItemMessage(owner, box_id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendDlgItemMessage(owner, box_id, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::vector<char> buffer(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, '\0');
        SendDlgItemMessage(owner, box_id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(buffer.data()));
        items.emplace_back(buffer.data());
    }
    return items;
}

} // namespace

SettingsRecord& LoadSettings(SettingsRecord& record, HWND ownerWindow, const SettingsLists& lists) {
    ShowHourglass();
    record.ownerWindow = ownerWindow;
    // The reader asks this when the file has grown large; only a Yes answer returns true.
    const SettingsLoadResult result = LoadSettingsFile(record, Highlights(), [] {
        return ShowToolkitMessage(GetFocus(), "Your orvantex.ini file is getting large, reinitialize?",
                                  MB_YESNO | MB_ICONQUESTION) == IDYES;
    });
    // The items are appended, so anything the boxes already hold stays in front of them.
    AddItems(ownerWindow, lists.patternBox, result.patterns);
    AddItems(ownerWindow, lists.pathHistoryBox, result.paths);
    for (const SettingsNotice& notice : result.notices)
        ShowToolkitMessage(ownerWindow, notice.text.c_str(), notice.style);
    // WM_DESTROY goes straight to the owner, and only after every notice has been shown.
    if (result.endProgram) SendMessage(ownerWindow, WM_DESTROY, 0, 0);
    ShowArrow();
    return record;
}

// Relies on LoadSettings having stored `record.ownerWindow`. Both lists are read from that
// window's combo boxes as they are now, not as they were loaded.
void SaveSettings(SettingsRecord& record, const SettingsLists& lists) {
    ShowHourglass();
    const SettingsSaveResult result =
        SaveSettingsFile(record, Highlights(), ItemsOf(record.ownerWindow, lists.patternBox),
                         ItemsOf(record.ownerWindow, lists.pathHistoryBox));
    for (const SettingsNotice& notice : result.notices)
        ShowToolkitMessage(0, notice.text.c_str(), notice.style);
    ShowArrow();
}

} // namespace orvantex
