// The search's progress dialog (dialog 54): modeless, without owner, with the place being
// searched, the counts and Cancel. Cancel (or closing it) destroys it, and the search notices that
// at its next place. The engine's SearchUi made of it and of the program's message boxes.
#pragma once

#include <string>

#include "search/dialog/result_rows.h"
#include "search/engine/search_ui.h"
#include "win16/types.h"

namespace orvantex::search {

// Opens the dialog; when it cannot be made, tells "Out of Memory", closes the main window and
// gives false.
bool OpenSearchProgress();
// Destroys the dialog if it is still open.
void CloseSearchProgress();
// The open progress dialog; 0 when none is open or after Cancel.
HWND SearchProgress();

// "Searching: " and the place, lower-cased over its first 160 characters but for the capital S.
std::string ProgressText(const std::string& place);

class DialogSearchUi final : public SearchUi {
  public:
    DialogSearchUi(HWND main_window, ResultRows& rows) : main_window_(main_window), rows_(rows) {}

    bool Cancelled() override;
    void ShowProgress(const std::string& place, std::uint64_t files_found, std::uint64_t files_searched,
                      bool text_search) override;
    void AddHit(const char* full_path) override;
    int Tell(const EngineMessage& message) override;

  private:
    struct Progress {
        std::string place;
        std::uint64_t files_found = 0;
        std::uint64_t files_searched = 0;
        bool text_search = false;
    };
    // Puts the last progress reported into the dialog.
    void ShowPending();
    // Sets a text of the progress dialog unless it already shows it (every change repaints).
    void Show(HWND dialog, int id, const std::string& text);

    HWND main_window_;
    ResultRows& rows_;
    Progress pending_;
    HWND shown_in_ = 0; // the progress dialog the texts below were shown in
    DWORD last_shown_ = 0;
    std::string shown_[3];
    bool known_[3] = {};
};

} // namespace orvantex::search
