// The help window's state and what moves it: the open help file, the topic shown, the way back,
// and the programs that asked for help. WINHELP runs once at most, so there is one state, made
// with the window and gone with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "help_file.h"
#include "topic_layout.h"
#include "win16/windows.h"

namespace winhelp {

inline constexpr const char* kTopicClass = "WinHelpTopic";
// Posted to the frame: show the message of `pendingMessage` now, outside the request that caused
// it, so that the program asking for help never waits for the user.
inline constexpr UINT kShowPendingMessage = WM_USER + 1;

struct Place {
    std::string path; // the help file
    long context = 0;
};

struct HelpWindow {
    HINSTANCE instance = 0;
    HWND frame = 0;
    HWND topicView = 0;
    std::string path; // the open file's full DOS path; empty before the first
    std::optional<HelpFile> file;
    int current = -1; // the topic shown: an index into file->topics
    std::vector<Place> back;
    std::vector<HWND> callers; // windows that asked for help and have not quit it
    // The view: the current topic laid out for its width, the first pixel line shown, and the
    // link that Tab has highlighted (-1: none).
    TopicLayout layout;
    int scroll = 0;
    int focusLink = -1;
    HFONT titleFont = 0, bodyFont = 0, linkFont = 0;
    std::string pendingMessage;
};

// The state while the help window exists; nullptr otherwise.
HelpWindow* Help();
HelpWindow& MakeHelp();
void ForgetHelp();

// The full path of a help file as a program names it: as given (from the current directory),
// else in the Windows directory, beside the asking program, or beside WINHELP. Empty when none.
std::string FindHelpFile(const std::string& name, HWND caller);

// Opens the help file (found by FindHelpFile) unless it is the open one. False, with a message
// queued, when it cannot be found or read.
bool OpenHelpFile(HelpWindow& h, const std::string& name, HWND caller);
// Shows a topic of the open file; the topic shown before goes on the Back list. False when the
// file has no such topic.
bool ShowTopic(HelpWindow& h, long context);
bool ShowContents(HelpWindow& h);
// Goes back to the topic shown before the current one. False when there is none.
bool GoBack(HelpWindow& h);
// The topic before or after the current one in the file (the browse sequence).
bool Browse(HelpWindow& h, int step);
// Lays the current topic out again for the view's width (after a change of topic or size).
void Relayout(HelpWindow& h);
// Greys the buttons that would do nothing.
void UpdateButtons(HelpWindow& h);

// A message for the user, shown once the current request has been answered.
void QueueMessage(HelpWindow& h, std::string text);
std::string LoadText(HINSTANCE instance, UINT id);
std::string FormatText(HINSTANCE instance, UINT id, const std::string& a, const std::string& b = "");

} // namespace winhelp
