// Shared operations on the main window's controls and menu.
#include "mainwin/window_items.h"

#include <cstring>

#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

// Copies at most size - 1 characters and always ends with a zero; a null source gives an empty
// text, and memmove lets target and source overlap. With size 4 and "ABCDEF" the result is "ABC".
void CopyText(char* target, std::size_t size, const char* source) {
    if (size == 0) return;
    std::size_t n = source ? std::strlen(source) : 0;
    if (n > size - 1) n = size - 1;
    if (n) std::memmove(target, source, n);
    target[n] = '\0';
}

void ReadItemText(HWND dialog, int id, char* target, std::size_t size, int limit) {
    if (size == 0) return;
    int room = static_cast<int>(size);
    // GetDlgItemText counts the terminating zero, so the room it gets is the smaller of the buffer
    // size and limit + 1: size 16 with limit 8 reads at most 8 characters.
    if (limit + 1 < room) room = limit + 1;
    // The buffer starts empty, so it holds a text even when the call copies nothing.
    target[0] = '\0';
    GetDlgItemText(dialog, id, target, room);
}

bool HasWildcard(const char* text) {
    return std::strpbrk(text, "*?") != nullptr;
}

char LastChar(const char* text) {
    std::size_t n = std::strlen(text);
    return n ? text[n - 1] : '\0';
}

void DropFinalDot(char* text) {
    std::size_t n = std::strlen(text);
    if (n && text[n - 1] == '.') text[n - 1] = '\0';
}

void EnableItems(HWND dialog, std::initializer_list<int> ids, bool enable) {
    for (int id : ids)
        EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

void GrayMenuItems(HWND dialog, std::initializer_list<int> ids, bool gray) {
    HMENU menu = GetMenu(dialog);
    if (!menu) return;
    for (int id : ids)
        EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (gray ? MF_GRAYED : MF_ENABLED));
}

void CheckMenuMark(HWND dialog, int id, bool check) {
    HMENU menu = GetMenu(dialog);
    if (menu) CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void SetFileBox(HWND dialog, const char* text, bool selectAll) {
    SetDlgItemText(dialog, IDC_FILE_SPEC_BOX, text);
    // EM_SETSEL with start 0 and end 0x7FFF selects the whole text.
    if (selectAll) SendDlgItemMessage(dialog, IDC_FILE_SPEC_BOX, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

void SendCommand(HWND dialog, int id) {
    // The low word of lParam carries the control's handle and the high word 0, which is the
    // notification a button click sends.
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(GetDlgItem(dialog, id), 0));
}

void RefreshSelection(HWND dialog) {
    int list = mainState().currentFileList;
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(list),
                MAKELPARAM(GetDlgItem(dialog, list), NOTIFY_REFRESH_SELECTION));
}

} // namespace mw

} // namespace orvantex
