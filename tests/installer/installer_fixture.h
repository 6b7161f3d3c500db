// INSTALL.EXE in a headless session: a system drive C:, diskette drives A: and B: and a second
// hard disk D:, each a temporary folder; the installer's module registered and the session's
// stubs written; helpers to lay out a distribution diskette and to drive the installer's dialogs
// and message boxes as a user would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/memory.h"
#include "display/compositor.h"
#include "dos/drives.h"
#include "dos/faults.h"
#include "dos/state.h"
#include "gdi/state.h"
#include "installer/install_module.h"
#include "resources/install_ids.h"
#include "session/automation.h"
#include "session/modules.h"
#include "session/session_start.h"
#include "shell/program_stub.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "user/module.h"
#include "user/msgbox.h"
#include "win16/windows.h"

namespace install_test {

namespace fs = std::filesystem;

// A script of one application with two files on disk 1, one in a sub-directory on disk 2, a
// readme and one Program Manager item; `extra` is put before [End].
inline std::string SampleScript(const std::string& application = "", const std::string& files = "",
                                const std::string& extra = "") {
    std::string s = "[Application]\r\nAppName = Test App\r\nDefDir = APP\r\nReadMeFile = README.TXT\r\n"
                    "SpaceNeeded = 400K\r\nDefPMGroup = TEST.GRP, Test Group\r\n" +
                    application +
                    "[Disks]\r\n1 = Disk One\r\n2 = Disk Two\r\n"
                    "[Dirs]\r\n1 = SUB\r\n"
                    "[Files]\r\n";
    s += files.empty() ? "Program one, ONE.EXE, 0, 1, N\r\nRead me, README.TXT, 0, 1, N\r\n"
                         "Data, DATA.TXT, 1, 2, N\r\n"
                       : files;
    s += "[PM Info]\r\nONE.EXE, One\r\n" + extra + "[End]\r\n";
    return s;
}

class InstallerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        orv::core::set_virtual_clock(orv::core::LocalTime{1994, 6, 1, 9, 0, 0, 0, 0});
        for (const char* d : {"c", "a", "b", "d"})
            fs::create_directories(tmp.path() / d);
        mount_c({});
        ASSERT_TRUE(orv::dos::mount('A', tmp.path() / "a", orv::dos::DriveKind::Floppy35, "DISK1"));
        ASSERT_TRUE(orv::dos::mount('B', tmp.path() / "b", orv::dos::DriveKind::Floppy525, "DISK2"));
        ASSERT_TRUE(orv::dos::mount('D', tmp.path() / "d", orv::dos::DriveKind::Fixed, "DATA"));
        DosSetDrive(2, nullptr);
        orv::dos::ensure_windows_directory();
        orv::dos::install_profile_resolver();
        orv::user::set_screen_size(800, 600);
        install::RegisterInstallModule();
        // Modules stay registered for the whole process: a Program Manager that an earlier test
        // registered does not start unless a test lets it.
        orv::session::set_module_refusal("PROGMAN", 2);
        orv::session::prepare_session();
    }
    void TearDown() override { reset_all(); }

    static void reset_all() {
        orv::user::reset_message_boxes();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::dos::clear_faults();
        orv::dos::reset_module();
        orv::core::clear_allocation_failures();
        orv::core::reset_module();
        orv::user::take_beeps();
    }

    // (Re)mounts C: with these options (free space for the space checks).
    void mount_c(const orv::dos::MountOptions& options) {
        orv::dos::unmount('C');
        ASSERT_TRUE(orv::dos::mount('C', tmp.path() / "c", orv::dos::DriveKind::Fixed, "SYSTEM", options));
    }

    fs::path host(const std::string& drive_folder, const std::string& relative = "") const {
        return relative.empty() ? tmp.path() / drive_folder : tmp.path() / drive_folder / relative;
    }
    void put(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        orv_test::write_bytes(path, bytes);
    }
    // Diskette 1 in A: with the installer, the toolkit and the script; the sample files of
    // SampleScript on A: and on B: (as diskette 2).
    void write_diskettes(const std::string& script, bool with_toolkit = true) {
        put(host("a", "INSTALL.EXE"), orv::shell::stub_text("INSTALL"));
        if (with_toolkit) put(host("a", "BWCC.DLL"), orv::shell::stub_text("BWCC"));
        put(host("a", "INSTALL.INF"), script);
        put(host("a", "ONE.EXE"), "program one");
        put(host("a", "README.TXT"), "Read me first.\r\nSecond line.");
        put(host("b", "SUB/DATA.TXT"), std::string(70000, 'd')); // more than one copy block
    }

    void start() { ASSERT_EQ(a.run("A:\\INSTALL.EXE"), ""); }

    static std::string text_of(HWND w) {
        std::string s(static_cast<std::size_t>(GetWindowTextLength(w)), '\0');
        GetWindowText(w, s.data(), static_cast<int>(s.size() + 1));
        return s;
    }
    // The visible top-level window that has a control of that id (the installer's dialogs: 101
    // welcome, 105 insert-disk, 103 status), or 0.
    static HWND dialog_with(int id) {
        for (HWND w = GetTopWindow(0); w; w = GetWindow(w, GW_HWNDNEXT))
            if (IsWindowVisible(w) && GetDlgItem(w, id)) return w;
        return 0;
    }
    static HWND welcome() { return dialog_with(IDC_INSTALL_DESTINATION); }
    static HWND insert_disk() { return dialog_with(IDC_INSTALL_DISK_PATH); }
    static HWND status() { return dialog_with(IDC_INSTALL_TASK); }
    static HWND readme() { return FindWindow("ReadMeWnd", nullptr); }

    // Replaces the text of the focused edit of `dialog` by typing, as a user selects and types.
    void type_into(HWND dialog, int id, const std::string& text) {
        HWND edit = GetDlgItem(dialog, id);
        ASSERT_NE(edit, 0);
        SetFocus(edit);
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
        ASSERT_EQ(text.empty() ? a.key("Delete") : a.type(text), "");
    }
    void answer(const std::string& button) { ASSERT_EQ(a.answer(button), ""); }

    // The texts of the message boxes shown so far.
    static std::vector<std::string> boxes() {
        std::vector<std::string> texts;
        for (const auto& b : orv::user::message_box_log())
            texts.push_back(b.text);
        return texts;
    }
    static std::string last_box() {
        const auto& log = orv::user::message_box_log();
        return log.empty() ? "" : log.back().text;
    }
    static bool installer_running() {
        for (const auto& i : orv::session::instances())
            if (i.module_name == "INSTALL") return true;
        return false;
    }
    // Through the welcome dialog into the default directory (or `destination`).
    void accept_destination(const std::optional<std::string>& destination = std::nullopt) {
        HWND w = welcome();
        ASSERT_NE(w, 0) << "no welcome dialog";
        if (destination) type_into(w, IDC_INSTALL_DESTINATION, *destination);
        answer("OK");
    }
    // Closes the README window, which ends the installer.
    void close_readme() {
        HWND r = readme();
        ASSERT_NE(r, 0) << "no README window";
        PostMessage(r, WM_CLOSE, 0, 0);
        a.idle();
    }

    orv_test::TempFolder tmp;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation a{&compositor};
};

inline const char* kNoGroup =
    "Install has installed the software successfully but could not add the applications to "
    "the Program Manager.";
inline const char* kWithGroup =
    "Install has installed the software successfully and added the applications to the Program Manager.";
inline const char* kAskCancel =
    "Orvantex Install has not completed installing the software.  Are you sure you want to cancel?";
inline const char* kCancelled = "The software has not been successfully installed.  You must run Install "
                                "again before using the software.";
inline const char* kCannotCreate = "Cannot create destination file.  Try again or cancel Install.";

} // namespace install_test
