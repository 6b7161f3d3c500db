// The trash window: drops, the list of trashed files, Restore, Empty and closing.
#include "trash_window.h"

#include <string>
#include <vector>

#include "trash_ids.h"
#include "trash_store.h"

namespace trash {

namespace {

// Set by both RegisterTrashClass and CreateTrashWindow, because TrashMain skips registration when
// a previous instance exists. Text and the list's creation read it.
HINSTANCE& Instance() {
    static HINSTANCE instance = 0;
    return instance;
}

// Loads a string of up to 255 characters and replaces its first "%s" with `name`:
// STR_EMPTY_QUESTION with "3" puts the count into the question.
std::string Text(UINT id, const std::string& name = "") {
    char text[256] = {};
    LoadString(Instance(), id, text, sizeof text);
    std::string s = text;
    if (const std::size_t at = s.find("%s"); at != std::string::npos) s.replace(at, 2, name);
    return s;
}

// Returns MessageBox's button id; OnEmpty goes on only when it is IDYES.
int Tell(HWND hwnd, const std::string& text, UINT style) {
    return MessageBox(hwnd, text.c_str(), Text(STR_APP_TITLE).c_str(), style);
}

// Ok has no text of its own and falls to STR_FAILED; callers call this only for results other than
// Ok.
UINT MessageOf(TrashResult r) {
    switch (r) {
        case TrashResult::NotFound: return STR_NOT_FOUND;
        case TrashResult::IsDirectory: return STR_IS_DIRECTORY;
        case TrashResult::InTrash: return STR_IN_TRASH;
        case TrashResult::Exists: return STR_EXISTS;
        case TrashResult::NoDirectory: return STR_NO_DIRECTORY;
        default: return STR_FAILED;
    }
}

// The list is rebuilt from the index each time, so row n is entry n, as OnRestore and
// RestoreFromTrash expect.
void FillList(HWND hwnd) {
    HWND list = GetDlgItem(hwnd, ID_TRASH_LIST);
    if (!list) return;
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const TrashEntry& e : LoadTrash())
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.original.c_str()));
}

void OnDropFiles(HWND hwnd, HDROP drop) {
    const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
    std::vector<std::string> paths;
    for (UINT i = 0; i < count; ++i) {
        char path[260] = {};
        // Every path is copied out before DragFinish releases the drop handle.
        DragQueryFile(drop, i, path, sizeof path);
        paths.emplace_back(path);
    }
    DragFinish(drop);
    for (const std::string& path : paths) {
        const TrashResult r = PutInTrash(path);
        // Each failed file gets its own box, with its path put into the message.
        if (r != TrashResult::Ok) Tell(hwnd, Text(MessageOf(r), path), MB_OK | MB_ICONEXCLAMATION);
    }
    FillList(hwnd);
}

void OnRestore(HWND hwnd) {
    HWND list = GetDlgItem(hwnd, ID_TRASH_LIST);
    const LRESULT selected = SendMessage(list, LB_GETCURSEL, 0, 0);
    // With no selection, LB_GETCURSEL gives a negative value, and the beep stands for an error
    // box.
    if (selected < 0) {
        MessageBeep(0);
        return;
    }
    const std::vector<TrashEntry> entries = LoadTrash();
    // The index is read again, and a selection past its end is ignored. The original path is kept
    // so the error box can name it after the entry has left the index.
    if (static_cast<std::size_t>(selected) >= entries.size()) return;
    const TrashResult r = RestoreFromTrash(static_cast<std::size_t>(selected));
    if (r != TrashResult::Ok)
        Tell(hwnd, Text(MessageOf(r), entries[selected].original), MB_OK | MB_ICONEXCLAMATION);
    FillList(hwnd);
}

void OnEmpty(HWND hwnd) {
    const std::size_t count = LoadTrash().size();
    if (count == 0) {
        MessageBeep(0);
        return;
    }
    // The question shows the number of entries; EmptyTrash's count of deleted files is not used.
    if (Tell(hwnd, Text(STR_EMPTY_QUESTION, std::to_string(count)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EmptyTrash();
    FillList(hwnd);
}

// The 16-bit layout: the id in wParam, the notification code in the high word of lParam.
void OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
        // Destroying the window posts the quit message that ends TrashMain's message loop.
        case CMD_CLOSE: DestroyWindow(hwnd); break;
        case CMD_RESTORE: OnRestore(hwnd); break;
        case CMD_EMPTY: OnEmpty(hwnd); break;
        case ID_TRASH_LIST:
            // A double click on a list row restores that row, the same as the Restore command.
            if (HIWORD(lParam) == LBN_DBLCLK) OnRestore(hwnd);
            break;
        default: break;
    }
}

LRESULT TrashProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            DragAcceptFiles(hwnd, TRUE);
            // The list is created at 10 by 10 and takes the client area on the first WM_SIZE.
            CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, 10, 10, hwnd,
                         static_cast<HMENU>(ID_TRASH_LIST), Instance(), nullptr);
            FillList(hwnd);
            return 0;
        case WM_SIZE:
            MoveWindow(GetDlgItem(hwnd, ID_TRASH_LIST), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        // Focus goes to the list so that the keyboard moves its selection.
        case WM_SETFOCUS: SetFocus(GetDlgItem(hwnd, ID_TRASH_LIST)); return 0;
        // The list is refreshed before the icon opens, since files may have been dropped on it
        // while minimized; TRUE lets it open.
        case WM_QUERYOPEN: FillList(hwnd); return TRUE;
        case WM_DROPFILES: OnDropFiles(hwnd, static_cast<HDROP>(wParam)); return 0;
        case WM_COMMAND: OnCommand(hwnd, wParam, lParam); return 0;
        case WM_CLOSE:
            // The close box puts the window back to its icon; the trash ends on command 102.
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

bool RegisterTrashClass(HINSTANCE instance) {
    Instance() = instance;
    WNDCLASS wc;
    wc.lpfnWndProc = TrashProc;
    wc.hInstance = instance;
    // The class icon is what the desktop shows while the window stays minimized.
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(TRASH_ICON));
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = MAKEINTRESOURCE(TRASH_MENU);
    wc.lpszClassName = kTrashClass;
    return RegisterClass(&wc) != 0;
}

HWND CreateTrashWindow(HINSTANCE instance) {
    Instance() = instance;
    // A 360 by 220 window at the default position; TrashMain shows it minimized.
    return CreateWindow(kTrashClass, Text(STR_APP_TITLE).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 360,
                        220, 0, 0, instance, nullptr);
}

} // namespace trash
