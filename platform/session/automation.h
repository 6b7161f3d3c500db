// The automation engine: scripted input, window lookup, answers to dialogs, the JSON dump of
// the window tree and screenshots. Scripts (docs/automation.md) and tests use the same calls.
//
// Every action returns an empty string on success and a message saying what went wrong
// otherwise; the script runner adds the line number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "display/compositor.h"
#include "win16/types.h"

namespace orv::session {

// "Caption" (a top-level window with exactly that caption) or class=NAME, then /ID steps down
// to child controls: "Orvantex"/302.
struct Target {
    bool by_class = false;
    std::string name;
    std::vector<int> ids;
};
bool parse_target(std::string_view text, Target* out, std::string* error);

class Automation {
  public:
    // Without a compositor, screenshots fail and the desktop is painted by idle() itself.
    explicit Automation(display::Compositor* compositor = nullptr) : compositor_(compositor) {}

    std::string run(const std::string& command_line);
    // Runs the programs until every one waits for input with an empty queue.
    void idle();
    std::string advance(std::uint64_t ms);
    // Lets `ms` milliseconds of real time pass while the display's host events are handled (a host
    // peer such as a clipboard program can act meanwhile); the virtual clock does not move.
    std::string wait(std::uint64_t ms);
    std::string click(const Target& t);
    std::string dblclick(const Target& t);
    std::string rclick(const Target& t);
    std::string item(const Target& t, const std::string& text, bool dbl, bool ctrl, bool shift);
    // A press held across lines, for drags: `press` puts the pointer on the target's centre (or on
    // the list item with that text), holds Ctrl and Shift when asked, and presses the button;
    // `move` moves the pointer there (holding Ctrl and Shift from then on when asked), `move_by`
    // by a distance; `release` lets go of the button, then of the held keys. An empty item text
    // means the window's centre.
    std::string press(const Target& t, const std::string& item_text, bool right, bool ctrl, bool shift);
    std::string move(const Target& t, const std::string& item_text, bool ctrl, bool shift);
    std::string move_by(int dx, int dy, bool ctrl = false, bool shift = false);
    std::string release();
    std::string key(const std::string& keys);
    std::string type(const std::string& text);
    std::string command(const Target& t, int id);
    std::string answer(const std::string& button);
    std::string drop(const Target& t, const std::vector<std::string>& paths);
    // Puts text (UTF-8, as scripts are written) on the clipboard as another program would.
    std::string clip_text(const std::string& utf8_text);
    std::string dump(const std::filesystem::path& file);
    std::string screenshot(const std::filesystem::path& file);

    // The window a target names; 0 and a message when it names none or several.
    HWND find(const Target& t, std::string* error) const;
    // The window tree as JSON (the format of docs/automation.md).
    std::string dump_json();

    // One script line (comments and blank lines do nothing).
    std::string run_line(std::string_view line);
    // Runs a whole script; false with "line N: message" in *error at the first failing line.
    bool run_script(std::istream& script, std::string* error);

  private:
    std::string mouse_click(HWND hwnd, POINT screen, bool right, bool twice);
    // The screen point of a target, or of the list item with that text (scrolled into view).
    std::string point_of(const Target& t, const std::string& item_text, POINT* out);
    void hold_keys(bool ctrl, bool shift);
    display::Compositor* compositor_;
    int held_button_ = 0; // 0 none, 1 left, 2 right
    std::vector<int> held_keys_;
};

} // namespace orv::session
