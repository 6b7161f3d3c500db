// The copy and delete engines as the main window runs them: inside a program's task of a headless
// session, with the progress dialog shown (its title, overall meter and, for large files, the
// second meter) and every message box and question made of the real dialogs. Each round runs ours
// and the host tool one after the other on the same data; the medians and their ratio are printed.
//
//   bench_fileops_dialog [--big-mib N] [--files N] [--rounds N] [--only big|tree|delete]
//
// Defaults: a 1 GiB file, a tree of 20,000 small files in 200 folders, 5 rounds.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <orvrc/orvantex.h>

#include "bench/dos/host_command.h"
#include "bench/fileops/host_rounds.h"
#include "core/core_state.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "fileops/engine/copy_engine.h"
#include "fileops/engine/delete_engine.h"
#include "fileops/engine/operation.h"
#include "fileops/window/dialog_ui.h"
#include "fileops/window/progress_dialog.h"
#include "fileops/window/window_state.h"
#include "frame/frame_state.h"
#include "frame/window_registry.h"
#include "gdi/state.h"
#include "meter/meter.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "user/module.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace {

namespace fs = std::filesystem;
using namespace fileops_bench;
using namespace orvantex;

// WM_COMMAND id that HostProc treats as "run the pending work"; it ignores any other command id.
constexpr WPARAM kRunWork = 4001;

// The work the host program does at its next kRunWork command.
std::function<void(HWND)>& PendingWork() {
    // A single slot shared by Operate, which fills it, and HostProc, which empties it. Filling it
    // twice before the command arrives replaces the earlier work.
    static std::function<void(HWND)> work;
    return work;
}

LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            // The work is moved out and the slot cleared before it runs. A second kRunWork that
            // arrives while it runs, for instance from a dialog's own message loop, then finds the
            // slot empty and runs nothing twice.
            if (wParam == kRunWork && PendingWork()) {
                auto work = std::move(PendingWork());
                PendingWork() = nullptr;
                work(hwnd);
            }
            return 0;
        // Closing destroys the window, and WM_DESTROY posts the quit that ends HostMain's
        // GetMessage loop.
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// A small program in the main window's place: the program's resources, its meter class, a window
// with the file list the dialogs look at, and a loop that offers messages to modeless dialogs.
int HostMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The instance and, below, the main window are stored in the shared frame state before any
    // other window is made.
    frameState().appInstance = instance;
    BWCCGetVersion();
    meter::RegisterMeterClass(instance, meter::MeterStyle::Flat);
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "BenchHost";
    RegisterClass(&wc);
    HWND host = CreateWindow("BenchHost", "Bench Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 250, 0,
                             0, instance, nullptr);
    frameState().mainWindow = host;
    CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_HASSTRINGS, 10, 10, 150, 180, host,
                 static_cast<HMENU>(IDC_FILE_LIST), instance, nullptr);
    // Hidden, because it has no WS_VISIBLE; it only holds the path text "c:\" under
    // IDC_PATH_CONTROL.
    CreateWindow("static", "c:\\", WS_CHILD, 0, 0, 10, 10, host, static_cast<HMENU>(IDC_PATH_CONTROL),
                 instance, nullptr);
    MSG m;
    // Each message is offered to the modeless dialogs in turn. Once one takes it, the rest are
    // skipped and it is not dispatched, so keyboard handling inside the progress dialog works.
    while (GetMessage(&m, 0, 0, 0)) {
        bool taken = false;
        for (HWND dialog : ModelessDialogs())
            if (!taken && IsDialogMessage(dialog, &m)) taken = true;
        if (taken) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return 0;
}

// Defaults used when Parse finds no flag for a field.
struct Options {
    std::uint64_t big_mib = 1024;
    int files = 20000;
    int rounds = 5;
    std::string only;
};

