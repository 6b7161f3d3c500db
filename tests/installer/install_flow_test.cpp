// The install flow driven as a user drives it: the welcome dialog, the space check, the
// directories, the copy with its insert-disk dialog and cancel question, short writes, and the
// end without Program Manager. Real files on temporary drives; the installer runs as its own task.
#include <array>

#include "installer/install_flow.h"
#include "installer_fixture.h"
#include "meter/meter.h"

namespace install_test {
namespace {

// The DOS date and time of a file, as a directory search shows them.
std::pair<WORD, WORD> DosStampOf(const char* path) {
    // Drives INSTALL.EXE through the fixture as a user would, one scenario per test: answers to
    // the welcome, insert-disk and cancel dialogs, the message-box texts shown, and the files left
    // in the host folders behind each drive. Space checks remount C: with a chosen free-byte
    // count; short writes come from a disk-full fault injected on the destination directory. Most
    // tests end by checking the installer instance is gone, so a scenario that leaves it waiting
    // fails. DosStampOf reads a file's DOS date and time through a directory search.
    DOSFINDDATA f;
    // A failed search gives {0, 0}; the first test checks the source is not {0, 0}, so equal
    // stamps cannot mean two missing files.
    if (DosFindFirst(path, 0, &f) != 0) return {0, 0};
    return {f.wr_date, f.wr_time};
}

class InstallFlow : public InstallerTest {};

TEST_F(InstallFlow, InstallsIntoTheDefaultDirectoryKeepingDates) {
    write_diskettes(SampleScript());
    // Known stamps on the sources, to see them on the copies.
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(host("a", "ONE.EXE"), stamp);
    fs::last_write_time(host("b", "SUB/DATA.TXT"), stamp - std::chrono::hours(5));
    start();
    HWND w = welcome();
    ASSERT_NE(w, 0);
    EXPECT_EQ(text_of(w), "Test App");
    EXPECT_EQ(text_of(GetDlgItem(w, IDC_INSTALL_DESTINATION)), "C:\\WINDOWS\\APP");
    // Placed at the centre, one third down.
    RECT r;
    GetWindowRect(w, &r);
    // Centred on the 800x600 screen the fixture sets: a 400-wide dialog has left (800-400)/2 =
    // 200; top is a third of the spare height, so 300 high gives 100.
    EXPECT_EQ(r.left, (800 - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (600 - (r.bottom - r.top)) / 3);
    answer("OK");

    // DATA.TXT is on disk 2: the insert-disk dialog names it; B:\ goes on.
    HWND disk = insert_disk();
    ASSERT_NE(disk, 0);
    EXPECT_EQ(text_of(GetDlgItem(disk, IDC_INSTALL_DISK_LABEL)), "Disk Two");
    EXPECT_EQ(text_of(GetDlgItem(disk, IDC_INSTALL_DISK_PATH)), "A:\\");
    type_into(disk, IDC_INSTALL_DISK_PATH, "B:\\");
    answer("OK");

    // No Program Manager runs here, so a successful install ends with kNoGroup.
    EXPECT_EQ(last_box(), kNoGroup);
    answer("OK");
    HWND r_window = readme();
    ASSERT_NE(r_window, 0);
    EXPECT_EQ(text_of(r_window), "C:\\WINDOWS\\APP\\README.TXT");
    EXPECT_EQ(text_of(GetDlgItem(r_window, 1)), "Read me first.\r\nSecond line.");
    close_readme();
    EXPECT_FALSE(installer_running());

    EXPECT_EQ(orv_test::read_bytes(host("c", "WINDOWS/APP/ONE.EXE")), "program one");
    // 70000 bytes is more than one copy block, so a complete file shows every block was written.
    EXPECT_EQ(orv_test::read_bytes(host("c", "WINDOWS/APP/SUB/DATA.TXT")), std::string(70000, 'd'));
    const std::pair<WORD, WORD> never{0, 0};
    EXPECT_NE(DosStampOf("A:\\ONE.EXE"), never);
    EXPECT_EQ(DosStampOf("C:\\WINDOWS\\APP\\ONE.EXE"), DosStampOf("A:\\ONE.EXE"));
    EXPECT_EQ(DosStampOf("C:\\WINDOWS\\APP\\SUB\\DATA.TXT"), DosStampOf("B:\\SUB\\DATA.TXT"));
    EXPECT_NE(DosStampOf("A:\\ONE.EXE"), DosStampOf("B:\\SUB\\DATA.TXT"));
}

TEST_F(InstallFlow, DriveAndNameAreCompletedToAFullPath) {
    write_diskettes(SampleScript("", "Program one, ONE.EXE, 0, 1, N\r\n"));
    start();
    // d:setup has no backslash; the installer completes it to D:\\SETUP, where ONE.EXE and SUB
    // then appear.
    accept_destination("d:setup");
    EXPECT_EQ(last_box(), kNoGroup);
    answer("OK");
    close_readme();
    EXPECT_TRUE(fs::exists(host("d", "SETUP/ONE.EXE")));
    // SUB from [Dirs] is created even though no listed file uses it here.
    EXPECT_TRUE(fs::is_directory(host("d", "SETUP/SUB")));
}

TEST_F(InstallFlow, FreeSpaceEqualIsEnoughOneKilobyteLessIsNot) {
    // SpaceNeeded is 400K: 400*1024 free bytes equal the need and pass; 399*1024 fails and the
    // message reports 399K.
    const struct {
        std::uint64_t free_bytes;
        bool enough;
    } cases[] = {
        {400 * 1024, true},
        {399 * 1024, false},
        // Above 4 GiB a 32-bit product would wrap to 32K and judge the drive too small.
        {(std::uint64_t{4} << 30) + 32 * 1024, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free_bytes);
        orv::user::reset_message_boxes();
        // Removes the previous case's install so that each case starts with no destination.
        fs::remove_all(host("c", "WINDOWS/APP"));
        orv::dos::MountOptions options;
        options.free_bytes = c.free_bytes;
        // Remounts C: to apply this case's free space.
        mount_c(options);
        write_diskettes(SampleScript("", "Program one, ONE.EXE, 0, 1, N\r\n"));
        start();
        accept_destination();
        if (c.enough) {
            EXPECT_EQ(last_box(), kNoGroup);
            answer("OK");
            close_readme();
        } else {
            EXPECT_EQ(last_box(),
                      "Drive C: contains 399K of free disk space.  Install requires a minimum of 400K.  "
                      "Please select another drive.");
            answer("OK");
            ASSERT_NE(welcome(), 0) << "the welcome dialog comes back";
            answer("Cancel");
            // Message boxes were reset at the top of the case, so the space message is the only
            // one shown.
            EXPECT_EQ(boxes().size(), 1u) << "Cancel in the welcome dialog ends without a message";
            // The refusal comes before any directory is made.
            EXPECT_FALSE(fs::exists(host("c", "WINDOWS/APP")));
        }
        EXPECT_FALSE(installer_running());
    }
}

TEST_F(InstallFlow, AFreeSpaceFigureBeyondFourGigabytesIsWhole) {
    orv::dos::MountOptions options;
    options.free_bytes = (std::uint64_t{5} << 30) + 1536;
    mount_c(options);
    // 5 GiB + 1536 bytes is 5,242,880K plus 1.5K; the expected 5,242,881 shows the half kilobyte
    // is dropped and nothing wraps at 32 bits.
    EXPECT_EQ(install::FreeKilobytes('c'), (std::uint64_t{5} << 20) + 1);
}

TEST_F(InstallFlow, AMissingSourceAsksAgainUntilFound) {
    write_diskettes(SampleScript());
    start();
    accept_destination();
    // OK with the same directory: the file is still missing, so the dialog comes again.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(insert_disk(), 0) << i;
        answer("OK");
    }
    HWND disk = insert_disk();
    ASSERT_NE(disk, 0);
    // An empty directory disables OK.
    type_into(disk, IDC_INSTALL_DISK_PATH, "");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(disk, IDOK)));
    type_into(disk, IDC_INSTALL_DISK_PATH, "B:\\");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(disk, IDOK)));
    answer("OK");
    EXPECT_EQ(last_box(), kNoGroup);
    answer("OK");
    close_readme();
    EXPECT_TRUE(fs::exists(host("c", "WINDOWS/APP/SUB/DATA.TXT")));
}

