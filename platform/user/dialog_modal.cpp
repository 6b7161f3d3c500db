// The modal loop of dialogs and message boxes.
#include "user/dialog.h"
#include "user/window.h"

namespace orv::user {

namespace {

// Disables windows for the time of a modal loop and enables them again afterwards.
class DisabledWindows {
public:
    void add(HWND h) {
        if (h && IsWindowEnabled(h)) {
            EnableWindow(h, FALSE);
            windows_.push_back(h);
        }
    }
    // Enabled again before the dialog goes, so that the activation returns to the owner.
    void restore() {
        for (HWND h : windows_)
            if (IsWindow(h)) EnableWindow(h, TRUE);
        windows_.clear();
    }
    ~DisabledWindows() { restore(); }
    DisabledWindows() = default;
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    std::vector<HWND> windows_;
};

}  // namespace

int run_modal(HWND dialog, HWND owner, bool task_windows) {
    DisabledWindows disabled;
    if (task_windows) {
        HTASK task = GetWindowTask(dialog);
        for (HWND h : top_level_list())
            if (h != dialog && GetWindowTask(h) == task && IsWindowVisible(h)) disabled.add(h);
    }
    if (owner) disabled.add(top_level_of(owner));
    if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);

    bool quit = false;
    WPARAM quit_code = 0;
    for (;;) {
        DialogInfo* info = dialog_info(dialog);
        if (!info || info->ended) break;
        MSG m;
        if (!GetMessage(&m, 0, 0, 0)) {
            quit = true;
            quit_code = m.wParam;
            break;
        }
        if (!IsDialogMessage(dialog, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    DialogInfo* info = dialog_info(dialog);
    int result = info && info->ended ? info->result : 0;
    disabled.restore();
    if (IsWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);  // the activation returns to the owner, enabled again
        DestroyWindow(dialog);
    }
    // A WM_QUIT taken by the dialog's loop is left for the program's own loop.
    if (quit) PostQuitMessage(static_cast<int>(quit_code));
    return result;
}

}  // namespace orv::user
