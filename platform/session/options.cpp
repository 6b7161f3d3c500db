// Command-line options and the session configuration file.
#include "session/options.h"

#include "orv_session/help_text.h"
#include "session/paths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace orv::session {

namespace fs = std::filesystem;

namespace {

// Strips spaces, tabs and carriage returns from both ends, so a configuration file with CRLF line
// ends reads like one with LF; a string of nothing else becomes empty.
std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Accepts only a whole decimal number from 0 to 100000: strtol must use up every character, so
// "12px" fails, and "-1" or "100001" fail the range check. On failure *out keeps its old value.
bool parse_int(const std::string& s, int* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 100000) return false;
    *out = static_cast<int>(v);
    return true;
}

// Written by load_config when the file is missing. Its settings equal the defaults of Options
// (800x600, scale 0 for auto, no host PRIMARY, the X11 display) and its drives are only comments,
// so writing it changes nothing for the run that writes it.
const char* kDefaultConfig =
    "# Orvantex session configuration. The command line overrides these values.\n"
    "[session]\n"
    "# Screen size in pixels (a height of 500 or less selects the small main window).\n"
    "screen=800x600\n"
    "# Integer scale of the X11 window, or auto (from the host's Xft.dpi: 96 dpi is 1, 192 is 2).\n"
    "scale=auto\n"
    "# yes: what a program puts on the clipboard also becomes the host's PRIMARY selection\n"
    "# (middle-click pastes it); the CLIPBOARD selection is always bridged.\n"
    "host_primary=no\n"
    "# x11 or headless\n"
    "display=x11\n"
    "# The PATH WinExec searches after the current, Windows and program directories, such as\n"
    "# path=C:\\UTILS;D:\\TOOLS (none by default).\n"
    "\n"
    "[drives]\n"
    "# LETTER=HOST FOLDER[,removable|fixed|remote|cdrom|ramdisk][,label=NAME]; the defaults are C: (a\n"
    "# per-user system drive), D: (the home folder) and the floppy folders A: and B:.\n"
    "# E=/srv/share,remote,label=SHARE\n";

} // namespace

// The text is packaging/orvantex-help.txt, the man page's source too: a new option is added there.
const char* usage_text() {
    return generated::kHelpText;
}

const char* version_text() {
    return generated::kVersion;
}

// A comment may follow a value: "screen=800x600   # WIDTHxHEIGHT". Only a '#' after a space or a
// tab starts one, so a host folder such as /srv/c#/share keeps its '#'.
static std::string without_trailing_comment(const std::string& line) {
    // Starting at 1 leaves a '#' in the first column alone; load_config then skips that whole line
    // as a comment. "scale=2\t# note" becomes "scale=2\t", which the caller trims.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '#' && (line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

bool parse_screen(const std::string& text, int* width, int* height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parse_int(text.substr(0, x), &w) || !parse_int(text.substr(x + 1), &h)) return false;
    if (w < 320 || h < 200 || w > 8192 || h > 8192) return false;
    *width = w;
    *height = h;
    return true;
}

bool parse_clock(const std::string& text, core::LocalTime* out) {
    core::LocalTime t;
    char extra = 0;
    int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                        &t.second, &extra);
    // The trailing %c catches anything after the seconds and makes n 7, so only text that ends
    // right there is accepted. The day is checked against days_in_month, so "2023-02-30 10:00:00"
    // fails; the year has no bounds.
    if (n != 6) return false;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > core::days_in_month(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return false;
    *out = t;
    return true;
}

bool parse_drive(const std::string& text, DriveSpec* out, std::string* error) {
    // X:=DIR or, in the configuration file, X=DIR.
    std::size_t eq = text.find('=');
    // The letter is what stands before the first '='; a trailing ':' is dropped so "E:=DIR" and
    // "E=DIR" read alike. Without any '=' the letter is empty and the text is refused before the
    // folder part is read.
    std::string letter = eq == std::string::npos ? "" : text.substr(0, eq);
    if (!letter.empty() && letter.back() == ':') letter.pop_back();
    if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0]))) {
        *error = "a drive is given as X:=FOLDER, not \"" + text + "\"";
        return false;
    }
    DriveSpec d;
    d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    std::stringstream parts(text.substr(eq + 1));
    std::string part;
    // The first comma piece is the host folder; later pieces set the kind or a label, a repeated
    // one replacing the earlier. "e:=/srv/share,remote,label=SHARE" gives E, /srv/share, remote
    // and SHARE. An empty piece between two commas matches nothing and is an unknown option.
    bool first = true;
    while (std::getline(parts, part, ',')) {
        part = trim(part);
        if (first) {
            d.host = part;
            first = false;
        } else if (part == "removable" || part == "fixed" || part == "remote" || part == "cdrom" ||
                   part == "ramdisk") {
            d.kind = part;
        } else if (part.rfind("label=", 0) == 0) {
            d.label = part.substr(6);
        } else {
            *error = "unknown drive option \"" + part + "\"";
            return false;
        }
    }
    if (d.host.empty()) {
        *error = "drive " + std::string(1, d.letter) + ": has no folder";
        return false;
    }
    *out = d;
    return true;
}

