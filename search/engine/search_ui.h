// What the file search shows and asks while it walks, kept apart from the engine so that it runs
// without windows: the search dialog gives it one made of its progress dialog and message boxes,
// tests and benchmarks give their own.
#pragma once

#include <cstdint>
#include <string>

#include "fileops/engine/operation_ui.h"

namespace orvantex {

class SearchUi {
  public:
    virtual ~SearchUi() = default;

    // Whether the search has been cancelled (the progress dialog is gone). Asked before every place.
    virtual bool Cancelled() = 0;
    // The place about to be searched (as the engine was given it) and the counts so far;
    // `files_searched` only matters when a text is searched. The progress dialog then handles its
    // waiting input, so that Cancel is seen at the next place.
    virtual void ShowProgress(const std::string& place, std::uint64_t files_found,
                              std::uint64_t files_searched, bool text_search) = 0;
    // A hit: its full path (ANSI), which stays valid until the engine's lists are released.
    virtual void AddHit(const char* full_path) = 0;
    // A message box; the id of the button pressed.
    virtual int Tell(const EngineMessage& message) = 0;
};

} // namespace orvantex
