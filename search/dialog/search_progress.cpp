#include "search/dialog/search_progress.h"

#include "fileops/window/dialog_ui.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex::search {

namespace {

constexpr std::size_t kLoweredLength = 160;
constexpr DWORD kRepaintMs = 50;

HWND& ProgressSlot() {
    static HWND dialog = 0;
    return dialog;
}

BOOL SearchProgressProc(HWND dialog, UINT msg, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    switch (msg) {
        case WM_INITDIALOG: EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE); return TRUE;
        case WM_CLOSE:
        case WM_COMMAND:
            // Cancel: the search sees the empty handle at its next place.
            ProgressSlot() = 0;
            DestroyWindow(dialog);
            return TRUE;
        default: return FALSE;
    }
}

} // namespace

bool OpenSearchProgress() {
    HWND dialog = BWCCCreateDialog(frameState().appInstance, MAKEINTRESOURCE(DLG_SEARCH_PROGRESS), 0,
                                   SearchProgressProc);
    ProgressSlot() = dialog;
    if (CheckAllocation(static_cast<HANDLE>(dialog))) {
        SendMessage(frameState().mainWindow, WM_CLOSE, 0, 0);
        return false;
    }
    ShowWindow(dialog, SW_SHOWNORMAL);
    return true;
}

void CloseSearchProgress() {
    HWND dialog = ProgressSlot();
    ProgressSlot() = 0;
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
}

HWND SearchProgress() {
    HWND dialog = ProgressSlot();
    return dialog && IsWindow(dialog) ? dialog : 0;
}

std::string ProgressText(const std::string& place) {
    std::string text = std::string(ResourceText(IDS_SEARCHING)) + place;
    const std::size_t n = text.size() < kLoweredLength ? text.size() : kLoweredLength;
    AnsiLowerBuff(text.data(), static_cast<UINT>(n));
    if (!text.empty()) text[0] = 'S';
    return text;
}

bool DialogSearchUi::Cancelled() {
    return SearchProgress() == 0;
}

void DialogSearchUi::ShowProgress(const std::string& place, std::uint64_t files_found,
                                  std::uint64_t files_searched, bool text_search) {
    HWND dialog = SearchProgress();
    if (!dialog) return;
    pending_ = {place, files_found, files_searched, text_search};
    // A modern disk passes thousands of places a second; the texts follow at most every
    // kRepaintMs (and always before a message box), while Cancel is looked for at every place.
    const DWORD now = GetTickCount();
    if (dialog != shown_in_ || now - last_shown_ >= kRepaintMs) ShowPending();
    // Only the progress dialog's own messages are taken: the rest of the program waits until the
    // search ends.
    MSG m;
    for (HWND d = SearchProgress(); d; d = SearchProgress()) {
        if (!PeekMessage(&m, d, 0, 0, PM_REMOVE)) break;
        if (!IsDialogMessage(d, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
}

void DialogSearchUi::ShowPending() {
    HWND dialog = SearchProgress();
    if (!dialog) return;
    if (dialog != shown_in_) {
        shown_in_ = dialog;
        for (bool& known : known_)
            known = false;
        if (!pending_.text_search)
            ShowWindow(GetDlgItem(dialog, IDC_SEARCH_PROGRESS_SEARCHED_LABEL), SW_HIDE);
    }
    last_shown_ = GetTickCount();
    Show(dialog, IDC_SEARCH_PROGRESS_PLACE, ProgressText(pending_.place));
    Show(dialog, IDC_SEARCH_FOUND, std::to_string(pending_.files_found));
    if (pending_.text_search)
        Show(dialog, IDC_SEARCH_PROGRESS_SEARCHED, std::to_string(pending_.files_searched));
}

void DialogSearchUi::Show(HWND dialog, int id, const std::string& text) {
    const int slot = id == IDC_SEARCH_PROGRESS_PLACE ? 0 : id == IDC_SEARCH_FOUND ? 1 : 2;
    if (known_[slot] && shown_[slot] == text) return;
    known_[slot] = true;
    shown_[slot] = text;
    SetDlgItemText(dialog, id, text.c_str());
}

void DialogSearchUi::AddHit(const char* full_path) {
    rows_.AddHit(full_path);
}

int DialogSearchUi::Tell(const EngineMessage& message) {
    // The box names a file: the progress shows where the search stands.
    ShowPending();
    // The search's boxes are those of the file engines: the same texts, owners and looks.
    return DialogOperationUi(main_window_).Tell(message);
}

} // namespace orvantex::search
