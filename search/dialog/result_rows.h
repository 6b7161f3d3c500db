// The search dialog's result list: each hit under the levels of its directory. A hit in a new
// directory puts that directory's levels and the hit at the top of the list ("[<00c:\]",
// "[<01a]", "[>02b]", "x.txt"); further hits of the same directory go directly below its first
// hit. Every row keeps the hit's full path as its item data.
#pragma once

#include <string>

#include "win16/types.h"

namespace orvantex::search {

class ResultRows {
  public:
    explicit ResultRows(HWND list) : list_(list) {}

    // Empties the list.
    void Clear();
    // `full_path` must outlive the row (it is the row's item data).
    void AddHit(const char* full_path);

  private:
    void Insert(int row, const std::string& text, const char* full_path);

    HWND list_;
    std::string last_directory_;
    int group_depth_ = 0; // directory rows above the group's first hit, less one
};

// "[<%02i%s]" / "[>%02i%s]": a level's row text; a drive ("c:") gets its backslash.
std::string LevelRow(bool last, int level, const std::string& name);

} // namespace orvantex::search
