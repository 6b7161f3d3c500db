#include "fileops/window/dialog_ui.h"

#include "fileops/engine/meter_values.h"
#include "fileops/window/new_name_dialog.h"
#include "fileops/window/progress_dialog.h"
#include "fileops/window/prompt_dialog.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "meter/meter.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

HWND DetailMeter(HWND dialog) {
    return GetDlgItem(dialog, IDC_PROGRESS_DETAIL_METER);
}

// Whether a meter of `range` shows position `b` differently from position `a`: another
// percentage, or a bar of another width.
bool LooksDifferent(HWND meter, WORD range, WORD a, WORD b) {
    if (a == b) return false;
    if (range == 0) return false; // the meter shows 0% whatever the position
    RECT client;
    GetClientRect(meter, &client);
    const auto width = static_cast<std::uint32_t>(client.right);
    return std::uint32_t{a} * 100 / range != std::uint32_t{b} * 100 / range ||
           width * a / range != width * b / range;
}

void SetMeter(HWND meter, MeterValues values) {
    SendMessage(meter, meter::MeterSetPos, 0, 0);
    SendMessage(meter, meter::MeterSetRange, values.range, 0);
    SendMessage(meter, meter::MeterSetPos, values.position, 0);
}

} // namespace

DialogOperationUi::DialogOperationUi(HWND mainWindow, int fileList)
    : main_window_(mainWindow), file_list_(fileList) {}

int DialogOperationUi::Ask(const std::string& question) {
    return AskOperationPrompt(question, GetDlgItem(main_window_, file_list_));
}

int DialogOperationUi::Tell(const EngineMessage& message) {
    HWND owner = 0;
    switch (message.owner) {
        case MessageOwner::MainWindow: owner = main_window_; break;
        case MessageOwner::ProgressDialog: owner = ProgressDialog(); break;
        case MessageOwner::None: owner = 0; break;
    }
    return BWCCMessageBox(owner, message.text.c_str(), message.system_caption ? nullptr : kProgramCaption,
                          message.style);
}

bool DialogOperationUi::AskNewName(std::string& name) {
    const int answer = NewNameDialog(main_window_, name);
    if (answer == -1) ReportDialogFailure();
    return answer == 1;
}

bool DialogOperationUi::Cancelled() {
    // Only the progress dialog's own messages are taken: the rest of the program waits until the
    // operation ends.
    MSG m;
    for (HWND dialog = ProgressDialog(); dialog; dialog = ProgressDialog()) {
        saw_progress_ = true;
        if (!PeekMessage(&m, dialog, 0, 0, PM_REMOVE)) break;
        if (!IsDialogMessage(dialog, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    return saw_progress_ && !ProgressDialog();
}

bool DialogOperationUi::ProgressShown() const {
    return ProgressDialog() != 0;
}

void DialogOperationUi::CloseProgress() {
    CloseProgressDialog();
}

void DialogOperationUi::BeginDetail(const std::string& label, std::uint64_t range) {
    Borrowed b;
    b.whole_range = range;
    HWND dialog = ProgressDialog();
    if (dialog) {
        HWND meter = DetailMeter(dialog);
        b.shown = true;
        b.visible = IsWindowVisible(meter);
        b.range = static_cast<WORD>(SendMessage(meter, meter::MeterGetRange, 0, 0));
        b.position = static_cast<WORD>(SendMessage(meter, meter::MeterGetPos, 0, 0));
        char text[128] = {};
        GetDlgItemText(dialog, IDC_PROGRESS_DETAIL_LABEL, text, sizeof text);
        b.label = text;
        ShowItem(dialog, IDC_PROGRESS_DETAIL_METER);
        ShowItem(dialog, IDC_PROGRESS_DETAIL_LABEL);
        SetDlgItemText(dialog, IDC_PROGRESS_DETAIL_LABEL, label.c_str());
        SetMeter(meter, FitMeter(range, 0));
    }
    borrowed_.push_back(std::move(b));
}

void DialogOperationUi::DetailPosition(std::uint64_t position) {
    HWND dialog = ProgressDialog();
    if (!dialog || borrowed_.empty()) return;
    HWND meter = DetailMeter(dialog);
    const MeterValues values = FitMeter(borrowed_.back().whole_range, position);
    // A large file moves the meter after every block, and every move repaints it at once. A move
    // that changes neither the percentage nor the bar's width would paint the same picture, so
    // it is left out: a gigabyte would otherwise repaint the meter 32,768 times.
    const auto shown = static_cast<WORD>(SendMessage(meter, meter::MeterGetPos, 0, 0));
    if (!LooksDifferent(meter, values.range, shown, values.position)) return;
    SendMessage(meter, meter::MeterSetPos, values.position, 0);
}

void DialogOperationUi::EndDetail() {
    if (borrowed_.empty()) return;
    const Borrowed b = std::move(borrowed_.back());
    borrowed_.pop_back();
    HWND dialog = ProgressDialog();
    if (!dialog || !b.shown) return;
    SetMeter(DetailMeter(dialog), MeterValues{b.range, b.position});
    SetDlgItemText(dialog, IDC_PROGRESS_DETAIL_LABEL, b.label.c_str());
    if (!b.visible) HideProgressDetail();
}

} // namespace orvantex