TEST_F(InstallFlow, ASkippedFileIsCountedButNotCopied) {
    write_diskettes(SampleScript("", "Program one, ONE.EXE, 0, 1, Yes\r\nRead me, README.TXT, 0, 1, N\r\n"
                                     "Data, DATA.TXT, 1, 2, N\r\n"));
    start();
    accept_destination();
    // At the third file the meter stands at two of three: the skipped file counted.
    ASSERT_NE(insert_disk(), 0);
    HWND s = status();
    ASSERT_NE(s, 0);
    // Range 3 for the three files; position 2 after ONE.EXE, skipped by the Yes in its last field,
    // and README.TXT, copied.
    EXPECT_EQ(SendDlgItemMessage(s, IDC_INSTALL_METER, meter::MeterGetRange, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessage(s, IDC_INSTALL_METER, meter::MeterGetPos, 0, 0), 2);
    EXPECT_EQ(text_of(GetDlgItem(s, IDC_INSTALL_TASK)), "Copying files...");
    EXPECT_EQ(text_of(GetDlgItem(s, IDC_INSTALL_ITEM)), "Data");
    // The insert-disk dialog is looked up again because its handle was not kept.
    type_into(insert_disk(), IDC_INSTALL_DISK_PATH, "B:\\");
    answer("OK");
    // The second OK dismisses the final message before the README closes.
    answer("OK");
    close_readme();
    EXPECT_FALSE(fs::exists(host("c", "WINDOWS/APP/ONE.EXE")));
    EXPECT_TRUE(fs::exists(host("c", "WINDOWS/APP/README.TXT")));
}

TEST_F(InstallFlow, NoAtTheCancelQuestionGoesOnWithTheSameFileYesEndsTheInstall) {
    write_diskettes(SampleScript());
    start();
    accept_destination();
    ASSERT_NE(insert_disk(), 0);
    answer("Cancel");
    EXPECT_EQ(last_box(), kAskCancel);
    // No returns to the same file instead of skipping it.
    answer("No");
    HWND disk = insert_disk();
    ASSERT_NE(disk, 0) << "the same file is asked for again";
    EXPECT_EQ(text_of(GetDlgItem(disk, IDC_INSTALL_DISK_LABEL)), "Disk Two");
    answer("Cancel");
    answer("Yes");
    EXPECT_EQ(last_box(), kCancelled);
    answer("OK");
    EXPECT_FALSE(installer_running());
    // Files already copied stay; no README, no group.
    EXPECT_TRUE(fs::exists(host("c", "WINDOWS/APP/ONE.EXE")));
    // Cancelling leaves ONE.EXE, already copied, in place; DATA.TXT was never reached.
    EXPECT_FALSE(fs::exists(host("c", "WINDOWS/APP/SUB/DATA.TXT")));
    EXPECT_EQ(readme(), 0);
}

TEST_F(InstallFlow, TheStatusDialogsCancelButtonAsksAndStopsAtTheNextStep) {
    write_diskettes(SampleScript());
    start();
    accept_destination();
    ASSERT_NE(insert_disk(), 0);
    // The status dialog's own Cancel, pressed while the insert-disk dialog waits.
    HWND s = status();
    ASSERT_NE(s, 0);
    // Posted, then a.idle() runs the installer until it waits at the question.
    PostMessage(s, WM_COMMAND, IDCANCEL, 0);
    a.idle();
    EXPECT_EQ(last_box(), kAskCancel);
    answer("Yes");
    // After Yes the status dialog's Cancel stays disabled while the installer works its way to the
    // end.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(s, IDCANCEL)));
    answer("OK"); // the insert-disk dialog: the next attempt sees the cancel
    EXPECT_EQ(last_box(), kCancelled);
    answer("OK");
    EXPECT_FALSE(installer_running());
}

TEST_F(InstallFlow, AShortWriteIsNeverReportedAsSuccess) {
    write_diskettes(SampleScript("", "Data, DATA.TXT, 1, 2, N\r\n"));
    // DATA.TXT is placed on A: as well, so the copy starts without an insert-disk dialog.
    put(host("a", "SUB/DATA.TXT"), std::string(70000, 'd'));
    // The disk fills after 1,000 bytes of the copy.
    orv::dos::inject_fault({orv::dos::FaultKind::DiskFull, "C:\\WINDOWS\\APP", 1000});
    start();
    accept_destination();
    EXPECT_EQ(last_box(), kCannotCreate);
    // The 1,000-byte partial file is gone before the message shows.
    EXPECT_FALSE(fs::exists(host("c", "WINDOWS/APP/SUB/DATA.TXT"))) << "the short file is removed";
    answer("Retry");
    EXPECT_EQ(last_box(), kCannotCreate);
    // The retry hit the same fault, so there are now two messages.
    EXPECT_EQ(boxes().size(), 2u);
    // Room again: the retry copies the whole file.
    orv::dos::clear_faults();
    answer("Retry");
    EXPECT_EQ(last_box(), kNoGroup);
    answer("OK");
    close_readme();
    EXPECT_EQ(orv_test::read_bytes(host("c", "WINDOWS/APP/SUB/DATA.TXT")), std::string(70000, 'd'));
}

TEST_F(InstallFlow, AShortWriteThenCancelEndsWithoutSuccess) {
    write_diskettes(SampleScript("", "Data, DATA.TXT, 1, 2, N\r\n"));
    put(host("a", "SUB/DATA.TXT"), std::string(70000, 'd'));
    orv::dos::inject_fault({orv::dos::FaultKind::DiskFull, "C:\\WINDOWS\\APP", 1000});
    start();
    accept_destination();
    EXPECT_EQ(last_box(), kCannotCreate);
    answer("Cancel");
    EXPECT_EQ(last_box(), kAskCancel);
    answer("Yes");
    EXPECT_EQ(last_box(), kCancelled);
    answer("OK");
    // No success message may appear anywhere in the log.
    for (const auto& text : boxes())
        EXPECT_NE(text, kNoGroup);
    EXPECT_FALSE(fs::exists(host("c", "WINDOWS/APP/SUB/DATA.TXT")));
}

TEST_F(InstallFlow, ADirectoryThatCannotBeCreatedShowsTheWelcomeDialogAgain) {
    write_diskettes(SampleScript());
    // A file named BLOCKED occupies the place where the directory would be created.
    put(host("c", "BLOCKED"), "a file where the directory would go");
    start();
    accept_destination("C:\\BLOCKED");
    EXPECT_EQ(last_box(),
              "The C:\\BLOCKED directory cannot be created.  Enter another directory or try another drive.");
    answer("OK");
    HWND w = welcome();
    ASSERT_NE(w, 0);
    // An empty destination disables OK.
    type_into(w, IDC_INSTALL_DESTINATION, "");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDOK)));
    answer("Cancel");
    EXPECT_FALSE(installer_running());
}

