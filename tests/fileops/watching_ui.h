// The real dialogs as the engines use them, watched by a user who looks at the progress dialog
// after every block or item (the meters, the label) and may click its Cancel button with the
// mouse at a chosen moment. Everything is passed on to the real DialogOperationUi.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fileops/window/dialog_ui.h"
#include "fileops/window/progress_dialog.h"
#include "meter/meter.h"
#include "user/module.h"
#include "win16/windows.h"

namespace fileops_dialog_test {

using namespace orvantex;

struct MeterLook {
    bool visible = false;
    WORD range = 0;
    WORD position = 0;
};

struct ProgressLook {
    MeterLook overall;
    MeterLook detail;
    std::string detail_label;
};

inline MeterLook LookAtMeter(HWND dialog, int id) {
    HWND meter = GetDlgItem(dialog, id);
    return MeterLook{IsWindowVisible(meter) != 0,
                     static_cast<WORD>(SendMessage(meter, meter::MeterGetRange, 0, 0)),
                     static_cast<WORD>(SendMessage(meter, meter::MeterGetPos, 0, 0))};
}

inline ProgressLook LookAtProgress(HWND dialog) {
    ProgressLook look;
    look.overall = LookAtMeter(dialog, IDC_PROGRESS_OVERALL_METER);
    look.detail = LookAtMeter(dialog, IDC_PROGRESS_DETAIL_METER);
    char label[128] = {};
    GetDlgItemText(dialog, IDC_PROGRESS_DETAIL_LABEL, label, sizeof label);
    look.detail_label = label;
    return look;
}

// A press and release of the left button over the centre of `window`.
inline void ClickWithMouse(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    orv::user::mouse_move((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
}

class WatchingUi final : public OperationUi {
  public:
    explicit WatchingUi(HWND mainWindow) : real_(mainWindow) {}

    // Cancel is clicked just before this call of Cancelled() looks (1 = the first); 0 never.
    int click_cancel_at = 0;
    // Runs at every call with the call's number, while the progress dialog is open.
    std::function<void(int)> at_call;

    std::vector<ProgressLook> looks; // one per call while the dialog was open
    int calls = 0;

    bool Cancelled() override {
        ++calls;
        if (HWND dialog = ProgressDialog()) {
            looks.push_back(LookAtProgress(dialog));
            if (at_call) at_call(calls);
            if (calls == click_cancel_at) ClickWithMouse(GetDlgItem(dialog, IDCANCEL));
        }
        return real_.Cancelled();
    }

    int Ask(const std::string& question) override { return real_.Ask(question); }
    int Tell(const EngineMessage& message) override { return real_.Tell(message); }
    bool AskNewName(std::string& name) override { return real_.AskNewName(name); }
    bool ProgressShown() const override { return real_.ProgressShown(); }
    void CloseProgress() override { real_.CloseProgress(); }
    void BeginDetail(const std::string& label, std::uint64_t range) override {
        real_.BeginDetail(label, range);
    }
    void DetailPosition(std::uint64_t position) override { real_.DetailPosition(position); }
    void EndDetail() override { real_.EndDetail(); }

  private:
    DialogOperationUi real_;
};

} // namespace fileops_dialog_test
