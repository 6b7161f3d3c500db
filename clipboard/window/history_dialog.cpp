// The clipboard history dialog: one line per entry, the selected text in edit 420 or the selected
// picture in the picture window laid over it, Delete in the list, and OK / OK && View putting the
// selection (or its edited text) back on the clipboard under the entry's format.
#include "clipboard/window/history_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "clipboard/clip_transfer.h"
#include "clipboard/window/clipboard_picture.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// The selection copy holds the largest entry there is, and never less than a bitmap with 65,535
// bytes of bits (65,582 bytes with its head and zeros) or 64 KB.
constexpr DWORD kSmallestSelectionBlock = 65582;
// Texts longer than this show only their first kShownOfLongText characters in the edit box.
constexpr std::size_t kLongestShownWhole = 32000;
constexpr std::size_t kShownOfLongText = 19999;
// The edit box gives at most this many characters back for the put-back.
constexpr int kEditedTextLimit = 32767;
constexpr int kSourceTabStop = 216;
constexpr WPARAM kListExtent = 1200;
constexpr int kPictureId = 1;

struct HistoryDialogState {
    ClipEntry** head = nullptr;
    INT16 depth = 20;
    HWND mainWindow = 0;
    HGLOBAL selection = 0;
    std::size_t selectionLength = 0;
    int selectionFormat = 0;
    bool edited = false;
    bool filling = false; // the dialog itself is setting the edit box's text
    HWND picture = 0;

    ClipStackRef stack() const { return {*head, depth}; }
};

// The one open history dialog's state; the dialog is modal, so there is at most one.
HistoryDialogState*& OpenState() {
    static HistoryDialogState* state = nullptr;
    return state;
}

HWND List(HWND dialog) {
    return GetDlgItem(dialog, IDC_CLIPHIST_LIST);
}

DWORD LargestEntry(ClipStackRef stack) {
    DWORD largest = 0;
    for (ClipEntry* e = stack.head; e; e = e->next)
        if (e->number >= 1 && e->number <= stack.depth && e->data)
            largest = std::max(largest, GlobalSize(e->data));
    return largest;
}

void FillList(HWND dialog, HistoryDialogState& s) {
    HWND list = List(dialog);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    SendMessage(list, LB_SETHORIZONTALEXTENT, kListExtent, 0);
    int stop = kSourceTabStop;
    SendMessage(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    for (int n = 1; n <= s.depth; ++n)
        FormatEntryLine(s.stack(), list, n);
}

void SelectFirstLine(HWND dialog) {
    HWND list = List(dialog);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    PostMessage(dialog, WM_COMMAND, IDC_CLIPHIST_LIST, MAKELPARAM(list, LBN_SELCHANGE));
}

void ShowText(HWND dialog, HistoryDialogState& s) {
    if (s.picture) {
        DestroyWindow(s.picture);
        s.picture = 0;
    }
    ShowItem(dialog, IDC_CLIPHIST_TEXT);
    const auto* bytes = static_cast<const char*>(GlobalLock(s.selection));
    std::string text(bytes, strnlen(bytes, s.selectionLength));
    GlobalUnlock(s.selection);
    if (text.size() > kLongestShownWhole) text.resize(kShownOfLongText);
    s.filling = true;
    SetDlgItemText(dialog, IDC_CLIPHIST_TEXT, text.c_str());
    s.filling = false;
}

// The picture window lies exactly over the edit box: its left and top, the box's width less six
// border widths and its height less one.
HWND MakePicture(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_CLIPHIST_TEXT);
    RECT r;
    GetWindowRect(edit, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(dialog, &corner);
    const int width = (r.right - r.left) - 6 * GetSystemMetrics(SM_CXBORDER);
    const int height = (r.bottom - r.top) - 1;
    return CreateWindow("drawbit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, corner.x, corner.y, width, height,
                        dialog, static_cast<HMENU>(kPictureId), frameState().appInstance, nullptr);
}

void ShowPicture(HWND dialog, HistoryDialogState& s, ClipEntry& entry) {
    HideItem(dialog, IDC_CLIPHIST_TEXT);
    if (!s.picture) s.picture = MakePicture(dialog);
    if (!s.picture) return;
    SendMessage(s.picture, WM_COMMAND, kPictureShowEntry,
                MAKELPARAM(static_cast<WORD>(entry.data), static_cast<WORD>(entry.format)));
    InvalidateRect(s.picture, nullptr, TRUE);
}

void OnSelectionChange(HWND dialog, HistoryDialogState& s) {
    s.edited = false;
    const LRESULT index = SendMessage(List(dialog), LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return;
    ClipEntry* entry = EntryByNumber(s.stack(), static_cast<int>(index) + 1);
    if (!entry || !entry->data) return;
    const DWORD size = GlobalSize(entry->data);
    auto* copy = static_cast<BYTE*>(GlobalLock(s.selection));
    std::memset(copy, 0, GlobalSize(s.selection));
    std::memcpy(copy, GlobalLock(entry->data), std::min(size, GlobalSize(s.selection)));
    GlobalUnlock(entry->data);
    GlobalUnlock(s.selection);
    s.selectionLength = size;
    s.selectionFormat = entry->format;
    switch (entry->format) {
        case CF_TEXT:
        case CF_OEMTEXT: ShowText(dialog, s); break;
        case CF_BITMAP:
        case CF_METAFILEPICT: ShowPicture(dialog, s, *entry); break;
        default: break;
    }
}

// Delete in the list: the entry at the caret goes, the list is filled again from entry 1 and its
// first line shown.
void DeleteAtCaret(HWND dialog, HistoryDialogState& s, int caret) {
    HWND list = List(dialog);
    if (caret < 0 || caret >= SendMessage(list, LB_GETCOUNT, 0, 0)) return;
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(caret), 0);
    RemoveEntry(s.stack(), caret + 1);
    FillList(dialog, s);
    SelectFirstLine(dialog);
}

void EndHistory(HWND dialog, HistoryDialogState& s, int result) {
    if (s.selection) GlobalFree(s.selection);
    s.selection = 0;
    EndDialog(dialog, result);
}

// OK and OK && View: the selection (or the edited text in its place) goes on the clipboard under
// the selected entry's format, with the dialog as its owner.
void PutSelectionBack(HWND dialog, HistoryDialogState& s, int result) {
    if (s.edited) {
        std::string text(kEditedTextLimit + 1, '\0');
        const int length = GetDlgItemText(dialog, IDC_CLIPHIST_TEXT, text.data(), kEditedTextLimit + 1);
        const std::size_t kept = std::min<std::size_t>(std::max(length, 0), GlobalSize(s.selection) - 1);
        auto* copy = static_cast<char*>(GlobalLock(s.selection));
        std::memcpy(copy, text.data(), kept);
        copy[kept] = '\0';
        GlobalUnlock(s.selection);
        s.selectionLength = kept;
    }
    if (SendMessage(List(dialog), LB_GETCOUNT, 0, 0) > 0) {
        PutOnClipboard(dialog, GlobalLock(s.selection), s.selectionLength, s.selectionFormat);
        GlobalUnlock(s.selection);
    }
    EndHistory(dialog, s, result);
}

BOOL OnInit(HWND dialog, HistoryDialogState& s) {
    s.edited = false;
    s.picture = 0;
    ShowHourglass();
    s.selection = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                              std::max(kSmallestSelectionBlock, LargestEntry(s.stack())));
    if (CheckAllocation(s.selection)) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    SendDlgItemMessage(dialog, IDC_CLIPHIST_TEXT, EM_LIMITTEXT, kEditedTextLimit, 0);
    FillList(dialog, s);
    SelectFirstLine(dialog);
    ShowArrow();
    // The list is where the user starts: arrows move through the entries, Delete removes one.
    SetFocus(List(dialog));
    return FALSE;
}

