// Message boxes: the record of each call, for tests and the automation log.
#pragma once

#include <string>
#include <vector>

#include "win16/windows.h"

namespace orv::user {

struct MessageBoxRecord {
    HWND owner = 0;
    std::string text;
    std::string caption; // as shown ("Error" for none)
    UINT style = 0;
    int answer = 0;       // 0 while the box is open or when it could not be made
    bool toolkit = false; // BWCCMessageBox
};

// Every message box of the session, oldest first.
const std::vector<MessageBoxRecord>& message_box_log();
// The box both MessageBox and BWCCMessageBox show; `dialog_class` picks the surface.
int show_message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT style, const char* dialog_class,
                     bool toolkit);
// Answers the next message box in advance (tests whose code under test runs outside a program
// task, where no one could press a button): the box is logged with this answer and not shown.
// Answers are used in order; a reset forgets them.
void answer_next_message_box(int answer);
void reset_message_boxes();

} // namespace orv::user
