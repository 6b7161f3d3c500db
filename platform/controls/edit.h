// The private state of an edit control: its text (lines end with CR LF), the selection as an
// anchor and a caret, the undo record, the limit and the scroll position.
#pragma once

#include <string>
#include <vector>

#include "controls/state.h"
#include "win16/controls.h"

namespace orv::controls {

struct EditLine {
    int start = 0;  // index of the first character
    int length = 0; // without the CR LF or the wrap point
};

struct EditState : ControlState {
    std::string text;
    int anchor = 0;
    int caret = 0;
    int limit = 30000;
    bool modified = false;
    bool can_undo = false;
    std::string undo_text;
    int undo_anchor = 0, undo_caret = 0;
    int first_line = 0; // multi-line: the top visible line
    int x_offset = 0;   // pixels scrolled to the left
    char password = '*';
    HFONT font = 0;
    bool focused = false;
    bool tracking = false;
    std::vector<EditLine> lines;
};

} // namespace orv::controls
