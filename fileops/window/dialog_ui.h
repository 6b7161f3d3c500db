// What the file engines show and ask, made of the real dialogs: the operation prompt, the
// new-name dialog, the progress dialog's Cancel and second meter, and message boxes with the
// owners the engines name. The main window (and a drive icon's drop) gives one to the engines
// for each operation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fileops/engine/operation_ui.h"
#include "resources/orvantex_ids.h"

namespace orvantex {

class DialogOperationUi final : public OperationUi {
  public:
    // `mainWindow` owns the boxes the engines address to the main window and the new-name
    // dialog; its list `fileList` decides whether a prompt concerns a single file.
    explicit DialogOperationUi(HWND mainWindow, int fileList = IDC_FILE_LIST);

    int Ask(const std::string& question) override;
    int Tell(const EngineMessage& message) override;
    bool AskNewName(std::string& name) override;
    bool Cancelled() override;
    bool ProgressShown() const override;
    void CloseProgress() override;
    void BeginDetail(const std::string& label, std::uint64_t range) override;
    void DetailPosition(std::uint64_t position) override;
    void EndDetail() override;

  private:
    // What one Begin found on the second meter, given back at the matching End.
    struct Borrowed {
        bool shown = false; // a progress dialog was open at Begin
        bool visible = false;
        WORD range = 0;
        WORD position = 0;
        std::string label;
        std::uint64_t whole_range = 0; // this use's range before scaling to 16 bits
    };

    HWND main_window_;
    int file_list_;
    bool saw_progress_ = false;
    std::vector<Borrowed> borrowed_;
};

} // namespace orvantex
