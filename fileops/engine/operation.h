// One file operation (a press of Copy, Move or Delete, or a drop on a drive icon): the choices
// read from the main window and the settings when it starts, the prompt flags that Ignore turns
// off until it ends, and the interface that shows and asks.
#pragma once

#include "fileops/engine/operation_ui.h"

namespace orvantex {

// Engine results: the message-box answer ids. 2 always stops the whole operation.
inline constexpr int kResultNoMemory = 0;
inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;
inline constexpr int kResultIgnore = 5;
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;

// How existing destination files are treated (the main window's radio buttons 318 to 320).
enum class ExistingFiles {
    OverwriteQuietly, // none of the three buttons selected
    OverwriteAll,     // "Over Write All": overwrite, asking first while the prompt is on
    UpdateNewer,      // "Update Newer": only when the source's FileStamp is greater
    ReplaceOnly,      // "Replace ": only files that already exist, without asking
};

struct OperationSettings {
    bool overwrite_prompt = true; // promptOnOverwrite
    bool delete_prompt = true;    // promptOnDelete
    bool directory_prompt = true; // promptOnDirectoryDelete
    ExistingFiles existing = ExistingFiles::OverwriteAll;
    bool preserve_attributes = false; // "Preserve Attr.": the source's attributes plus archive
    bool preserve_date = false;       // preserveDate: the source's date and time
    bool rename_each = false;         // copy-and-rename mode
};

class FileOperation {
  public:
    FileOperation(OperationUi& ui, const OperationSettings& settings)
        : ui_(&ui), settings_(settings), overwrite_prompt_on_(settings.overwrite_prompt),
          delete_prompt_on_(settings.delete_prompt), directory_prompt_on_(settings.directory_prompt) {}

    OperationUi& ui() const { return *ui_; }
    const OperationSettings& settings() const { return settings_; }

    // The per-operation prompt flags: copies of the settings that Ignore clears.
    bool overwrite_prompt_on() const { return overwrite_prompt_on_; }
    bool delete_prompt_on() const { return delete_prompt_on_; }
    bool directory_prompt_on() const { return directory_prompt_on_; }
    void stop_overwrite_prompt() { overwrite_prompt_on_ = false; }
    void stop_delete_prompt() { delete_prompt_on_ = false; }
    void stop_directory_prompt() { directory_prompt_on_ = false; }

  private:
    OperationUi* ui_;
    OperationSettings settings_;
    bool overwrite_prompt_on_;
    bool delete_prompt_on_;
    bool directory_prompt_on_;
};

} // namespace orvantex
