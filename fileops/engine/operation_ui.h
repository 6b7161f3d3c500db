// What a file operation shows and asks, kept apart from the engines so that they run without
// windows. The main window gives the engines an implementation made of its progress dialog,
// operation prompt, rename dialog and message boxes; tests give a scripted one.
#pragma once

#include <cstdint>
#include <string>

#include "win16/windows.h"

namespace orvantex {

// Who owns a message box. Boxes without an owner are system modal.
enum class MessageOwner {
    MainWindow,
    ProgressDialog,
    None,
};

struct EngineMessage {
    std::string text; // exactly as shown, in ANSI characters
    UINT style = 0;   // MB_ buttons, icon and modality
    MessageOwner owner = MessageOwner::None;
    bool system_caption = false; // the system's default caption instead of "Orvantex"
};

class OperationUi {
  public:
    virtual ~OperationUi() = default;

    // The operation prompt with Yes, No, Cancel and Ignore: the answer's id (6, 7, 2 or 5).
    // A prompt that cannot be opened answers 2 after telling the user so.
    virtual int Ask(const std::string& question) = 0;
    // A message box; the id of the button pressed.
    virtual int Tell(const EngineMessage& message) = 0;
    // Copy-and-rename mode: offers `name` (a file name without directory) for editing. True with
    // the new name in `name` for OK; false for Cancel or when the dialog cannot be opened.
    virtual bool AskNewName(std::string& name) = 0;

    // Lets the progress dialog handle its pending input without waiting, then tells whether the
    // user has cancelled the operation there. Called after every block and before every item.
    virtual bool Cancelled() = 0;
    // Whether a progress dialog is showing; the detail meter is only used while one is.
    virtual bool ProgressShown() const = 0;
    // Result 2 of a file copy closes the progress dialog.
    virtual void CloseProgress() = 0;

    // The progress dialog's second meter, borrowed for one directory or one large file: shown
    // with `label` and `range` (the values are whole; the meter scales them to its 16 bits).
    // Begin and End come in pairs and nest; End gives the meter back the label, range, position
    // and visibility it had before the matching Begin.
    virtual void BeginDetail(const std::string& label, std::uint64_t range) = 0;
    virtual void DetailPosition(std::uint64_t position) = 0;
    virtual void EndDetail() = 0;
};

} // namespace orvantex
