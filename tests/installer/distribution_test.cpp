// The distribution set the default build writes (<build>/dist): its diskettes as drives A: and B:,
// the installer started from A:\INSTALL.EXE, the second diskette asked for and found in B:\.
#include "frame/entry/program_entry.h"
#include "installer_fixture.h"
#include "programs/progman/progman_module.h"
#include "support/companions.h"

namespace install_test {
namespace {

// Installs the built distribution set end to end. SetUp mounts its DISK1 and DISK2 folders as
// 3.5-inch diskettes A: and B:, registers the real Program Manager, Orvantex and its companions,
// and lets PROGMAN start. The test answers the welcome and insert-disk dialogs, compares each
// installed file byte for byte with its source, then uses Program Manager's new group to start the
// installed program. group_window finds a PMGroup window by title among top-level windows; running
// searches the session's instances by module name. TearDown sets the PROGMAN refusal back, because
// modules stay registered for the whole process.
class DistributionSet : public InstallerTest {
  protected:
    void SetUp() override {
        InstallerTest::SetUp();
        const fs::path dist = ORV_DIST_DIR;
        // Fails early with a hint when the dist folder has not been built.
        ASSERT_TRUE(fs::exists(dist / "DISK1" / "INSTALL.INF")) << "build the orv_dist target";
        ASSERT_TRUE(orv::dos::mount('A', dist / "DISK1", orv::dos::DriveKind::Floppy35, "ORVANTEX1"));
        ASSERT_TRUE(orv::dos::mount('B', dist / "DISK2", orv::dos::DriveKind::Floppy35, "ORVANTEX2"));
        // The desktop's Program Manager, which the installer starts, and Orvantex itself with the
        // companions it starts beside its window.
        progman::RegisterProgmanModule();
        orvantex::RegisterOrvantexModule();
        orv_test::RegisterCompanions();
        // Level 0 lifts the block the base SetUp put on PROGMAN, so the installer can start it.
        orv::session::set_module_refusal("PROGMAN", 0);
        orv::session::prepare_session();
    }
    void TearDown() override {
        // Back to 2 so that later tests in the process do not start this Program Manager.
        orv::session::set_module_refusal("PROGMAN", 2);
        InstallerTest::TearDown();
    }
    static HWND group_window(const char* title) {
        for (HWND w = GetTopWindow(0); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char cls[32] = {};
            GetClassName(w, cls, sizeof cls);
            if (std::string(cls) == "PMGroup" && text_of(w) == title) return w;
        }
        return 0;
    }
    static bool running(const char* module) {
        for (const auto& i : orv::session::instances())
            if (i.module_name == module) return true;
        return false;
    }
};

TEST_F(DistributionSet, InstallsOrvantexAskingForTheSecondDiskette) {
    start();
    HWND w = welcome();
    ASSERT_NE(w, 0);
    EXPECT_EQ(text_of(w), "Orvantex");
    EXPECT_EQ(text_of(GetDlgItem(w, IDC_INSTALL_DESTINATION)), "C:\\WINDOWS\\ORVANTEX");
    answer("OK");
    HWND disk = insert_disk();
    ASSERT_NE(disk, 0);
    EXPECT_EQ(text_of(GetDlgItem(disk, IDC_INSTALL_DISK_LABEL)), "Orvantex Disk 2");
    // The rest of the files are on DISK2, mounted as B:, so the path is changed to B:\\.
    type_into(disk, IDC_INSTALL_DISK_PATH, "B:\\");
    answer("OK");
    EXPECT_EQ(last_box(), kWithGroup);
    answer("OK");
    ASSERT_NE(readme(), 0);
    EXPECT_GT(GetWindowTextLength(GetDlgItem(readme(), 1)), 0);
    close_readme();
    EXPECT_FALSE(installer_running());

    const fs::path dist = ORV_DIST_DIR;
    const std::pair<const char*, fs::path> installed[] = {
        {"ORVANTEX.EXE", dist / "DISK1" / "ORVANTEX.EXE"},
        {"ORVANTEX.HLP", dist / "DISK1" / "ORVANTEX.HLP"},
        {"README.TXT", dist / "DISK1" / "README.TXT"},
        {"TRASH.EXE", dist / "DISK2" / "TRASH.EXE"},
        {"KELVAD.EXE", dist / "DISK2" / "KELVAD.EXE"},
        {"SAMPLES/SAMPLE.TXT", dist / "DISK2" / "SAMPLES" / "SAMPLE.TXT"},
    };
    for (const auto& [name, source] : installed)
        EXPECT_EQ(orv_test::read_bytes(host("c", std::string("WINDOWS/ORVANTEX/") + name)),
                  orv_test::read_bytes(source))
            << name;
    // The installed program file must also equal the session's stub text for ORVANTEX.
    EXPECT_EQ(orv_test::read_bytes(host("c", "WINDOWS/ORVANTEX/ORVANTEX.EXE")),
              orv::shell::stub_text("ORVANTEX"));

    // Program Manager, started by the installer, shows the group; Enter on its first item
    // starts Orvantex from the installed program file.
    ASSERT_TRUE(running("PROGMAN"));
    HWND group = group_window("Orvantex");
    ASSERT_NE(group, 0) << "no group window";
    // The installer disables Program Manager while sending commands; by now it must be enabled
    // again.
    EXPECT_TRUE(IsWindowEnabled(FindWindow("PROGMAN", nullptr)));
    EXPECT_FALSE(running("ORVANTEX"));
    SetActiveWindow(group);
    SetFocus(group);
    // Home selects the group's first item and Enter runs it; the exec log then shows the installed
    // path was used.
    ASSERT_EQ(a.key("Home"), "");
    ASSERT_EQ(a.key("Enter"), "");
    EXPECT_TRUE(running("ORVANTEX"));
    const auto& execs = orv::session::exec_log();
    ASSERT_FALSE(execs.empty());
    EXPECT_NE(execs.back().command_line.find("C:\\WINDOWS\\ORVANTEX\\ORVANTEX.EXE"), std::string::npos)
        << execs.back().command_line;
}

} // namespace
} // namespace install_test