// Sets only the fields whose options appear, so values already in out stay unless overridden. The
// first argument not starting with "--" (and not -h) is the program; every later argument goes to
// args untouched: NOTEPAD --screen x gives args "--screen" and "x".
bool parse_command_line(const std::vector<std::string>& args, Options* out, std::string* error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so that value is
        // never read as an option or as the program.
        auto value = [&](std::string* v) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            *v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out->headless = true;
        } else if (a == "--help" || a == "-h") {
            out->help = true;
        } else if (a == "--version") {
            out->version = true;
        } else if (a == "--screen") {
            if (!value(&v)) return false;
            if (!parse_screen(v, &out->width, &out->height)) {
                *error = "--screen takes WIDTHxHEIGHT, such as 800x600, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--scale") {
            if (!value(&v)) return false;
            // A value of 0 passes parse_int but not this range, so the command line cannot ask for
            // automatic scaling; only the configuration file's scale=auto sets 0.
            if (!parse_int(v, &out->scale) || out->scale < 1 || out->scale > 8) {
                *error = "--scale takes a whole number from 1 to 8";
                return false;
            }
        } else if (a == "--config") {
            if (!value(&v)) return false;
            out->config = v;
        } else if (a == "--drive") {
            if (!value(&v)) return false;
            DriveSpec d;
            if (!parse_drive(v, &d, error)) return false;
            // Each --drive is appended after any drives already in out, including those
            // load_config added to the same Options.
            out->drives.push_back(d);
        } else if (a == "--clock") {
            if (!value(&v)) return false;
            core::LocalTime t;
            if (!parse_clock(v, &t)) {
                *error = "--clock takes \"YYYY-MM-DD HH:MM:SS\", not \"" + v + "\"";
                return false;
            }
            out->clock = t;
        } else if (a == "--script") {
            if (!value(&v)) return false;
            out->script = v;
        } else if (a.rfind("--", 0) == 0) {
            *error = "unknown option " + a;
            return false;
        } else {
            out->program = a;
            out->program_given = true;
            out->args.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
    }
    return true;
}

fs::path default_config_path() {
    return orvantex_folder(HostFolder::Config) / "session.ini";
}

bool load_config(const fs::path& file, Options* out, std::string* error) {
    std::error_code ec;
    // A missing file is created with the defaults; failures to create the folders or the file are
    // ignored, and out is left as it was.
    if (!fs::exists(file, ec)) {
        fs::create_directories(file.parent_path(), ec);
        std::ofstream f(file);
        if (f) f << kDefaultConfig;
        // A configuration that cannot be written is not fatal: the defaults apply.
        return true;
    }
    std::ifstream in(file);
    if (!in) {
        *error = "cannot read " + file.string();
        return false;
    }
    std::string line, section;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts every physical line, blank and comment ones too, so the number in an error
        // message is the line a text editor shows.
        ++number;
        line = trim(without_trailing_comment(line));
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        auto where = file.string() + ":" + std::to_string(number) + ": ";
        if (line.front() == '[') {
            if (line.back() != ']') {
                *error = where + "unterminated section name";
                return false;
            }
            // The name between the brackets is not trimmed, so "[ session ]" is an unknown
            // section. Keys before any section header have an empty section and fail as unknown
            // section "[]".
            section = line.substr(1, line.size() - 2);
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            *error = where + "expected KEY=VALUE";
            return false;
        }
        // A repeated key in [session] overwrites the earlier value, while each line in [drives]
        // adds one more drive.
        std::string key = trim(line.substr(0, eq)), val = trim(line.substr(eq + 1));
        if (section == "session") {
            if (key == "screen") {
                if (!parse_screen(val, &out->width, &out->height)) {
                    *error = where + "screen takes WIDTHxHEIGHT";
                    return false;
                }
            } else if (key == "scale") {
                if (val == "auto") {
                    out->scale = 0;
                } else if (!parse_int(val, &out->scale) || out->scale < 1 || out->scale > 8) {
                    *error = where + "scale takes auto or a whole number from 1 to 8";
                    return false;
                }
            } else if (key == "host_primary") {
                if (val != "yes" && val != "no") {
                    *error = where + "host_primary is yes or no";
                    return false;
                }
                out->host_primary = val == "yes";
            } else if (key == "display") {
                if (val != "x11" && val != "headless") {
                    *error = where + "display is x11 or headless";
                    return false;
                }
                out->headless = val == "headless";
            } else if (key == "path") {
                out->path = val;
            } else {
                *error = where + "unknown key " + key;
                return false;
            }
        } else if (section == "drives") {
            DriveSpec d;
            std::string e;
            // Key and value are joined back into X=FOLDER so parse_drive reads them as on the
            // command line: "E = /srv/share" becomes "E=/srv/share".
            if (!parse_drive(key + "=" + val, &d, &e)) {
                *error = where + e;
                return false;
            }
            out->drives.push_back(d);
        } else {
            *error = where + "unknown section [" + section + "]";
            return false;
        }
    }
    return true;
}

} // namespace orv::session
