// The file operations' dialogs in a headless session: drive C: in a temporary folder, and a small
// host program (module OPHOST) that plays the main window's part for them: a window "Op Host"
// with the file list 302 and the PathControl 999, the program's real resources and meter class.
// A test hands the host a piece of work (`Run`); the host does it inside its task when the test
// sends it a command, so that the modal dialogs it opens wait for the test to answer them as a
// user would, through the automation engine.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <orvrc/orvantex.h>

#include "core/core_state.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/state.h"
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
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace fileops_dialog_test {

namespace fs = std::filesystem;
using namespace orvantex;

inline constexpr WPARAM kRunWork = 4001;

// The work the host does at its next kRunWork command.
inline std::function<void(HWND host)>& pending_work() {
    static std::function<void(HWND)> work;
    return work;
}

inline LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (wParam == kRunWork && pending_work()) {
                auto work = std::move(pending_work());
                pending_work() = nullptr;
                work(hwnd);
            }
            return 0;
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// The host's WinMain: the program's start-up as far as these dialogs need it, and a loop that
// offers messages to the open modeless dialogs as the program's loop does.
inline int HostMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    frameState().appInstance = instance;
    BWCCGetVersion();
    meter::RegisterMeterClass(instance, meter::MeterStyle::Flat);
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "OpHost";
    RegisterClass(&wc);
    HWND host = CreateWindow("OpHost", "Op Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 250, 0, 0,
                             instance, nullptr);
    frameState().mainWindow = host;
    CreateWindow("listbox", "",
                 WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_MULTIPLESEL | LBS_HASSTRINGS | LBS_NOTIFY, 10, 10,
                 150, 180, host, static_cast<HMENU>(IDC_FILE_LIST), instance, nullptr);
    CreateWindow("static", "c:\\", WS_CHILD, 0, 0, 10, 10, host, static_cast<HMENU>(IDC_PATH_CONTROL),
                 instance, nullptr);
    MSG m;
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

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        drive = tmp.path() / "c";
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        orv::user::set_screen_size(640, 480);
        ProgramModule module;
        module.name = "OPHOST";
        module.entry = HostMain;
        module.resources = orv::resources::orvantex();
        RegisterProgram(module);
        orv::session::prepare_session();
        ASSERT_EQ(a.run("OPHOST"), "");
        host = FindWindow("OpHost", "Op Host");
        ASSERT_NE(host, 0);
        ASSERT_EQ(DosSetDrive(2, nullptr), 0);
    }
    void TearDown() override {
        pending_work() = nullptr;
        reset_all();
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(tmp.path(), ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module(); // ends the host's task and windows first
        ResetFileopsWindowState();
        ResetFrameState();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
        orv::user::take_beeps();
    }

    // Hands the host `work` and lets it start; returns when the host finished it or waits in a
    // modal dialog for the user.
    void Run(std::function<void(HWND host)> work) {
        pending_work() = std::move(work);
        ASSERT_EQ(a.command(Target("\"Op Host\""), kRunWork), "");
    }
    static orv::session::Target Target(const std::string& text) {
        orv::session::Target t;
        std::string error;
        EXPECT_TRUE(orv::session::parse_target(text, &t, &error)) << error;
        return t;
    }

    // The host's file list holds `items` (in this order); those named in `selected` are selected.
    void ListFiles(const std::vector<std::string>& items, const std::vector<std::string>& selected) {
        HWND list = GetDlgItem(host, IDC_FILE_LIST);
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        for (const auto& item : items) {
            LRESULT i = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            for (const auto& s : selected)
                if (s == item) SendMessage(list, LB_SETSEL, TRUE, i);
        }
    }
    std::vector<std::string> ListItems() const {
        HWND list = GetDlgItem(host, IDC_FILE_LIST);
        std::vector<std::string> out;
        for (LRESULT i = 0, n = SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
            char buffer[64] = {};
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }

    fs::path Write(const std::string& rel, const std::string& content) {
        fs::path p = drive / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    static std::string ReadHost(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool Exists(const std::string& dos_path) {
        WORD attrib = 0;
        return DosGetFileAttr(dos_path.c_str(), &attrib) == 0;
    }
    // The host files below C: whose names hold "~ORV": temporaries left behind.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(drive))
            if (e.path().filename().string().find("~ORV") != std::string::npos)
                out.push_back(e.path().string());
        return out;
    }

    // Screenshots go to $ORV_DOC_IMAGES when it is set (to refresh docs/images), else to the
    // test's own folder.
    fs::path ShotPath(const char* name) const {
        if (const char* dir = std::getenv("ORV_DOC_IMAGES")) return fs::path(dir) / name;
        return tmp.path() / name;
    }

    // The open top-level window with this caption and class, 0 when none.
    static HWND Popup(const char* caption) { return FindWindow(nullptr, caption); }
    static std::string Text(HWND window) {
        char buffer[256] = {};
        GetWindowText(window, buffer, sizeof buffer);
        return buffer;
    }

    orv_test::TempFolder tmp;
    fs::path drive;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
    HWND host = 0;
};

// The operation as the main window runs it: the progress dialog with its title, the overall
// meter over `items`, and the prompt flags from `settings`; `step` does item i and gives its
// result; the run stops at the first 2. The results in order.
inline std::vector<int> RunOperation(OperationUi& ui, const OperationSettings& settings, int items,
                                     const std::function<int(FileOperation&, int)>& step) {
    FileOperation op(ui, settings);
    OpenProgressDialog();
    SetProgressTitle("Copying Files...");
    HideProgressDetail();
    SetOverallMeter(static_cast<WORD>(items), 0);
    std::vector<int> results;
    for (int i = 0; i < items; ++i) {
        if (ProgressDialog()) SetOverallMeter(static_cast<WORD>(items), static_cast<WORD>(i));
        results.push_back(step(op, i));
        if (results.back() == kResultCancel) break;
    }
    CloseProgressDialog();
    return results;
}

} // namespace fileops_dialog_test
