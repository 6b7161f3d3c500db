// The session loop of the orvantex program.
#include "session/session_main.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "core/clock.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/options.h"
#include "session/paths.h"
#include "session/program_search.h"
#include "session/session_end.h"
#include "session/session_log.h"
#include "session/session_start.h"
#include "user/module.h"
#include "user/task.h"
#include "win16/session.h"
#include "win16/user.h"

namespace orv::session {

namespace fs = std::filesystem;

namespace {

dos::DriveKind kind_of(const std::string& k) {
    if (k == "removable") return dos::DriveKind::Floppy35;
    if (k == "remote") return dos::DriveKind::Remote;
    if (k == "cdrom") return dos::DriveKind::CdRom;
    if (k == "ramdisk") return dos::DriveKind::RamDisk;
    return dos::DriveKind::Fixed;
}

void mount_drives(const Options& o) {
    const char* home = std::getenv("HOME");
    dos::mount_defaults(orvantex_folder(HostFolder::Data),
                        home && *home ? fs::path(home) : fs::temp_directory_path());
    for (const DriveSpec& d : o.drives)
        dos::mount(d.letter, d.host, kind_of(d.kind), d.label);
}

bool program_alive(HTASK task) {
    return task && IsTask(task);
}

// Ends the session as Windows did: asked first, then told; programs that refuse end all the same.
void finish_session() {
    if (!end_session(false)) end_session(true);
}

// The options of the command line over those of the configuration file. Returns the exit
// status when the program should stop here (help, version, a bad option or file).
std::optional<int> read_options(const std::vector<std::string>& args, Options* o) {
    Options first;
    std::string error;
    if (!parse_command_line(args, &first, &error)) {
        std::fprintf(stderr, "orvantex: %s\n%s", error.c_str(), usage_text());
        return 2;
    }
    if (first.help) {
        std::fputs(usage_text(), stdout);
        return 0;
    }
    if (first.version) {
        std::printf("orvantex %s\n", version_text());
        return 0;
    }
    fs::path config = first.config ? *first.config : default_config_path();
    if (!load_config(config, o, &error)) {
        std::fprintf(stderr, "orvantex: %s\n", error.c_str());
        log_session_line("not started: " + error);
        return 2;
    }
    if (!parse_command_line(args, o, &error)) {
        std::fprintf(stderr, "orvantex: %s\n", error.c_str());
        return 2;
    }
    return std::nullopt;
}

// The clock, the screen, the drives and the built-in programs' stubs, before any program runs.
void set_up_session(const Options& o) {
    if (o.clock) core::set_virtual_clock(*o.clock);
    user::set_screen_size(o.width, o.height);
    mount_drives(o);
    set_session_path(o.path);
    prepare_session();
}

std::unique_ptr<display::Backend> open_backend(const Options& o) {
    if (o.headless) return display::make_headless_backend();
    std::string error;
    display::X11Options x11;
    x11.width = o.width;
    x11.height = o.height;
    x11.scale = o.scale;
    x11.primary = o.host_primary;
    auto backend = display::make_x11_backend(x11, &error);
    if (!backend) {
        std::fprintf(stderr, "orvantex: %s (use --headless to run without a display)\n", error.c_str());
        log_session_line("no display: " + error);
    }
    return backend;
}

std::string program_line(const Options& o) {
    std::string line = o.program;
    for (auto& a : o.args)
        line += " " + a;
    return line;
}

// A scripted session: the program named on the command line (if any), then the script's lines,
// then the end of the session whatever the programs did meanwhile.
int run_script_session(const Options& o, display::Compositor& compositor) {
    std::ifstream script(*o.script);
    if (!script) {
        std::fprintf(stderr, "orvantex: cannot read the script %s\n", o.script->string().c_str());
        return 1;
    }
    Automation automation(&compositor);
    // With a script, no program starts unless the command line or the script names one.
    if (o.program_given) {
        if (std::string e = automation.run(program_line(o)); !e.empty()) {
            std::fprintf(stderr, "orvantex: %s\n", e.c_str());
            return 1;
        }
    }
    std::string error;
    bool ok = automation.run_script(script, &error);
    finish_session();
    compositor.frame();
    if (!ok) {
        std::fprintf(stderr, "orvantex: %s: %s\n", o.script->string().c_str(), error.c_str());
        return 1;
    }
    return 0;
}

// An interactive session: the program runs until it ends, the session is ended or the display's
// window is closed; between turns the loop waits for host input or the next timer.
int run_program_session(const Options& o, display::Backend& backend, display::Compositor& compositor,
                        bool& closed) {
    std::string line = program_line(o);
    UINT inst = WinExec(line.c_str(), SW_SHOWNORMAL);
    if (inst < 32) {
        std::fprintf(stderr, "orvantex: cannot start %s (error %u)\n", line.c_str(), inst);
        log_session_line("cannot start " + line + " (error " + std::to_string(inst) + ")");
        return 1;
    }
    const Instance* instance = find_instance(inst);
    HTASK primary = instance ? instance->task : 0;
    set_primary_task(primary);
    while (program_alive(primary) && !session_ended() && !closed) {
        user::idle();
        compositor.frame();
        int wait_ms = 50;
        std::uint64_t due = user::next_timer_due();
        std::uint64_t now = core::now_ms();
        if (!core::clock_is_virtual() && due != UINT64_MAX)
            wait_ms = static_cast<int>(std::clamp<std::uint64_t>(due > now ? due - now : 0, 0, 50));
        if (!backend.pump(wait_ms)) closed = true;
        if (o.headless && wait_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    }
    // The primary program ended or the display was closed: the rest of the session ends too.
    finish_session();
    return 0;
}

} // namespace

namespace {

int run_session(const Options& o) {
    set_up_session(o);
    std::unique_ptr<display::Backend> backend = open_backend(o);
    if (!backend) return 1;
    display::Compositor compositor(*backend);
    bool closed = false;
    user::set_outside_wait([&] {
        // The driver waits for host input or the next real-clock timer.
        if (!backend->pump(20)) closed = true;
        return true;
    });
    if (o.script) return run_script_session(o, compositor);
    return run_program_session(o, *backend, compositor, closed);
}

std::string joined_arguments(int argc, char** argv) {
    std::string line = "orvantex";
    for (int i = 1; i < argc; ++i)
        line += std::string(" ") + argv[i];
    return line;
}

} // namespace

int run_main(int argc, char** argv) {
    Options o;
    if (std::optional<int> status = read_options(std::vector<std::string>(argv + 1, argv + argc), &o))
        return *status;
    log_session_line("start: " + joined_arguments(argc, argv));
    int status = run_session(o);
    log_session_line("end: status " + std::to_string(status));
    return status;
}

} // namespace orv::session
