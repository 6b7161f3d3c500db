// What a directory search saw of an entry serves the calls that follow it (a tree delete lists a
// folder, then deletes each entry; a tree copy lists, opens and creates), and never outlives a
// change the layer itself made in between.
#include <algorithm>
#include <chrono>
#include <functional>

#include "dos_fixture.h"

namespace orv::dos::test {
namespace {

class DosListed : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        write_host_file(root / "DIR" / "A.TXT", "alpha");
        write_host_file(root / "DIR" / "a long name.txt", "long");
        fs::create_directories(root / "DIR" / "SUB");
        // A folder changed a moment ago is read again on every call (its time may not have moved
        // yet); one last changed an hour ago is served from its cached index, the case here.
        fs::last_write_time(root / "DIR", fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // The listing a tree operation takes before it works through a folder.
    void list_dir() {
        const std::vector<std::string> names = names_of(find_all("C:\\DIR\\*.*", 0x16));
        ASSERT_NE(std::find(names.begin(), names.end(), "SUB"), names.end());
    }
};

struct DeleteCase {
    const char* what;
    const char* path;
    std::function<void(const fs::path& dir)> between; // after the listing, before the delete
    WORD expected;
};

TEST_F(DosListed, DeleteAfterAListingKeepsEveryAnswer) {
    HFILE open_handle = HFILE_ERROR;
    const DeleteCase cases[] = {
        {"a plain file", "C:\\DIR\\A.TXT", nullptr, 0},
        {"a file by its alias", "C:\\DIR\\ALONGN~1.TXT", nullptr, 0},
        {"made read-only through the layer", "C:\\DIR\\A.TXT",
         [](const fs::path&) { ASSERT_EQ(DosSetFileAttr("C:\\DIR\\A.TXT", _A_RDONLY), 0); },
         ERROR_ACCESS_DENIED},
        {"opened through the layer", "C:\\DIR\\A.TXT",
         [&](const fs::path&) { ASSERT_EQ(DosOpen("C:\\DIR\\A.TXT", OF_READ, &open_handle), 0); },
         ERROR_SHARING_VIOLATION},
        {"a directory", "C:\\DIR\\SUB", nullptr, ERROR_ACCESS_DENIED},
        {"removed by another program", "C:\\DIR\\A.TXT",
         [](const fs::path& dir) { fs::remove(dir / "A.TXT"); }, ERROR_FILE_NOT_FOUND},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::permissions(root / "DIR" / "A.TXT", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root / "DIR", ec);
        SetUp();
        list_dir();
        if (c.between) c.between(root / "DIR");
        EXPECT_EQ(DosDelete(c.path), c.expected);
        if (open_handle != HFILE_ERROR) {
            EXPECT_EQ(DosClose(open_handle), 0);
            open_handle = HFILE_ERROR;
            EXPECT_TRUE(fs::exists(root / "DIR" / "A.TXT"));
        }
        TearDown();
    }
}

// The engine's answer to a read-only file: list, fail, clear the bit, delete again.
TEST_F(DosListed, ReadOnlyFileGoesOnceItsBitIsCleared) {
    ASSERT_EQ(DosSetFileAttr("C:\\DIR\\A.TXT", _A_RDONLY), 0);
    list_dir();
    EXPECT_EQ(DosDelete("C:\\DIR\\A.TXT"), ERROR_ACCESS_DENIED);
    ASSERT_EQ(DosSetFileAttr("C:\\DIR\\A.TXT", 0), 0);
    EXPECT_EQ(DosDelete("C:\\DIR\\A.TXT"), 0);
    EXPECT_FALSE(fs::exists(root / "DIR" / "A.TXT"));
}

TEST_F(DosListed, CreateAfterAListingMakesNewNamesAndTruncatesOnlyWritableOnes) {
    list_dir();
    HFILE h = HFILE_ERROR;
    ASSERT_EQ(DosCreate("C:\\DIR\\NEW.TXT", 0, &h), 0);
    EXPECT_EQ(DosClose(h), 0);
    EXPECT_TRUE(fs::exists(root / "DIR" / "NEW.TXT"));
    // The new name is in the next listing, and a second create of it truncates.
    EXPECT_EQ(names_of(find_all("C:\\DIR\\NEW.TXT", 0)), std::vector<std::string>{"NEW.TXT"});
    ASSERT_EQ(DosCreate("C:\\DIR\\A.TXT", 0, &h), 0);
    EXPECT_EQ(DosClose(h), 0);
    EXPECT_EQ(read_host_file(root / "DIR" / "A.TXT"), "");
    // Read-only after a listing that saw it writable: refused, content kept.
    write_host_file(root / "DIR" / "A.TXT", "again");
    list_dir();
    ASSERT_EQ(DosSetFileAttr("C:\\DIR\\A.TXT", _A_RDONLY), 0);
    EXPECT_EQ(DosCreate("C:\\DIR\\A.TXT", 0, &h), ERROR_ACCESS_DENIED);
    EXPECT_EQ(read_host_file(root / "DIR" / "A.TXT"), "again");
    // A directory's name cannot become a file.
    EXPECT_EQ(DosCreate("C:\\DIR\\SUB", 0, &h), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::is_directory(root / "DIR" / "SUB"));
}

TEST_F(DosListed, ReadOpenAfterAListingSeesTheFileAsItIsNow) {
    list_dir();
    HFILE h = HFILE_ERROR;
    EXPECT_EQ(DosOpen("C:\\DIR\\SUB", OF_READ, &h), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosOpen("C:\\DIR\\ALONGN~1.TXT", OF_READ, &h), 0);
    char text[8] = {};
    EXPECT_EQ(_lread(h, text, sizeof text), 4u);
    EXPECT_EQ(std::string(text), "long");
    EXPECT_EQ(DosClose(h), 0);
    fs::remove(root / "DIR" / "A.TXT");
    EXPECT_EQ(DosOpen("C:\\DIR\\A.TXT", OF_READ, &h), ERROR_FILE_NOT_FOUND);
}

// One look at an open file gives what DosFileSize64 and DosGetFileTime give, a date set by handle
// included.
TEST_F(DosListed, SizeAndTimeTogetherMatchTheSeparateCalls) {
    HFILE h = HFILE_ERROR;
    ASSERT_EQ(DosOpen("C:\\DIR\\A.TXT", OF_READWRITE, &h), 0);
    for (bool pinned : {false, true}) {
        SCOPED_TRACE(pinned ? "date set by handle" : "host date");
        if (pinned) {
            ASSERT_EQ(DosSetFileTime(h, (14 << 9) | (6 << 5) | 1, (9 << 11) | (30 << 5)), 0);
        }
        std::uint64_t size = 0, size_alone = 0;
        WORD date = 0, time = 0, date_alone = 0, time_alone = 0;
        ASSERT_EQ(DosGetFileSizeTime64(h, &size, &date, &time), 0);
        ASSERT_EQ(DosFileSize64(h, &size_alone), 0);
        ASSERT_EQ(DosGetFileTime(h, &date_alone, &time_alone), 0);
        EXPECT_EQ(size, 5u);
        EXPECT_EQ(size, size_alone);
        EXPECT_EQ(date, date_alone);
        EXPECT_EQ(time, time_alone);
        if (pinned) {
            EXPECT_EQ(date, (14 << 9) | (6 << 5) | 1);
        }
    }
    EXPECT_EQ(DosGetFileSizeTime64(h, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(DosClose(h), 0);
    std::uint64_t size = 0;
    EXPECT_EQ(DosGetFileSizeTime64(h, &size, nullptr, nullptr), ERROR_INVALID_HANDLE);
}

} // namespace
} // namespace orv::dos::test