class Session {
  public:
    // Modules are reset and C: is mounted on the temporary directory before the program is
    // registered and started. ok_ ends true only if the program starts without an error and its
    // window can be found as a target.
    explicit Session(const fs::path& drive) {
        orv::core::reset_module();
        orv::dos::reset_module();
        orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM");
        orv::dos::ensure_windows_directory();
        orv::user::set_screen_size(640, 480);
        ProgramModule module;
        module.name = "BENCHOST";
        module.entry = HostMain;
        module.resources = orv::resources::orvantex();
        RegisterProgram(module);
        orv::session::prepare_session();
        // run returns an empty string on success.
        ok_ = automation_.run("BENCHOST").empty();
        DosSetDrive(2, nullptr);
        std::string error;
        // The quoted text is the caption HostMain gives its window. The && keeps ok_ false once
        // the start has failed.
        ok_ = ok_ && orv::session::parse_target("\"Bench Host\"", &target_, &error);
    }
    // Modules are reset here. The compositor, automation and backend members are destroyed after
    // this body, in reverse order of declaration.
    ~Session() {
        orv::session::reset_module();
        ResetFileopsWindowState();
        ResetFrameState();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }
    bool ok() const { return ok_; }

    // One operation as the main window runs it: the progress dialog open over `step`.
    void Operate(const char* title, const OperationSettings& settings,
                 const std::function<void(FileOperation&)>& step) {
        // title, settings and step are captured by reference, so they stay valid only while
        // Operate runs; command and idle below are what let the host window run this work.
        PendingWork() = [&](HWND host) {
            DialogOperationUi ui(host);
            FileOperation op(ui, settings);
            // The dialog opens with its detail meter hidden and the overall meter at 0 of 1. It
            // moves to 1 of 1 after the step, and only if the dialog is still open.
            OpenProgressDialog();
            SetProgressTitle(title);
            HideProgressDetail();
            SetOverallMeter(1, 0);
            step(op);
            if (ProgressDialog()) SetOverallMeter(1, 1);
            CloseProgressDialog();
        };
        // A failed command is only reported, so that round still yields a time.
        const std::string error = automation_.command(target_, kRunWork);
        if (!error.empty()) std::fprintf(stderr, "bench: %s\n", error.c_str());
        automation_.idle();
    }

  private:
    // The backend is declared first because the compositor holds a reference to it and the
    // automation a pointer to the compositor. Declaration order is construction order.
    std::unique_ptr<orv::display::Backend> backend_ = orv::display::make_headless_backend();
    orv::display::Compositor compositor_{*backend_};
    orv::session::Automation automation_{&compositor_};
    orv::session::Target target_;
    bool ok_ = false;
};

// The copy overwrites quietly and asks nothing. A target left over from an earlier round would
// therefore cause no question inside the timed run.
OperationSettings CopySettings(bool keep_dates) {
    OperationSettings settings;
    settings.overwrite_prompt = false;
    settings.existing = ExistingFiles::OverwriteQuietly;
    settings.preserve_date = keep_dates;
    return settings;
}

// The pattern byte is (i * 7 + i / 4096) cut to a char. For example, i = 4097 gives 28679 + 1 =
// 28680, which is byte 8. The 1 MiB block is written big_mib times, so the default 1024 gives 1
// GiB. The inner scope closes the stream before any timing.
void BigFile(Session& session, const fs::path& root, const Options& o) {
    const fs::path big = root / "BIG.BIN";
    {
        std::ofstream out(big, std::ios::binary);
        std::vector<char> block(1 << 20);
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 7 + i / 4096);
        for (std::uint64_t i = 0; i < o.big_mib; ++i)
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    std::vector<double> ours, dd, cp;
    for (int r = 0; r < o.rounds; ++r) {
        ours.push_back(Seconds([&] {
            session.Operate("Copying Files...", CopySettings(false),
                            [](FileOperation& op) { CopyItem(op, "C:\\BIG.BIN", "C:\\COPY.BIN", true); });
        }));
        // Each copy is removed outside the timed part, so every round writes a new file.
        fs::remove(root / "COPY.BIN");
        dd.push_back(Seconds(
            [&] { Host("dd bs=32k status=none if=" + Quote(big) + " of=" + Quote(root / "dd.bin")); }));
        fs::remove(root / "dd.bin");
        cp.push_back(Seconds([&] { Host("cp " + Quote(big) + " " + Quote(root / "cp.bin")); }));
        fs::remove(root / "cp.bin");
    }
    char what[80];
    std::snprintf(what, sizeof what, "copy one %llu MiB file, progress shown",
                  static_cast<unsigned long long>(o.big_mib));
    // dd has a goal of 1.1 times; plain cp is reported with no goal.
    Report(44, what, ours, dd, "dd bs=32k", 1.1);
    Report(44, what, ours, cp, "cp", 0.0);
    fs::remove(big);
}

