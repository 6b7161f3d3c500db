// Attributes: read-only from the host write bit, hidden/system/archive in an extended attribute,
// and what remains when the file system has none.
#include "dos/attributes.h"
#include "dos/dir_index.h"
#include "dos_fixture.h"

namespace orv::dos::test {
namespace {

class DosAttributes : public DosTest {
  protected:
    WORD attr(const char* path) {
        WORD a = 0xFFFF;
        WORD e = DosGetFileAttr(path, &a);
        return e ? static_cast<WORD>(0x8000 | e) : a;
    }
};

TEST_F(DosAttributes, SetAndGetRoundTripEveryKeptCombination) {
    write_host_file(root / "F.TXT");
    fs::create_directories(root / "DIR");
    for (WORD bits = 0; bits <= 0x27; ++bits) {
        if (bits & 0x18) continue; // directory and label bits cannot be set
        SCOPED_TRACE(bits);
        ASSERT_EQ(DosSetFileAttr("C:\\F.TXT", bits), 0);
        EXPECT_EQ(attr("C:\\F.TXT"), bits);
        ASSERT_EQ(DosSetFileAttr("C:\\DIR", bits), 0);
        EXPECT_EQ(attr("C:\\DIR"), bits | 0x10);
    }
    // Read-only is the host's write bit, so other programs see it too.
    ASSERT_EQ(DosSetFileAttr("C:\\F.TXT", _A_RDONLY), 0);
    EXPECT_FALSE((fs::status(root / "F.TXT").permissions() & fs::perms::owner_write) != fs::perms::none);
    ASSERT_EQ(DosSetFileAttr("C:\\F.TXT", 0), 0);
    EXPECT_TRUE((fs::status(root / "F.TXT").permissions() & fs::perms::owner_write) != fs::perms::none);
}

TEST_F(DosAttributes, DefaultsWithoutStoredBits) {
    write_host_file(root / "PLAIN.TXT");
    write_host_file(root / ".hidden");
    fs::create_directories(root / "DIR");
    EXPECT_EQ(attr("C:\\PLAIN.TXT"), _A_ARCH);
    EXPECT_EQ(attr("C:\\HIDDEN~1"), _A_HIDDEN | _A_ARCH);
    EXPECT_EQ(attr("C:\\DIR"), _A_SUBDIR);
    EXPECT_EQ(attr("C:\\"), _A_SUBDIR);
    // Once set, the stored bits decide, also for a dot name.
    ASSERT_EQ(DosSetFileAttr("C:\\HIDDEN~1", 0), 0);
    EXPECT_EQ(attr("C:\\HIDDEN~1"), 0);
}

TEST_F(DosAttributes, ErrorsOfGetAndSet) {
    write_host_file(root / "F.TXT");
    EXPECT_EQ(attr("C:\\MISSING.TXT"), 0x8000 | ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(attr("C:\\NODIR\\F.TXT"), 0x8000 | ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(attr("Q:\\F.TXT"), 0x8000 | ERROR_INVALID_DRIVE);
    EXPECT_EQ(DosSetFileAttr("C:\\F.TXT", _A_SUBDIR), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosSetFileAttr("C:\\F.TXT", _A_VOLID), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosSetFileAttr("C:\\MISSING.TXT", 0), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(attr("C:\\F.TXT"), _A_ARCH); // unchanged by the refusals
}

TEST_F(DosAttributes, WritingThroughTheLayerSetsArchive) {
    write_host_file(root / "F.TXT", "old");
    ASSERT_EQ(DosSetFileAttr("C:\\F.TXT", 0), 0);
    HFILE h = _lopen("C:\\F.TXT", OF_READ);
    char buf[4];
    _lread(h, buf, sizeof buf);
    _lclose(h);
    EXPECT_EQ(attr("C:\\F.TXT"), 0); // reading is not writing
    h = _lopen("C:\\F.TXT", OF_WRITE);
    EXPECT_EQ(attr("C:\\F.TXT"), 0); // nor is opening for writing
    EXPECT_EQ(_lwrite(h, "new", 3), 3);
    _lclose(h);
    EXPECT_EQ(attr("C:\\F.TXT"), _A_ARCH);
    // A created file has the archive bit beside the ones it was created with.
    h = _lcreat("C:\\NEW.TXT", _A_HIDDEN | _A_RDONLY);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(_lwrite(h, "data", 4), 4); // the handle may write although the file is read-only
    _lclose(h);
    EXPECT_EQ(attr("C:\\NEW.TXT"), _A_HIDDEN | _A_RDONLY | _A_ARCH);
    // Created again over the old file, it has the new file's attributes only.
    ASSERT_EQ(DosSetFileAttr("C:\\NEW.TXT", _A_HIDDEN | _A_SYSTEM), 0);
    h = _lcreat("C:\\NEW.TXT", 0);
    ASSERT_NE(h, HFILE_ERROR);
    _lclose(h);
    EXPECT_EQ(attr("C:\\NEW.TXT"), _A_ARCH);
}

// A created file starts with the archive bit, so its handle does not set it again on each write;
// but once the bits are replaced while it is open, its next write must set it again.
TEST_F(DosAttributes, ArchiveReturnsOnAWriteAfterTheBitsWereReplacedWhileOpen) {
    for (WORD created : {WORD{0}, WORD{_A_HIDDEN}}) {
        SCOPED_TRACE(created);
        HFILE h = _lcreat("C:\\OPEN.TXT", created);
        ASSERT_NE(h, HFILE_ERROR);
        EXPECT_EQ(_lwrite(h, "a", 1), 1);
        EXPECT_EQ(attr("C:\\OPEN.TXT"), created | _A_ARCH);
        ASSERT_EQ(DosSetFileAttr("C:\\OPEN.TXT", created), 0);
        EXPECT_EQ(attr("C:\\OPEN.TXT"), created);
        EXPECT_EQ(_lwrite(h, "b", 1), 1);
        EXPECT_EQ(attr("C:\\OPEN.TXT"), created | _A_ARCH);
        _lclose(h);
    }
}

TEST_F(DosAttributes, WithoutExtendedAttributesOnlyWhatTheHostShowsCanBeSet) {
    write_host_file(root / "F.TXT");
    write_host_file(root / ".dot");
    fs::create_directories(root / "DIR");
    ASSERT_EQ(DosSetFileAttr("C:\\F.TXT", _A_HIDDEN | _A_ARCH), 0);
    set_extended_attributes_disabled(true);
    // The stored bits are no longer seen.
    EXPECT_EQ(attr("C:\\F.TXT"), _A_ARCH);
    EXPECT_EQ(attr("C:\\DOT~1"), _A_HIDDEN | _A_ARCH);
    struct Row {
        const char* path;
        WORD bits;
        WORD error;
    };
    const Row rows[] = {
        {"C:\\F.TXT", _A_ARCH, 0},             // what it shows anyway
        {"C:\\F.TXT", _A_ARCH | _A_RDONLY, 0}, // read-only lives in the host's bits
        {"C:\\F.TXT", _A_ARCH, 0},
        {"C:\\F.TXT", _A_HIDDEN | _A_ARCH, ERROR_ACCESS_DENIED},
        {"C:\\F.TXT", _A_SYSTEM | _A_ARCH, ERROR_ACCESS_DENIED},
        {"C:\\F.TXT", 0, ERROR_ACCESS_DENIED}, // the archive bit cannot be cleared
        {"C:\\DOT~1", _A_HIDDEN | _A_ARCH, 0},
        {"C:\\DOT~1", _A_ARCH, ERROR_ACCESS_DENIED}, // nor can a dot name be shown
        {"C:\\DIR", 0, 0},
        {"C:\\DIR", _A_ARCH, ERROR_ACCESS_DENIED},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.path) + " " + std::to_string(r.bits));
        EXPECT_EQ(DosSetFileAttr(r.path, r.bits), r.error);
        if (r.error == 0) {
            EXPECT_EQ(attr(r.path) & ~_A_SUBDIR, r.bits);
        }
    }
    set_extended_attributes_disabled(false);
    EXPECT_EQ(attr("C:\\F.TXT"), _A_HIDDEN | _A_ARCH); // untouched underneath
}

TEST_F(DosAttributes, ReadOnlyFilesRefuseWritesAndDeletes) {
    write_host_file(root / "RO.TXT", "keep");
    ASSERT_EQ(DosSetFileAttr("C:\\RO.TXT", _A_RDONLY), 0);
    // The layer enforces the bit itself (the host would let its owner, or root, write).
    EXPECT_EQ(_lopen("C:\\RO.TXT", OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(DosGetExtendedError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(_lopen("C:\\RO.TXT", OF_READWRITE), HFILE_ERROR);
    EXPECT_EQ(_lcreat("C:\\RO.TXT", 0), HFILE_ERROR);
    EXPECT_EQ(DosDelete("C:\\RO.TXT"), ERROR_ACCESS_DENIED);
    OFSTRUCT of;
    EXPECT_EQ(OpenFile("C:\\RO.TXT", &of, OF_DELETE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ERROR_ACCESS_DENIED);
    EXPECT_EQ(read_host_file(root / "RO.TXT"), "keep");
    HFILE h = _lopen("C:\\RO.TXT", OF_READ);
    EXPECT_NE(h, HFILE_ERROR);
    _lclose(h);
    // Renaming is allowed, as in DOS.
    EXPECT_EQ(DosRename("C:\\RO.TXT", "C:\\RO2.TXT"), 0);
}

// A directory search keeps what it read of each entry's extended attribute and reads it again
// only when the entry may have changed: another inode, another change time, or a read so close to
// the last change that a later change could carry the same time.
TEST_F(DosAttributes, ARememberedAttributeIsTrustedOnlyWhileTheEntryCannotHaveChanged) {
    write_host_file(root / "F.TXT"); // no stored bits: the host shows archive
    const std::string host = (root / "F.TXT").string();
    struct stat st {};
    ASSERT_EQ(stat(host.c_str(), &st), 0);
    const Drive& drive = *find_drive(2);
    auto shifted = [](timespec t, long ms) {
        long long ns = static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec + ms * 1'000'000LL;
        return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    };
    struct Row {
        const char* what;
        long ctime_ms;   // the remembered change time, against the entry's
        long read_ms;    // when it was read, after the remembered change time
        ino_t other_ino; // added to the inode
        BYTE expected;
    };
    const Row rows[] = {
        {"unchanged since a read well after the change", 0, 1000, 0, _A_SYSTEM},
        {"the change time moved", -1000, 1000, 0, _A_ARCH},
        {"read too soon after the change", 0, 10, 0, _A_ARCH},
        {"another file now has the name", 0, 1000, 1, _A_ARCH},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        AttributeMemo memo;
        memo.valid = true;
        memo.dev = st.st_dev;
        memo.ino = st.st_ino + r.other_ino;
        memo.ctime = shifted(st.st_ctim, r.ctime_ms);
        memo.read_at = shifted(memo.ctime, r.read_ms);
        memo.stored = _A_SYSTEM; // what the memo claims; the file has no stored bits
        EXPECT_EQ(read_attributes(drive, host, st, "F.TXT", memo), r.expected);
        if (r.expected == _A_ARCH) {
            // Read again: the memo now holds the file's own state.
            EXPECT_FALSE(memo.stored.has_value());
            EXPECT_EQ(memo.ino, st.st_ino);
        }
    }
    // Searches see a change made by another program between them.
    auto listed = [] {
        DOSFINDDATA fd;
        EXPECT_EQ(DosFindFirst("C:\\F.TXT", _A_HIDDEN | _A_SYSTEM, &fd), 0);
        return fd.attrib;
    };
    EXPECT_EQ(listed(), _A_ARCH);
    ASSERT_EQ(setxattr(host.c_str(), kAttribXattr, "0x04", 4, 0), 0);
    EXPECT_EQ(listed(), _A_SYSTEM);
}

} // namespace
} // namespace orv::dos::test
