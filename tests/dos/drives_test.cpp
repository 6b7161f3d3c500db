// Drives: the first-run defaults, the Windows directory, drive types, free space, the
// block-device parameters, the CD-ROM query and drives that are not ready.
#include <sys/statvfs.h>

#include "core/profile.h"
#include "dos_fixture.h"
#include "win16/kernel.h"

namespace orv::dos::test {
namespace {

// Each test here calls reset_module before and after, so drives mounted by one test never reach
// the next. mount_defaults puts C: under data/drive_c and D: on the home folder, with A: and B:
// removable and nothing from E: on.
TEST(DosDefaults, FirstRunDrivesAndTheWindowsDirectory) {
    reset_module();
    TempDir tmp;
    fs::path data = tmp.path() / "data";
    fs::path home = tmp.path() / "home";
    fs::create_directories(home);
    mount_defaults(data, home);
    // Drive numbers here count from 0 (0 is A:), so 2 is C:.
    EXPECT_EQ(DosGetDrive(), 2);
    EXPECT_EQ(GetDriveType(0), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(1), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(3), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(4), 0u);
    std::string ini = read_host_file(data / "drive_c" / "WINDOWS" / "WIN.INI");
    EXPECT_NE(ini.find("[intl]\r\n"), std::string::npos);
    EXPECT_NE(ini.find("[Extensions]\r\ntxt=notepad.exe ^.txt\r\n"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(data / "drive_c" / "WINDOWS" / "SYSTEM"));
    WORD attr = 0;
    EXPECT_EQ(DosGetFileAttr("C:\\WINDOWS\\SYSTEM", &attr), 0);
    // D: is the home folder.
    write_host_file(home / "notes.txt", "n");
    // A mask of 0 lists plain files only; the host name notes.txt comes back upper-cased as
    // NOTES.TXT.
    EXPECT_EQ(names_of(find_all("D:\\*.*", 0)), (std::vector<std::string>{"NOTES.TXT"}));

    char buf[144];
    // The return is the length without the terminator: "C:\WINDOWS" is 10 characters,
    // "C:\WINDOWS\SYSTEM" is 17.
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10u);
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    EXPECT_EQ(GetSystemDirectory(buf, sizeof buf), 17u);
    EXPECT_STREQ(buf, "C:\\WINDOWS\\SYSTEM");
    // A 10-byte buffer cannot hold 10 characters plus the NUL, so the call returns 11, the length
    // plus terminator.
    EXPECT_EQ(GetWindowsDirectory(buf, 10), 11u); // too small: the size needed

    // WIN.INI and private profile names resolve through the drives.
    EXPECT_EQ(resolve_profile_name("win.ini").value_or(""), data / "drive_c" / "WINDOWS" / "WIN.INI");
    EXPECT_EQ(resolve_profile_name("D:\\NOTES.TXT").value_or(""), home / "notes.txt");
    EXPECT_FALSE(resolve_profile_name("Q:\\X.INI"));
    // The profile calls use the same resolver.
    EXPECT_EQ(core::resolve_profile_path("WIN.INI").value_or(""), data / "drive_c" / "WINDOWS" / "WIN.INI");
    write_host_file(home / "app.ini", "[s]\r\nk=v\r\n");
    EXPECT_EQ(core::resolve_profile_path("d:\\APP.INI").value_or(""), home / "app.ini");
    char value[32] = {};
    // The return is the count of characters copied: "/" gives 1.
    EXPECT_EQ(GetProfileString("intl", "sDate", "", value, sizeof value), 1);
    EXPECT_STREQ(value, "/");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", value, sizeof value, "D:\\APP.INI"), 1);
    EXPECT_STREQ(value, "v");
    // Clears the resolver the profile calls were using, so it does not outlive this test's
    // temporary folders.
    core::set_profile_path_resolver({});
    reset_module();
}

TEST(DosDefaults, TheWindowsDirectoryIsMadeWhenMissingAndKeptWhenThere) {
    reset_module();
    TempDir tmp;
    // An empty system drive gets the Windows directory on mounting.
    fs::path empty = tmp.path() / "empty";
    fs::create_directories(empty);
    // Mounting C: a second time replaces the first mount; each call checks its own folder for a
    // Windows directory.
    mount('C', empty, DriveKind::Fixed);
    EXPECT_TRUE(fs::exists(empty / "WINDOWS" / "WIN.INI"));
    // An existing one, under any case, is used as it is.
    fs::path used = tmp.path() / "used";
    write_host_file(used / "windows" / "win.ini", "[mine]\r\n");
    mount('C', used, DriveKind::Fixed);
    EXPECT_EQ(read_host_file(used / "windows" / "win.ini"), "[mine]\r\n");
    // The lower-case windows folder is reused rather than a second upper-case one made, and SYSTEM
    // is added inside it.
    EXPECT_FALSE(fs::exists(used / "WINDOWS"));
    EXPECT_TRUE(fs::is_directory(used / "windows" / "SYSTEM"));
    reset_module();
}

class DosDrives : public DosTest {};

TEST_F(DosDrives, KindsReportTheirTypeAndDeviceParameters) {
    struct Row {
        char letter;
        DriveKind kind;
        UINT type;
        WORD ioctl_error;
        BYTE device_type;
        BYTE fats;
    };
    // RamDisk differs from Fixed only by its single FAT; Remote and CdRom both report DRIVE_REMOTE
    // and refuse the device-parameter call.
    const Row rows[] = {
        {'A', DriveKind::Floppy35, DRIVE_REMOVABLE, 0, DEVTYPE_35_144M, 2},
        {'B', DriveKind::Floppy525, DRIVE_REMOVABLE, 0, DEVTYPE_525_12M, 2},
        {'E', DriveKind::Fixed, DRIVE_FIXED, 0, DEVTYPE_FIXED, 2},
        {'F', DriveKind::RamDisk, DRIVE_FIXED, 0, DEVTYPE_FIXED, 1}, // told apart by its one FAT
        {'G', DriveKind::Remote, DRIVE_REMOTE, ERROR_INVALID_FUNCTION, 0, 0},
        {'H', DriveKind::CdRom, DRIVE_REMOTE, ERROR_INVALID_FUNCTION, 0, 0}, // by the CD-ROM query
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.letter);
        mount_drive(r.letter, r.kind);
        int n = r.letter - 'A';
        EXPECT_EQ(GetDriveType(n), r.type);
        DEVICEPARAMS p;
        // Setting bit 0 asks about the medium in the drive, which the not-ready test shows can
        // fail where the defaults do not.
        p.special_functions = 1;
        // The ioctl counts drives from 1 with 0 as the current drive, so A: (n = 0) is passed as
        // 1.
        EXPECT_EQ(DosIoctlGetDeviceParams(n + 1, &p), r.ioctl_error);
        if (r.ioctl_error == 0) {
            EXPECT_EQ(p.device_type, r.device_type);
            EXPECT_EQ(p.bpb.fat_count, r.fats);
            EXPECT_EQ(p.bpb.bytes_per_sector, 512);
            // Bit 0 of the attributes is set only for drives that are not removable.
            EXPECT_EQ(p.device_attributes & 1, r.type == DRIVE_REMOVABLE ? 0 : 1);
        }
    }
    // 25 is Z: in GetDriveType numbering and 26 is Z: in ioctl numbering; neither is mounted.
    EXPECT_EQ(GetDriveType(25), 0u);
    DEVICEPARAMS p;
    EXPECT_EQ(DosIoctlGetDeviceParams(26, &p), ERROR_INVALID_DRIVE);
    // Drive 0 is the current drive (C:, fixed).
    EXPECT_EQ(DosIoctlGetDeviceParams(0, &p), 0);
    EXPECT_EQ(p.device_type, DEVTYPE_FIXED);
}

TEST_F(DosDrives, CdromQueryCountsCdromDrives) {
    WORD count = 99, first = 99;
    DosCdromDriveQuery(&count, &first);
    EXPECT_EQ(count, 0);
    mount_drive('H', DriveKind::CdRom);
    mount_drive('F', DriveKind::CdRom);
    mount_drive('G', DriveKind::Remote);
    DosCdromDriveQuery(&count, &first);
    EXPECT_EQ(count, 2);
    // first is the 0-based number of the lowest CD-ROM letter: F: gives 5 though H: was mounted
    // first, and the remote G: is not counted.
    EXPECT_EQ(first, 5);
}

TEST_F(DosDrives, FreeSpaceFollowsTheHostsAvailableBlocks) {
    struct statvfs vfs {};
    ASSERT_EQ(statvfs(root.c_str(), &vfs), 0);
    DOSDISKFREE df;
    ASSERT_EQ(DosGetDiskFree(0, &df), 0); // 0 = the current drive
    std::uint64_t cluster = std::uint64_t{df.sectors_per_cluster} * df.bytes_per_sector;
    EXPECT_EQ(df.bytes_per_sector, 512);
    EXPECT_EQ(df.total_bytes, std::uint64_t{vfs.f_blocks} * vfs.f_frsize);
    // Other writers share the disk: allow it to move a little between the two reads.
    std::uint64_t host_avail = std::uint64_t{vfs.f_bavail} * vfs.f_frsize;
    EXPECT_NEAR(static_cast<double>(df.avail_bytes), static_cast<double>(host_avail), 256.0 * 1024 * 1024);
    // avail_clusters is avail_bytes rounded down to whole clusters: with 4096-byte clusters and
    // 10000 bytes free it is 2, since 8192 <= 10000 < 12288.
    EXPECT_LE(std::uint64_t{df.avail_clusters} * cluster, df.avail_bytes);
    EXPECT_GT(std::uint64_t{df.avail_clusters} * cluster + cluster, df.avail_bytes);
    EXPECT_GE(df.total_clusters, df.avail_clusters);

    // 17 is Q: in 1-based numbering; a failed call sets sectors_per_cluster to 0xFFFF.
    EXPECT_EQ(DosGetDiskFree(17, &df), ERROR_INVALID_DRIVE);
    EXPECT_EQ(df.sectors_per_cluster, 0xFFFF);
    // The no-disk folder is never created, so A: mounts but reads as not ready.
    mount('A', tmp.path() / "no-disk", DriveKind::Floppy35);
    EXPECT_EQ(DosGetDiskFree(1, &df), ERROR_NOT_READY);
    EXPECT_EQ(df.sectors_per_cluster, 0xFFFF);
}

TEST_F(DosDrives, NotReadyDrivesFailQuietlyWithTheirError) {
    fs::path a = mount_drive('A', DriveKind::Floppy35);
    write_host_file(a / "DISK.TXT");
    set_not_ready('A', true);
    WORD attr = 0;
    EXPECT_EQ(DosGetFileAttr("A:\\DISK.TXT", &attr), ERROR_NOT_READY);
    EXPECT_EQ(_lopen("A:\\DISK.TXT", OF_READ), HFILE_ERROR);
    // A failed _lopen leaves its reason for DosGetExtendedError.
    EXPECT_EQ(DosGetExtendedError(), ERROR_NOT_READY);
    EXPECT_EQ(DosChDir("A:\\"), ERROR_NOT_READY);
    EXPECT_EQ(DosMkDir("A:\\D"), ERROR_NOT_READY);
    // The drive itself still exists: its type, its defaults and switching to it.
    EXPECT_EQ(GetDriveType(0), DRIVE_REMOVABLE);
    DEVICEPARAMS p;
    EXPECT_EQ(DosIoctlGetDeviceParams(1, &p), 0);
    p.special_functions = 1;
    // With bit 0 set the call needs the medium, so a not-ready drive now fails.
    EXPECT_EQ(DosIoctlGetDeviceParams(1, &p), ERROR_NOT_READY);
    // Switching to a not-ready drive still succeeds.
    EXPECT_EQ(DosSetDrive(0, nullptr), 0);
    set_not_ready('A', false);
    EXPECT_EQ(DosGetFileAttr("A:\\DISK.TXT", &attr), 0);
}

TEST_F(DosDrives, UnmountingMovesTheCurrentDrive) {
    mount_drive('E', DriveKind::Fixed);
    ASSERT_EQ(DosSetDrive(4, nullptr), 0);
    // Unmounting the current E: moves the current drive back to C: (2); a second unmount returns
    // false, and '1' is refused as a drive letter.
    EXPECT_TRUE(unmount('E'));
    EXPECT_EQ(GetDriveType(4), 0u);
    EXPECT_EQ(DosGetDrive(), 2);
    EXPECT_FALSE(unmount('E'));
    EXPECT_FALSE(mount('1', root, DriveKind::Fixed));
}

} // namespace
} // namespace orv::dos::test
