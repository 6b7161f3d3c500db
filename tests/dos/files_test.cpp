// File handles: OpenFile and its record, the _l calls, share modes between handles, injected
// failures and positions past 4 GiB.
#include "dos/file_table.h"

#include "dos_fixture.h"

namespace orv::dos::test {
namespace {

class DosFiles : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        write_host_file(root / "DATA" / "TEXT.TXT", "0123456789");
    }
};

TEST_F(DosFiles, OpenFileFillsTheRecordForEachMode) {
    OFSTRUCT of;
    // OF_EXIST: the record names the file, which is closed again.
    HFILE h = OpenFile("c:\\data\\text.txt", &of, OF_EXIST);
    EXPECT_NE(h, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "C:\\DATA\\TEXT.TXT");
    EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(of.fFixedDisk, 1);
    EXPECT_EQ(_lclose(h), HFILE_ERROR); // nothing is left open
    // OF_EXIST fails for a directory, a wildcard and a missing file.
    EXPECT_EQ(OpenFile("C:\\DATA", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_ACCESS_DENIED);
    EXPECT_EQ(OpenFile("C:\\DATA\\*.TXT", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile("C:\\DATA\\NONE.TXT", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(of.szPathName, "C:\\DATA\\NONE.TXT");
    EXPECT_EQ(OpenFile("C:\\NODIR\\NONE.TXT", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_PATH_NOT_FOUND);

    // OF_PARSE completes drive and directory without touching the disk.
    ASSERT_EQ(DosChDir("C:\\DATA"), 0);
    EXPECT_EQ(OpenFile("setup", &of, OF_PARSE), 0);
    EXPECT_STREQ(of.szPathName, "C:\\DATA\\SETUP");
    EXPECT_EQ(OpenFile("c:..\\x\\..\\y.txt", &of, OF_PARSE), 0);
    EXPECT_STREQ(of.szPathName, "C:\\Y.TXT");
    // No file of that name in any case: a created file keeps the caller's case (here y.txt).
    for (const auto& entry : fs::directory_iterator(root)) {
        std::string name = entry.path().filename().string();
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(name, "y.txt") << "OF_PARSE made " << entry.path();
    }

    // OF_CREATE makes the file, OF_READ reads it, OF_REOPEN opens the recorded path again.
    h = OpenFile("C:\\DATA\\NEW.TXT", &of, OF_CREATE | OF_WRITE);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "abc", 3), 3);
    EXPECT_EQ(_lclose(h), 0);
    ASSERT_EQ(DosChDir("C:\\"), 0);
    h = OpenFile(nullptr, &of, OF_REOPEN | OF_READ);
    ASSERT_NE(h, HFILE_ERROR);
    char buf[8] = {};
    EXPECT_EQ(_lread(h, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "abc");
    _lclose(h);

    // OF_DELETE removes it.
    EXPECT_NE(OpenFile("C:\\DATA\\NEW.TXT", &of, OF_DELETE), HFILE_ERROR);
    EXPECT_FALSE(fs::exists(root / "DATA" / "NEW.TXT"));
    EXPECT_EQ(OpenFile("C:\\DATA\\NEW.TXT", &of, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
}

TEST_F(DosFiles, OpenFileVerifiesTheDateOnReopen) {
    OFSTRUCT of;
    HFILE h = OpenFile("C:\\DATA\\TEXT.TXT", &of, OF_READ);
    ASSERT_NE(h, HFILE_ERROR);
    _lclose(h);
    h = OpenFile(nullptr, &of, OF_REOPEN | OF_VERIFY | OF_READ);
    ASSERT_NE(h, HFILE_ERROR);
    _lclose(h);
    fs::last_write_time(root / "DATA" / "TEXT.TXT",
                        fs::last_write_time(root / "DATA" / "TEXT.TXT") - std::chrono::hours(48));
    EXPECT_EQ(OpenFile(nullptr, &of, OF_REOPEN | OF_VERIFY | OF_READ), HFILE_ERROR);
}

TEST_F(DosFiles, BareNamesAreSearchedInTheWindowsDirectories) {
    write_host_file(root / "WINDOWS" / "SYSTEM" / "DRIVER.DAT", "sys");
    ASSERT_EQ(DosChDir("C:\\DATA"), 0);
    OFSTRUCT of;
    HFILE h = OpenFile("win.ini", &of, OF_READ);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "C:\\WINDOWS\\WIN.INI");
    _lclose(h);
    h = OpenFile("DRIVER.DAT", &of, OF_READ);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "C:\\WINDOWS\\SYSTEM\\DRIVER.DAT");
    _lclose(h);
    // The current directory comes first; a name with a directory is not searched.
    h = OpenFile("TEXT.TXT", &of, OF_READ);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "C:\\DATA\\TEXT.TXT");
    _lclose(h);
    EXPECT_EQ(OpenFile(".\\WIN.INI", &of, OF_READ), HFILE_ERROR);
}

TEST_F(DosFiles, ReadWriteSeekAndClose) {
    HFILE h = _lopen("C:\\DATA\\TEXT.TXT", OF_READWRITE);
    ASSERT_GE(h, 5); // 0 to 4 were the standard devices
    char buf[16] = {};
    EXPECT_EQ(_lread(h, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(_llseek(h, 0, 2), 10); // the length
    EXPECT_EQ(_llseek(h, -3, 1), 7);
    EXPECT_EQ(_lread(h, buf, sizeof buf), 3); // fewer at the end of the file
    EXPECT_EQ(_lread(h, buf, sizeof buf), 0);
    EXPECT_EQ(_llseek(h, 2, 0), 2);
    EXPECT_EQ(_lwrite(h, "AB", 2), 2);
    // A write of nothing cuts the file at the position.
    EXPECT_EQ(_lwrite(h, "", 0), 0);
    EXPECT_EQ(_llseek(h, 0, 2), 4);
    EXPECT_EQ(_llseek(h, -5, 1), HFILE_ERROR);
    EXPECT_EQ(_llseek(h, 0, 1), 4); // unmoved by the failed seek
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(read_host_file(root / "DATA" / "TEXT.TXT"), "01AB");
    // A closed or never-opened handle fails.
    EXPECT_EQ(_lread(h, buf, 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(DosGetExtendedError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(_lclose(h), HFILE_ERROR);
    EXPECT_EQ(_lwrite(4, "x", 1), static_cast<UINT>(HFILE_ERROR));
    // Access is checked per handle.
    h = _lopen("C:\\DATA\\TEXT.TXT", OF_READ);
    EXPECT_EQ(_lwrite(h, "x", 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(DosGetExtendedError(), ERROR_ACCESS_DENIED);
    _lclose(h);
    h = _lopen("C:\\DATA\\TEXT.TXT", OF_WRITE);
    EXPECT_EQ(_lread(h, buf, 1), static_cast<UINT>(HFILE_ERROR));
    _lclose(h);
}

TEST_F(DosFiles, HandlesAreTheLowestFreeNumbersUpToTheLimit) {
    std::vector<HFILE> handles;
    for (;;) {
        HFILE h = _lopen("C:\\DATA\\TEXT.TXT", OF_READ);
        if (h == HFILE_ERROR) break;
        handles.push_back(h);
    }
    EXPECT_EQ(DosGetExtendedError(), ERROR_TOO_MANY_OPEN_FILES);
    ASSERT_EQ(handles.size(), static_cast<std::size_t>(FileTable::kHandleLimit - FileTable::kFirstHandle));
    EXPECT_EQ(handles.front(), 5);
    _lclose(handles[3]);
    EXPECT_EQ(_lopen("C:\\DATA\\TEXT.TXT", OF_READ), handles[3]);
    for (HFILE h : handles)
        _lclose(h);
}

// An open is checked against the file it opened; every refusal must give back the host
// descriptor and leave the handle free.
TEST_F(DosFiles, RefusedOpensLeaveNoDescriptorOrHandleBehind) {
    write_host_file(root / "RO.TXT", "keep");
    ASSERT_EQ(DosSetFileAttr("C:\\RO.TXT", _A_RDONLY), 0);
    fs::create_directories(root / "SUB");
    // Lower-case host names are found through the directory's index, not by a look at the name
    // itself, so these are refused only once open.
    write_host_file(root / "lower.txt", "keep");
    ASSERT_EQ(DosSetFileAttr("C:\\LOWER.TXT", _A_RDONLY), 0);
    fs::create_directories(root / "lowdir");
    mount_drive('R', DriveKind::CdRom);
    write_host_file(tmp.path() / "R" / "DISC.TXT", "disc");
    HFILE holder = _lopen("C:\\DATA\\TEXT.TXT", OF_READ | OF_SHARE_EXCLUSIVE);
    ASSERT_EQ(holder, 5);
    auto host_descriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = host_descriptors();
    struct Row {
        const char* path;
        int mode;
        WORD error;
    };
    const Row rows[] = {
        {"C:\\SUB", OF_READ, ERROR_ACCESS_DENIED},
        {"C:\\SUB", OF_WRITE, ERROR_ACCESS_DENIED},
        {"C:\\RO.TXT", OF_WRITE, ERROR_ACCESS_DENIED},
        {"C:\\RO.TXT", OF_READWRITE | OF_SHARE_DENY_NONE, ERROR_ACCESS_DENIED},
        {"C:\\LOWER.TXT", OF_WRITE, ERROR_ACCESS_DENIED},
        {"C:\\LOWDIR", OF_READ, ERROR_ACCESS_DENIED},
        {"R:\\DISC.TXT", OF_WRITE, ERROR_ACCESS_DENIED},
        {"C:\\DATA\\TEXT.TXT", OF_READ | OF_SHARE_DENY_NONE, ERROR_SHARING_VIOLATION},
        {"C:\\DATA\\NONE.TXT", OF_READ, ERROR_FILE_NOT_FOUND},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.path) + " mode " + std::to_string(r.mode));
        EXPECT_EQ(_lopen(r.path, r.mode), HFILE_ERROR);
        EXPECT_EQ(DosGetExtendedError(), r.error);
        EXPECT_EQ(host_descriptors(), before);
    }
    EXPECT_EQ(read_host_file(root / "RO.TXT"), "keep");
    EXPECT_EQ(read_host_file(root / "lower.txt"), "keep");
    EXPECT_EQ(read_host_file(tmp.path() / "R" / "DISC.TXT"), "disc");
    HFILE next = _lopen("C:\\RO.TXT", OF_READ);
    EXPECT_EQ(next, 6);
    _lclose(next);
    _lclose(holder);
}

// Each row: a file is open with `first`; can it be opened again with `second`?
TEST(DosShareModes, TableOfConflicts) {
    constexpr int R = OF_READ, W = OF_WRITE, RW = OF_READWRITE;
    constexpr int C = OF_SHARE_COMPAT, X = OF_SHARE_EXCLUSIVE, DW = OF_SHARE_DENY_WRITE,
                  DR = OF_SHARE_DENY_READ, DN = OF_SHARE_DENY_NONE;
    struct Row {
        ShareUse first, second;
        bool allowed;
    };
    const Row rows[] = {
        {{R, DN}, {R, DN}, true},
        {{RW, DN}, {RW, DN}, true},
        {{R, DW}, {R, DW}, true},
        {{R, DW}, {W, DN}, false}, // deny-write keeps writers out
        {{R, DW}, {RW, DN}, false},
        {{R, DW}, {R, DN}, true},
        {{W, DN}, {R, DW}, false}, // a writer is in: deny-write cannot be had
        {{RW, DN}, {R, DW}, false},
        {{R, DN}, {R, DW}, true},
        {{R, DR}, {R, DN}, false},
        {{R, DR}, {W, DN}, true},
        {{W, DN}, {R, DR}, true},
        {{R, DN}, {R, DR}, false},
        {{R, X}, {R, DN}, false},
        {{R, DN}, {R, X}, false},
        {{R, DN}, {R, DN}, true},
        {{R, C}, {R, C}, true}, // compatibility opens share with each other
        {{RW, C}, {RW, C}, true},
        {{R, C}, {R, DN}, false}, // but not with sharing modes
        {{R, DN}, {R, C}, false},
        // A compatibility read of a read-only file counts as deny-write.
        {{R, C, true}, {R, DN, true}, true},
        {{R, C, true}, {RW, DN, true}, false},
        {{R, DW, true}, {R, C, true}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "first " << r.first.access << "/0x" << std::hex << r.first.share
                                          << " second " << r.second.access << "/0x" << r.second.share);
        EXPECT_EQ(share_allows(r.first, r.second), r.allowed);
    }
}

TEST_F(DosFiles, ShareModesAreEnforcedBetweenHandles) {
    HFILE reader = _lopen("C:\\DATA\\TEXT.TXT", OF_READ | OF_SHARE_DENY_WRITE);
    ASSERT_NE(reader, HFILE_ERROR);
    EXPECT_EQ(_lopen("c:\\data\\text.txt", OF_WRITE | OF_SHARE_DENY_NONE), HFILE_ERROR);
    EXPECT_EQ(DosGetExtendedError(), ERROR_SHARING_VIOLATION);
    OFSTRUCT of;
    EXPECT_EQ(OpenFile("C:\\DATA\\TEXT.TXT", &of, OF_CREATE | OF_WRITE | OF_SHARE_DENY_NONE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(read_host_file(root / "DATA" / "TEXT.TXT"), "0123456789"); // not truncated
    EXPECT_EQ(DosDelete("C:\\DATA\\TEXT.TXT"), ERROR_SHARING_VIOLATION);
    HFILE second = _lopen("C:\\DATA\\TEXT.TXT", OF_READ | OF_SHARE_DENY_WRITE);
    EXPECT_NE(second, HFILE_ERROR);
    _lclose(second);
    _lclose(reader);
    HFILE writer = _lopen("C:\\DATA\\TEXT.TXT", OF_WRITE | OF_SHARE_DENY_NONE);
    EXPECT_NE(writer, HFILE_ERROR);
    _lclose(writer);
    // A file open under an alias and under its host name is one file.
    write_host_file(root / "DATA" / "long name.txt", "x");
    HFILE a = _lopen("C:\\DATA\\LONGNA~1.TXT", OF_READ | OF_SHARE_EXCLUSIVE);
    ASSERT_NE(a, HFILE_ERROR);
    EXPECT_EQ(_lopen("C:\\DATA\\longna~1.txt", OF_READ | OF_SHARE_DENY_NONE), HFILE_ERROR);
    _lclose(a);
}

TEST_F(DosFiles, InjectedFailures) {
    char buf[16];
    // Open refused, once.
    inject_fault({FaultKind::OpenRefused, "C:\\DATA\\TEXT", 0, 1});
    EXPECT_EQ(_lopen("C:\\DATA\\TEXT.TXT", OF_READ), HFILE_ERROR);
    EXPECT_EQ(DosGetExtendedError(), ERROR_ACCESS_DENIED);
    HFILE h = _lopen("C:\\DATA\\TEXT.TXT", OF_READ);
    EXPECT_NE(h, HFILE_ERROR);
    _lclose(h);
    // A sharing violation with no other handle, until cleared.
    inject_fault({FaultKind::SharingViolation, "", 0, -1});
    EXPECT_EQ(_lopen("C:\\DATA\\TEXT.TXT", OF_READ), HFILE_ERROR);
    EXPECT_EQ(DosGetExtendedError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(_lcreat("C:\\DATA\\OTHER.TXT", 0), HFILE_ERROR);
    clear_faults();
    // A short read: the handle sees the end after 6 bytes.
    inject_fault({FaultKind::ShortRead, "C:\\DATA\\TEXT.TXT", 6});
    h = _lopen("C:\\DATA\\TEXT.TXT", OF_READ);
    EXPECT_EQ(_lread(h, buf, 4), 4);
    EXPECT_EQ(_lread(h, buf, 4), 2);
    EXPECT_EQ(_lread(h, buf, 4), 0);
    _lclose(h);
    clear_faults();
    // A disk that fills after 5 bytes, counted over every handle on the drive.
    inject_fault({FaultKind::DiskFull, "C:\\", 5});
    HFILE a = _lcreat("C:\\DATA\\A.OUT", 0);
    HFILE b = _lcreat("C:\\DATA\\B.OUT", 0);
    EXPECT_EQ(_lwrite(a, "abc", 3), 3);
    EXPECT_EQ(_lwrite(b, "defg", 4), 2);
    EXPECT_EQ(_lwrite(a, "h", 1), 0);
    _lclose(a);
    _lclose(b);
    EXPECT_EQ(read_host_file(root / "DATA" / "B.OUT"), "de");
    clear_faults();
    // Delete and rename refused, with a chosen code.
    inject_fault({FaultKind::DeleteRefused, "", 0, 1, ERROR_SHARING_VIOLATION});
    EXPECT_EQ(DosDelete("C:\\DATA\\A.OUT"), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(DosDelete("C:\\DATA\\A.OUT"), 0);
    inject_fault({FaultKind::RenameRefused, "C:\\DATA\\B"});
    EXPECT_EQ(DosRename("C:\\DATA\\B.OUT", "C:\\DATA\\C.OUT"), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::exists(root / "DATA" / "B.OUT"));
}

TEST_F(DosFiles, FullAndReadOnlyDrives) {
    MountOptions full;
    full.full = true;
    fs::path f = mount_drive('F', DriveKind::Floppy35, full);
    HFILE h = _lcreat("F:\\X.TXT", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "abc", 3), 0);
    _lclose(h);
    DOSDISKFREE df;
    EXPECT_EQ(DosGetDiskFree(6, &df), 0);
    EXPECT_EQ(df.avail_clusters, 0u);

    fs::path cd = mount_drive('G', DriveKind::CdRom);
    write_host_file(cd / "DISC.TXT", "disc");
    EXPECT_EQ(_lcreat("G:\\NEW.TXT", 0), HFILE_ERROR);
    EXPECT_EQ(_lopen("G:\\DISC.TXT", OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(DosDelete("G:\\DISC.TXT"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosMkDir("G:\\D"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosRename("G:\\DISC.TXT", "G:\\D.TXT"), ERROR_ACCESS_DENIED);
    h = _lopen("G:\\DISC.TXT", OF_READ);
    EXPECT_NE(h, HFILE_ERROR);
    _lclose(h);
}

TEST_F(DosFiles, PositionsPastFourGiB) {
    { std::ofstream(root / "DATA" / "BIG.DAT"); }
    const std::uint64_t size = (5ull << 30) + 100; // sparse
    fs::resize_file(root / "DATA" / "BIG.DAT", size);
    HFILE h = _lopen("C:\\DATA\\BIG.DAT", OF_READWRITE);
    ASSERT_NE(h, HFILE_ERROR);
    // From the start the 32-bit offset is unsigned: 3 GiB reads back as its bit pattern.
    EXPECT_EQ(static_cast<DWORD>(_llseek(h, static_cast<LONG>(0xC0000000u), 0)), 0xC0000000u);
    // The end lies past what 32 bits show: refused, and the position stays.
    EXPECT_EQ(_llseek(h, 0, 2), HFILE_ERROR);
    EXPECT_EQ(static_cast<DWORD>(_llseek(h, 0, 1)), 0xC0000000u);
    std::uint64_t len = 0;
    EXPECT_EQ(DosFileSize64(h, &len), 0);
    EXPECT_EQ(len, size);
    std::int64_t pos = 0;
    EXPECT_EQ(DosSeek64(h, -4, 2, &pos), 0);
    EXPECT_EQ(pos, static_cast<std::int64_t>(size) - 4);
    EXPECT_EQ(_lwrite(h, "TAIL", 4), 4);
    EXPECT_EQ(DosSeek64(h, static_cast<std::int64_t>(size) - 4, 0, &pos), 0);
    char buf[8] = {};
    EXPECT_EQ(_hread(h, buf, 8), 4);
    EXPECT_STREQ(buf, "TAIL");
    _lclose(h);
}

} // namespace
} // namespace orv::dos::test