// OURS is created once because it is the parent of the copy's target. The copied tree is removed
// after each round.
void Tree(Session& session, const fs::path& root, const Options& o) {
    MakeTree(root / "TREE", o.files);
    fs::create_directories(root / "OURS");
    std::vector<double> ours, cp;
    for (int r = 0; r < o.rounds; ++r) {
        ours.push_back(Seconds([&] {
            session.Operate("Copying Files...", CopySettings(true),
                            [](FileOperation& op) { CopyItem(op, "C:\\[TREE]", "C:\\OURS\\[TREE]", true); });
        }));
        fs::remove_all(root / "OURS" / "TREE");
        // -p keeps dates, as preserve_date does for the engine.
        cp.push_back(Seconds([&] { Host("cp -rp " + Quote(root / "TREE") + " " + Quote(root / "cptree")); }));
        fs::remove_all(root / "cptree");
    }
    char what[80];
    std::snprintf(what, sizeof what, "copy a tree of %d files, dates kept", o.files);
    Report(44, what, ours, cp, "cp -rp", 1.3);
}

// The tree left by Tree is reused when present. Each side deletes its own fresh copy, made by an
// untimed cp before its timed run.
void Delete(Session& session, const fs::path& root, const Options& o) {
    if (!fs::exists(root / "TREE")) MakeTree(root / "TREE", o.files);
    OperationSettings settings;
    settings.delete_prompt = settings.directory_prompt = false;
    std::vector<double> ours, rm;
    for (int r = 0; r < o.rounds; ++r) {
        Host("cp -rp " + Quote(root / "TREE") + " " + Quote(root / "GONE"));
        ours.push_back(Seconds([&] {
            session.Operate("Deleting Files...", settings,
                            [](FileOperation& op) { DeleteItem(op, "C:\\[GONE]"); });
        }));
        Host("cp -rp " + Quote(root / "TREE") + " " + Quote(root / "rmtree"));
        rm.push_back(Seconds([&] { Host("rm -rf " + Quote(root / "rmtree")); }));
    }
    char what[80];
    std::snprintf(what, sizeof what, "delete a tree of %d files", o.files);
    Report(44, what, ours, rm, "rm -rf", 1.5);
}

// Flags are read as pairs. An unknown flag skips its value, and a flag with no value after it is
// ignored. --rounds is held to at least 1. A non-numeric --files gives 0, and MakeTree then makes
// one empty folder.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--big-mib"))
            o.big_mib = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--files"))
            o.files = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--rounds"))
            o.rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--only"))
            o.only = argv[i + 1];
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    // mkdtemp replaces the XXXXXX in place, so the string's own buffer is passed.
    std::string templ = (fs::temp_directory_path() / "orvfiledlg-XXXXXX").string();
    if (!mkdtemp(templ.data())) return 1;
    const fs::path root = templ;
    int status = 0;
    {
        Session session(root);
        if (!session.ok()) {
            std::fprintf(stderr, "bench: the host program did not start\n");
            status = 1;
        } else {
            std::printf("medians of %d alternating rounds, the engines run with the progress dialog shown\n",
                        o.rounds);
            if (o.only.empty() || o.only == "big") BigFile(session, root, o);
            if (o.only.empty() || o.only == "tree") Tree(session, root, o);
            if (o.only.empty() || o.only == "delete") Delete(session, root, o);
        }
    }
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing; the exit status is not affected.
    fs::remove_all(root, ec);
    return status;
}