TEST_F(InstallFlow, StartFailuresEndWithTheirMessage) {
    const struct {
        const char* what;
        bool toolkit;
        bool script;
        std::string message;
    } cases[] = {
        {"no toolkit", false, true,
         "Install cannot find the BWCC.DLL file.  Please verify the distribution diskette."},
        {"no script", true, false,
         "The A:\\INSTALL.INF file cannot be found.  Please verify the distribution diskette."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties A: so the previous case's toolkit file does not remain.
        fs::remove_all(host("a"));
        fs::create_directories(host("a"));
        orv::user::reset_message_boxes();
        write_diskettes(SampleScript(), c.toolkit);
        if (!c.script) fs::remove(host("a", "INSTALL.INF"));
        start();
        EXPECT_EQ(last_box(), c.message);
        answer("OK");
        EXPECT_FALSE(installer_running());
        // Both failures come before the welcome dialog appears.
        EXPECT_EQ(welcome(), 0);
    }
}

TEST_F(InstallFlow, AnUnsafeScriptIsRefusedWholeNamingItsLine) {
    const struct {
        std::string application;
        std::string files;
        int line;
        const char* text;
    } cases[] = {
        {"DefDir = ..\\SYSTEM\r\n", "", 7, "DefDir = ..\\SYSTEM"},
        {"", "Evil, ..\\..\\WIN.INI, 0, 1, N\r\n", 13, "Evil, ..\\..\\WIN.INI, 0, 1, N"},
        {"", "Evil, C:\\AUTOEXEC.BAT, 0, 1, N\r\n", 13, "Evil, C:\\AUTOEXEC.BAT, 0, 1, N"},
        {"ReadMeFile = \\CONFIG.SYS\r\n", "", 7, "ReadMeFile = \\CONFIG.SYS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        orv::user::reset_message_boxes();
        write_diskettes(SampleScript(c.application, c.files));
        start();
        EXPECT_EQ(last_box(), "Line " + std::to_string(c.line) +
                                  " of INSTALL.INF names a path outside the installation (" + c.text +
                                  ").  Please verify the distribution diskette.");
        answer("OK");
        EXPECT_EQ(welcome(), 0) << "nothing is asked after the refusal";
        EXPECT_FALSE(installer_running());
    }
    // No case created the destination, so the refusal comes before any directory is made.
    EXPECT_FALSE(fs::exists(host("c", "WINDOWS/APP")));
}

TEST_F(InstallFlow, ASecondInstallerEndsAtOnce) {
    write_diskettes(SampleScript());
    start();
    ASSERT_NE(welcome(), 0);
    // A second start while the first welcome dialog is still showing.
    start();
    int welcomes = 0;
    for (HWND w = GetTopWindow(0); w; w = GetWindow(w, GW_HWNDNEXT))
        welcomes += IsWindowVisible(w) && GetDlgItem(w, IDC_INSTALL_DESTINATION) != 0;
    EXPECT_EQ(welcomes, 1);
    answer("Cancel");
    EXPECT_FALSE(installer_running());
}

} // namespace
} // namespace install_test
