// The command line and the session configuration file.
//
//   orvantex [options] [PROGRAM [ARGS...]]
//
// Options override the configuration file, which lives in the XDG config directory
// ($XDG_CONFIG_HOME/orvantex/session.ini, else ~/.config/orvantex/session.ini; session/paths.h) and
// is created with the defaults on first run. docs/automation.md lists the options and the file's keys.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"

namespace orv::session {

struct DriveSpec {
    char letter = 'C';
    std::string host;
    std::string kind = "fixed"; // fixed, removable, remote, cdrom, ramdisk
    std::string label;
};

struct Options {
    bool headless = false;
    int width = 800;
    int height = 600;
    int scale = 0;             // the X11 window's scale; 0: from the host's Xft.dpi
    bool host_primary = false; // the host's PRIMARY selection gets the desktop's clipboard too
    std::optional<std::filesystem::path> config;
    std::vector<DriveSpec> drives;
    std::string path; // the session's PATH (DOS folders separated by ';'), empty for none
    std::optional<core::LocalTime> clock;
    std::optional<std::filesystem::path> script;
    std::string program = "ORVANTEX.EXE";
    std::vector<std::string> args;
    bool program_given = false;
    bool help = false;
    bool version = false;
};

// Parses argv (without argv[0]); false with a message naming the bad option.
bool parse_command_line(const std::vector<std::string>& args, Options* out, std::string* error);
bool parse_drive(const std::string& text, DriveSpec* out, std::string* error);
bool parse_screen(const std::string& text, int* width, int* height);
bool parse_clock(const std::string& text, core::LocalTime* out);

std::filesystem::path default_config_path();
// Reads the configuration file into `out` (its values come before the command line's), creating
// it with the defaults when it does not exist. False with a message for a malformed file.
bool load_config(const std::filesystem::path& file, Options* out, std::string* error);

// The text of --help (also the man page's source) and the version --version shows.
const char* usage_text();
const char* version_text();

} // namespace orv::session