BOOL OnCommand(HWND dialog, HistoryDialogState& s, WPARAM id, LPARAM lParam) {
    switch (id) {
        case IDC_CLIPHIST_LIST:
            if (HIWORD(lParam) == LBN_SELCHANGE) OnSelectionChange(dialog, s);
            if (HIWORD(lParam) == LBN_DBLCLK) PutSelectionBack(dialog, s, IDOK);
            return TRUE;
        case IDC_CLIPHIST_TEXT:
            if (HIWORD(lParam) == EN_CHANGE && !s.filling) s.edited = true;
            return TRUE;
        case IDOK:
        case IDC_CLIPHIST_VIEW: PutSelectionBack(dialog, s, static_cast<int>(id)); return TRUE;
        case IDCANCEL: EndHistory(dialog, s, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}

BOOL HistoryDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    HistoryDialogState* s = OpenState();
    if (!s) return FALSE;
    switch (msg) {
        case WM_INITDIALOG: return OnInit(dialog, *s);
        case WM_COMMAND: return OnCommand(dialog, *s, wParam, lParam);
        case WM_VKEYTOITEM:
            if (wParam != VK_DELETE) return -1;
            DeleteAtCaret(dialog, *s, static_cast<INT16>(HIWORD(lParam)));
            return -2; // the key is consumed
        case WM_CLOSE:
            // Closing from the system menu also brings the main window back.
            if (s->mainWindow) ShowWindow(s->mainWindow, SW_SHOWNORMAL);
            EndHistory(dialog, *s, IDCANCEL);
            return TRUE;
        default: return FALSE;
    }
}

// OK && View: the system's clipboard viewer, brought up if it runs, else started.
void ShowClipboardViewer() {
    std::string viewerClass = ResourceText(IDS_CLIPBOARD_CLASS);
    if (HWND viewer = FindWindow(viewerClass.c_str(), nullptr)) {
        InvalidateRect(viewer, nullptr, TRUE);
        ShowWindow(viewer, SW_SHOWNORMAL);
        SetFocus(viewer);
        return;
    }
    WinExec(ResourceText(IDS_CLIPBOARD_PROGRAM), SW_SHOWNORMAL);
}

} // namespace

int ClipboardHistoryDialog(HWND mainWindow, ClipStackRef stack) {
    HistoryDialogState state;
    state.head = &stack.head;
    state.depth = stack.depth;
    state.mainWindow = mainWindow;
    HistoryDialogState* outer = OpenState();
    OpenState() = &state;
    const int result = BWCCDialogBox(frameState().appInstance, MAKEINTRESOURCE(DLG_CLIPBOARD_HISTORY),
                                     mainWindow, HistoryDialogProc);
    OpenState() = outer;
    if (state.selection) GlobalFree(state.selection);
    if (result == -1) ReportDialogFailure();
    if (result == IDC_CLIPHIST_VIEW) ShowClipboardViewer();
    return result;
}

} // namespace orvantex
