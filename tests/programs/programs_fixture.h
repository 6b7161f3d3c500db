// The desktop's programs (Program Manager, the trash can, the print utility) in a headless session
// on a temporary drive C:, started through their stubs as other programs start them. For Program
// Manager, a DDE client window of the test's own converses with it as the installer does: a
// broadcast initiate, posted executes with shareable command blocks, and the acknowledgements taken
// off the test's queue.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/core_state.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/faults.h"
#include "dos/state.h"
#include "gdi/state.h"
#include "programs/progman/progman_module.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/program.h"
#include "win16/windows.h"

namespace programs_test {

namespace fs = std::filesystem;

// What the test's client window has received.
struct ClientLog {
    std::vector<HWND> answered;        // the servers that acknowledged the initiate
    std::vector<std::string> ackNames; // "application|topic" of each such answer
    int executeAcks = 0;
    WORD lastStatus = 0;
    HGLOBAL lastBlock = 0;
    int terminates = 0;
};

inline ClientLog& clientLog() {
    static ClientLog log;
    return log;
}

inline LRESULT ClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ClientLog& log = clientLog();
    if (msg == WM_DDE_ACK) {
        const ATOM low = LOWORD(lParam);
        const ATOM high = HIWORD(lParam);
        if (log.executeAcks < 0) { // during the initiate: atoms
            char app[64] = {}, topic[64] = {};
            GlobalGetAtomName(low, app, sizeof app);
            GlobalGetAtomName(high, topic, sizeof topic);
            log.answered.push_back(static_cast<HWND>(wParam));
            log.ackNames.push_back(std::string(app) + "|" + topic);
            GlobalDeleteAtom(low);
            GlobalDeleteAtom(high);
        } else {
            ++log.executeAcks;
            log.lastStatus = low;
            log.lastBlock = high;
        }
        return 0;
    }
    if (msg == WM_DDE_TERMINATE) {
        ++log.terminates;
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ProgramsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 6, 1, 9, 0, 0, 0, 0});
        drive = tmp.path() / "c";
        fs::create_directories(drive);
        ASSERT_TRUE(orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "SYSTEM"));
        DosSetDrive(2, nullptr);
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        orv::user::set_screen_size(800, 600);
        progman::RegisterProgmanModule();
        RegisterExtraModules();
        orv::session::prepare_session();
        clientLog() = ClientLog{};
        WNDCLASS wc;
        wc.lpfnWndProc = ClientProc;
        wc.lpszClassName = "TestDdeClient";
        RegisterClass(&wc);
    }
    void TearDown() override {
        if (client && IsWindow(client)) DestroyWindow(client);
        reset_all();
    }
    virtual void RegisterExtraModules() {}

    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    HWND start_progman() {
        EXPECT_GE(WinExec("PROGMAN.EXE", SW_SHOWNORMAL), 32u);
        a.idle();
        HWND frame = FindWindow("PROGMAN", nullptr);
        EXPECT_NE(frame, 0) << "no PROGMAN window";
        return frame;
    }

    // Broadcasts the initiate for `service`/`topic` from the test's client window; the servers
    // that answered are in the log.
    void initiate(const char* service = "PROGMAN", const char* topic = "PROGMAN") {
        if (!client) client = CreateWindow("TestDdeClient", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
        ASSERT_NE(client, 0);
        clientLog().executeAcks = -1;
        const ATOM app = service ? GlobalAddAtom(service) : 0;
        const ATOM top = topic ? GlobalAddAtom(topic) : 0;
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELPARAM(app, top));
        if (app) GlobalDeleteAtom(app);
        if (top) GlobalDeleteAtom(top);
        clientLog().executeAcks = 0;
    }

    // Sends one execute to the first server that answered and returns its acknowledgement's
    // status word (-1 when none came). The block must come back with it; the client frees it.
    int execute(const std::string& text) {
        if (clientLog().answered.empty()) return -1;
        const HWND server = clientLog().answered.front();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        const int before = clientLog().executeAcks;
        PostMessage(server, WM_DDE_EXECUTE, client, MAKELPARAM(0, block));
        a.idle();
        pump();
        if (clientLog().executeAcks != before + 1) return -1;
        EXPECT_EQ(clientLog().lastBlock, block) << "the acknowledgement returns the command block";
        GlobalFree(block);
        return clientLog().lastStatus;
    }

    // Delivers what was posted to the test's own windows.
    static void pump() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
    }

    // Ends Program Manager as the user does (File > Exit) and waits until it is gone.
    void exit_progman() {
        HWND frame = FindWindow("PROGMAN", nullptr);
        ASSERT_NE(frame, 0);
        PostMessage(frame, WM_CLOSE, 0, 0);
        a.idle();
        EXPECT_EQ(FindWindow("PROGMAN", nullptr), 0);
    }

    // A file's whole content read through the DOS layer; "<missing>" when it cannot be opened.
    static std::string read_dos(const std::string& path) {
        HFILE f = _lopen(path.c_str(), OF_READ);
        if (f == HFILE_ERROR) return "<missing>";
        std::string text;
        char chunk[1024];
        for (;;) {
            const UINT got = _lread(f, chunk, sizeof chunk);
            if (got == 0 || got == static_cast<UINT>(HFILE_ERROR)) break;
            text.append(chunk, got);
        }
        _lclose(f);
        return text;
    }
    static std::string profile(const char* section, const char* key, const char* file) {
        char value[256] = {};
        GetPrivateProfileString(section, key, "", value, sizeof value, file);
        return value;
    }

    static void double_click_at(POINT screen) {
        orv::user::mouse_move(screen.x, screen.y);
        for (int i = 0; i < 2; ++i) {
            orv::user::mouse_button(orv::user::MouseButton::Left, true);
            orv::user::mouse_button(orv::user::MouseButton::Left, false);
        }
    }

    void keep_screenshot(const std::string& name) {
        if (const char* folder = std::getenv("ORV_DOC_IMAGES")) {
            EXPECT_EQ(a.screenshot(fs::path(folder) / name), "");
        }
    }

    orv_test::TempFolder tmp;
    fs::path drive;
    HWND client = 0;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
};

} // namespace programs_test
