// Directories, rename and delete, current directories and drives, and paths that try to leave
// their drive.
#include "dos_fixture.h"

namespace orv::dos::test {
namespace {

class DosDirectories : public DosTest {
  protected:
    std::string cwd(int drive = 0) {
        char buf[64] = {};
        WORD e = DosGetCurDir(drive, buf);
        return e ? "<error " + std::to_string(e) + ">" : buf;
    }
};

TEST_F(DosDirectories, MakeAndRemoveOneLevelWithDosErrors) {
    EXPECT_EQ(DosMkDir("C:\\ONE"), 0);
    EXPECT_TRUE(fs::is_directory(root / "ONE"));
    struct Row {
        const char* what;
        WORD (*call)(LPCSTR);
        const char* path;
        WORD error;
    };
    write_host_file(root / "ONE" / "FILE.TXT");
    const Row rows[] = {
        {"exists", DosMkDir, "C:\\ONE", ERROR_ACCESS_DENIED},
        {"exists as a file", DosMkDir, "C:\\ONE\\FILE.TXT", ERROR_ACCESS_DENIED},
        {"parent missing", DosMkDir, "C:\\TWO\\THREE", ERROR_PATH_NOT_FOUND},
        {"root", DosMkDir, "C:\\", ERROR_ACCESS_DENIED},
        {"bad name", DosMkDir, "C:\\A+B", ERROR_PATH_NOT_FOUND},
        {"no drive", DosMkDir, "Q:\\X", ERROR_INVALID_DRIVE},
        {"not empty", DosRmDir, "C:\\ONE", ERROR_ACCESS_DENIED},
        {"missing", DosRmDir, "C:\\NONE", ERROR_PATH_NOT_FOUND},
        {"a file", DosRmDir, "C:\\ONE\\FILE.TXT", ERROR_PATH_NOT_FOUND},
        {"root", DosRmDir, "C:\\", ERROR_ACCESS_DENIED},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.call(r.path), r.error);
    }
    ASSERT_EQ(DosDelete("C:\\ONE\\FILE.TXT"), 0);
    // The current directory of its drive cannot go.
    ASSERT_EQ(DosChDir("C:\\ONE"), 0);
    EXPECT_EQ(DosRmDir("C:\\ONE"), ERROR_CURRENT_DIRECTORY);
    ASSERT_EQ(DosChDir(".."), 0);
    EXPECT_EQ(DosRmDir("one"), 0);
    EXPECT_FALSE(fs::exists(root / "ONE"));
}

TEST_F(DosDirectories, ChangeDirectoryPerDrive) {
    fs::path e = mount_drive('E', DriveKind::Fixed);
    fs::create_directories(root / "A" / "B");
    fs::create_directories(e / "X");
    EXPECT_EQ(cwd(), "");
    EXPECT_EQ(DosChDir("a\\b"), 0);
    EXPECT_EQ(cwd(), "A\\B");
    // Another drive's directory changes without changing the current drive.
    EXPECT_EQ(DosChDir("E:\\X"), 0);
    EXPECT_EQ(DosGetDrive(), 2);
    EXPECT_EQ(cwd(5), "X");
    EXPECT_EQ(cwd(3), "A\\B");
    // Relative names use the drive's own directory.
    write_host_file(e / "X" / "IN.TXT");
    WORD attr = 0;
    EXPECT_EQ(DosGetFileAttr("E:IN.TXT", &attr), 0);
    EXPECT_EQ(DosChDir(".."), 0);
    EXPECT_EQ(cwd(), "A");
    EXPECT_EQ(DosChDir("..\\.."), ERROR_PATH_NOT_FOUND); // ".." fails at a root
    EXPECT_EQ(cwd(), "A");
    EXPECT_EQ(DosChDir("\\"), 0);
    EXPECT_EQ(DosChDir(".."), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosChDir("C:\\NONE"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosChDir("Q:\\"), ERROR_INVALID_DRIVE);
    EXPECT_EQ(DosGetCurDir(17, nullptr), ERROR_INVALID_DRIVE);

    int count = 0;
    EXPECT_EQ(DosSetDrive(4, &count), 0);
    EXPECT_EQ(count, 26);
    EXPECT_EQ(DosGetDrive(), 4);
    EXPECT_EQ(cwd(), "X"); // E: kept its own directory
    EXPECT_EQ(DosSetDrive(16, &count), ERROR_INVALID_DRIVE);
    EXPECT_EQ(DosGetDrive(), 4);
}

TEST_F(DosDirectories, PathsLongerThanDosAllowedFail) {
    // Seven levels of eight characters: "\DIRNAME1...\DIRNAME7" is 63 characters.
    std::string path = "C:";
    for (int i = 1; i <= 7; ++i) {
        path += "\\DIRNAME" + std::to_string(i);
        ASSERT_EQ(DosMkDir(path.c_str()), 0) << path;
    }
    EXPECT_EQ(path.size(), 2u + 63u);
    EXPECT_EQ(DosMkDir((path + "\\X").c_str()), ERROR_PATH_NOT_FOUND); // 65 after the drive
    EXPECT_EQ(DosMkDir((path.substr(0, path.size() - 1)).c_str()), 0); // a sibling of 62
    EXPECT_EQ(DosChDir(path.c_str()), 0);
    char buf[64];
    EXPECT_EQ(DosGetCurDir(0, buf), 0);
    EXPECT_EQ(std::string(buf).size(), 62u);
    // A file may sit in the deepest directory.
    HFILE h = _lcreat((path + "\\FILENAME.TXT").c_str(), 0);
    EXPECT_NE(h, HFILE_ERROR);
    _lclose(h);
    // A directory made on the host beyond the limit is listed but cannot be entered.
    fs::path deep = root;
    for (int i = 1; i <= 7; ++i)
        deep /= "DIRNAME" + std::to_string(i);
    fs::create_directories(deep / "TOODEEP");
    EXPECT_EQ(names_of(find_all(path + "\\*.*", 0x10)),
              (std::vector<std::string>{".", "..", "FILENAME.TXT", "TOODEEP"}));
    EXPECT_EQ(DosChDir((path + "\\TOODEEP").c_str()), ERROR_PATH_NOT_FOUND);
    DOSFINDDATA f;
    EXPECT_EQ(DosFindFirst((path + "\\TOODEEP\\*.*").c_str(), 0x10, &f), ERROR_PATH_NOT_FOUND);
}

TEST_F(DosDirectories, PathsNeverLeaveTheirDrive) {
    fs::path outside = tmp.path() / "outside";
    write_host_file(outside / "SECRET.TXT", "secret");
    fs::create_symlink(outside, root / "ESCAPE");
    fs::create_symlink(outside / "SECRET.TXT", root / "LEAK.TXT");
    WORD attr = 0;
    for (const char* p : {"C:\\..\\outside\\SECRET.TXT", "C:\\WINDOWS\\..\\..\\outside\\SECRET.TXT",
                          "C:..\\SECRET.TXT", "C:\\ESCAPE\\SECRET.TXT"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(DosGetFileAttr(p, &attr), ERROR_PATH_NOT_FOUND);
        EXPECT_EQ(_lopen(p, OF_READ), HFILE_ERROR);
    }
    // A link to a file outside is refused for every use, and creating over it does not write
    // through it.
    EXPECT_EQ(_lopen("C:\\LEAK.TXT", OF_READ), HFILE_ERROR);
    EXPECT_EQ(DosGetExtendedError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(_lcreat("C:\\LEAK.TXT", 0), HFILE_ERROR);
    EXPECT_EQ(DosDelete("C:\\LEAK.TXT"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosSetFileAttr("C:\\LEAK.TXT", 0), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosChDir("C:\\ESCAPE"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(read_host_file(outside / "SECRET.TXT"), "secret");
    // ".." inside the drive is fine.
    write_host_file(root / "IN" / "A.TXT");
    EXPECT_EQ(DosGetFileAttr("C:\\IN\\..\\IN\\.\\A.TXT", &attr), 0);
}

TEST_F(DosDirectories, RenameRules) {
    write_host_file(root / "A.TXT", "a");
    write_host_file(root / "B.TXT", "b");
    fs::create_directories(root / "DIR" / "SUB");
    fs::path e = mount_drive('E', DriveKind::Fixed);
    struct Row {
        const char* from;
        const char* to;
        WORD error;
    };
    const Row rows[] = {
        {"C:\\A.TXT", "C:\\B.TXT", ERROR_ACCESS_DENIED}, // the new name exists
        {"C:\\A.TXT", "C:\\a.txt", ERROR_ACCESS_DENIED}, // itself, in another case
        {"C:\\NONE.TXT", "C:\\C.TXT", ERROR_FILE_NOT_FOUND},
        {"C:\\A.TXT", "E:\\A.TXT", ERROR_NOT_SAME_DEVICE},
        {"C:\\A.TXT", "C:\\NODIR\\A.TXT", ERROR_PATH_NOT_FOUND},
        {"C:\\A.TXT", "C:\\BAD+NAME", ERROR_PATH_NOT_FOUND},
        {"C:\\DIR\\SUB", "C:\\SUB", ERROR_ACCESS_DENIED}, // directories stay in their parent
        {"C:\\A.TXT", "C:\\DIR\\MOVED.TXT", 0},           // files may move
        {"C:\\DIR\\SUB", "C:\\DIR\\SUB2", 0},
        {"C:\\DIR", "C:\\FOLDER", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
        EXPECT_EQ(DosRename(r.from, r.to), r.error);
    }
    EXPECT_EQ(read_host_file(root / "FOLDER" / "MOVED.TXT"), "a");
    EXPECT_TRUE(fs::is_directory(root / "FOLDER" / "SUB2"));
    // An open file is not renamed away under its handle.
    HFILE h = _lopen("C:\\B.TXT", OF_READ);
    EXPECT_EQ(DosRename("C:\\B.TXT", "C:\\C.TXT"), ERROR_SHARING_VIOLATION);
    _lclose(h);
    // An aliased name is renamed to a DOS name.
    write_host_file(root / "a long name.txt", "long");
    EXPECT_EQ(DosRename("C:\\ALONGN~1.TXT", "C:\\SHORT.TXT"), 0);
    EXPECT_EQ(read_host_file(root / "SHORT.TXT"), "long");
}

TEST_F(DosDirectories, DeleteRules) {
    write_host_file(root / "F.TXT");
    fs::create_directories(root / "DIR");
    EXPECT_EQ(DosDelete("C:\\DIR"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosDelete("C:\\NONE.TXT"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosDelete("C:\\NODIR\\F.TXT"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosDelete("C:\\*.TXT"), ERROR_PATH_NOT_FOUND); // no wildcards here
    EXPECT_TRUE(fs::exists(root / "F.TXT"));
    EXPECT_EQ(DosDelete("c:\\f.txt"), 0);
    EXPECT_FALSE(fs::exists(root / "F.TXT"));
}

// Another program's change that follows the layer's own in a folder is seen by the next listing.
TEST_F(DosDirectories, ChangesOnTheHostAfterTheLayersOwnAreSeen) {
    ASSERT_EQ(DosMkDir("C:\\BURST"), 0);
    for (const char* name : {"C:\\BURST\\A.TXT", "C:\\BURST\\B.TXT", "C:\\BURST\\C.TXT"}) {
        HFILE h = _lcreat(name, 0);
        ASSERT_NE(h, HFILE_ERROR);
        _lclose(h);
    }
    EXPECT_EQ(DosDelete("C:\\BURST\\C.TXT"), 0);
    write_host_file(root / "BURST" / "HOST.TXT");
    fs::remove(root / "BURST" / "A.TXT");
    EXPECT_EQ(names_of(find_all("C:\\BURST\\*.*", 0)), (std::vector<std::string>{"B.TXT", "HOST.TXT"}));
    WORD attr = 0;
    EXPECT_EQ(DosGetFileAttr("C:\\BURST\\A.TXT", &attr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosGetFileAttr("C:\\BURST\\HOST.TXT", &attr), 0);
}

// Folders resolved once are remembered; each change below is made behind the layer's back right
// after a use of the path, and the next use must see it.
TEST_F(DosDirectories, RememberedFoldersFollowChangesMadeOnTheHost) {
    fs::path outside = tmp.path() / "outside";
    write_host_file(outside / "DEEP" / "A.TXT", "outside");
    write_host_file(root / "ONE" / "TWO" / "A.TXT", "first");
    WORD attr = 0;
    ASSERT_EQ(DosGetFileAttr("C:\\ONE\\TWO\\A.TXT", &attr), 0);

    // Renamed away, and a new folder of the same name made: the path leads into the new one.
    fs::rename(root / "ONE", root / "OLD");
    EXPECT_EQ(DosGetFileAttr("C:\\ONE\\TWO\\A.TXT", &attr), ERROR_PATH_NOT_FOUND);
    write_host_file(root / "ONE" / "TWO" / "B.TXT", "second");
    EXPECT_EQ(DosGetFileAttr("C:\\ONE\\TWO\\A.TXT", &attr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosGetFileAttr("C:\\ONE\\TWO\\B.TXT", &attr), 0);

    // The folder becomes a file.
    fs::remove_all(root / "ONE" / "TWO");
    write_host_file(root / "ONE" / "TWO", "now a file");
    EXPECT_EQ(DosGetFileAttr("C:\\ONE\\TWO\\B.TXT", &attr), ERROR_PATH_NOT_FOUND);

    // A folder above becomes a link that leads outside the drive: refused, never followed.
    ASSERT_EQ(DosGetFileAttr("C:\\OLD\\TWO\\A.TXT", &attr), 0);
    fs::rename(root / "OLD", root / "GONE");
    fs::create_directories(outside / "TWO");
    fs::create_symlink(outside, root / "OLD");
    write_host_file(outside / "TWO" / "A.TXT", "outside");
    EXPECT_EQ(DosGetFileAttr("C:\\OLD\\TWO\\A.TXT", &attr), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(_lopen("C:\\OLD\\TWO\\A.TXT", OF_READ), HFILE_ERROR);

    // Renamed through the layer: the old name is gone at once, the new one works.
    ASSERT_EQ(DosGetFileAttr("C:\\GONE\\TWO\\A.TXT", &attr), 0);
    ASSERT_EQ(DosRename("C:\\GONE", "C:\\MOVED"), 0);
    EXPECT_EQ(DosGetFileAttr("C:\\GONE\\TWO\\A.TXT", &attr), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosGetFileAttr("C:\\MOVED\\TWO\\A.TXT", &attr), 0);
}

} // namespace
} // namespace orv::dos::test
