// The character, path, string-table, memory, file and extension helpers.
#include <cstring>
#include <string>

#include "core/memory.h"
#include "frame/helpers.h"
#include "frame/program_fixture.h"
#include "user/msgbox.h"

using namespace orvantex; // the program under test

namespace {

using program_test::ProgramTest;

// Turns the pointer a search returns into an offset, with -1 when nothing was found.
int index_of(LPCSTR text, LPCSTR found) {
    return found ? static_cast<int>(found - text) : -1;
}

// Unlike strchr, searching for '\0' returns null instead of a pointer to the terminator.
TEST(CharacterSearch, FindCharNeverMatchesTheTerminatingZero) {
    const struct {
        const char* text;
        char c;
        int index;
    } cases[] = {
        {"C:\\DOS", '\\', 2}, {"abca", 'a', 0}, {"abc", 'c', 2},
        {"abc", '\0', -1},    {"", 'a', -1},    {"", '\0', -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(index_of(c.text, FindChar(c.text, c.c)), c.index) << c.text;
}

// Searching for '\0' finds the terminator ("abc" gives 3, "" gives 0), but index 0 is never
// examined, so "a" searched for 'a' gives -1 and "aXa" gives 2.
TEST(CharacterSearch, FindLastCharTestsTheZeroFirstAndNeverTheFirstCharacter) {
    const struct {
        const char* text;
        char c;
        int index;
    } cases[] = {
        {"C:\\DOS", '\\', 2}, {"\\DOS", '\\', -1}, // the only backslash is the first character
        {"a\\b\\c", '\\', 3}, {"abc", '\0', 3},    // the end of the string
        {"", '\0', 0},        {"", 'x', -1},       {"a", 'a', -1}, {"aXa", 'a', 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(index_of(c.text, FindLastChar(c.text, c.c)), c.index) << c.text;
}

// A backslash is added unless the path already ends in one; "C:" also gets one, and an empty path
// yields "\*.*".
TEST(PathParts, AddsOneBackslashOnlyWhereNeeded) {
    const struct {
        const char* path;
        const char* name;
        const char* result;
    } cases[] = {
        {"C:\\", "X", "C:\\X"},
        {"C:\\DOS", "X", "C:\\DOS\\X"},
        {"C:", "NAME", "C:\\NAME"},
        {"", "*.*", "\\*.*"}, // the root of the current drive
        {"C:\\DOS\\", "A.TXT", "C:\\DOS\\A.TXT"},
    };
    for (const auto& c : cases) {
        char path[96];
        // The path is copied into a writable buffer because AppendPathPart extends it in place.
        std::strcpy(path, c.path);
        EXPECT_STREQ(AppendPathPart(path, c.name), c.result) << c.path;
    }
}

TEST(PathParts, NeverWritesPastTheBuffer) {
    char path[10] = "C:\\DOS"; // room for nine characters
    AppendPathPart(path, "LONGNAME.TXT");
    // "C:\DOS" takes 6 characters and the backslash a 7th, which leaves room for only "LO" out of
    // the name.
    EXPECT_STREQ(path, "C:\\DOS\\LO");
    char full[7] = "C:\\DOS"; // no room even for the backslash
    AppendPathPart(full, "X");
    // The 6 characters already fill every byte but the terminator, so nothing is added.
    EXPECT_STREQ(full, "C:\\DOS");
}

class Helpers : public ProgramTest {
  protected:
    // The base setup runs before the [Extensions] section is removed.
    void SetUp() override {
        ProgramTest::SetUp();
        // The default WIN.INI has associations of its own; each test starts from its own.
        WriteProfileString("Extensions", nullptr, nullptr);
    }
};

// ResourceText returns the same buffer on every call, so a text has to be used before the next
// call; an id with no string gives "".
TEST_F(Helpers, ResourceTextSharesOneBuffer) {
    LPCSTR first = ResourceText(82);
    EXPECT_STREQ(first, "*.exe");
    LPCSTR second = ResourceText(112);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "notepad.exe  "); // the first text is overwritten, blanks kept
    EXPECT_STREQ(ResourceText(4000), "");
}

// The name is lowered in place only when a dot is found past the first character, and the whole
// text after the last dot must be exe, com, bat or pif.
TEST_F(Helpers, ProgramFilesByTheirLastExtension) {
    const struct {
        const char* name;
        int program;
        const char* after;
    } cases[] = {
        {"C:\\APPS\\Run.EXE", 1, "c:\\apps\\run.exe"},
        {"READ.ME.EXE", 1, "read.me.exe"},
        {"READ.ME.EXE ", 0, "read.me.exe "}, // the whole remainder counts
        {"Setup.Com", 1, "setup.com"},
        {"GO.BAT", 1, "go.bat"},
        {"DOSAPP.PIF", 1, "dosapp.pif"},
        {"NOTES.TXT", 0, "notes.txt"},
        {"README", 0, "README"}, // no dot: left as it was
        {".EXE", 0, ".EXE"},     // a dot in first place is never found
    };
    for (const auto& c : cases) {
        char name[96];
        std::strcpy(name, c.name);
        // IsProgramFile returns 1 for a program file and 0 otherwise.
        EXPECT_EQ(IsProgramFile(name), c.program) << c.name;
        EXPECT_STREQ(name, c.after);
    }
}

TEST_F(Helpers, ExtensionListHoldsWinIniKeysInLowerCase) {
    ASSERT_TRUE(WriteProfileString("Extensions", "TXT", "notepad.exe ^.txt"));
    ASSERT_TRUE(WriteProfileString("Extensions", "Wri", "write.exe ^.wri"));
    // The list holds the [Extensions] keys in lower case, each ending in a zero, with a second
    // zero after the last key.
    ASSERT_EQ(LoadExtensionList(), 1);
    LPCSTR list = ExtensionList();
    ASSERT_NE(list, nullptr);
    // Exactly 9 bytes are compared because a std::string built from `list` alone would stop at the
    // first zero.
    EXPECT_EQ(std::string(list, 9), std::string("txt\0wri\0\0", 9));

    // IsAssociatedFile lowers the whole name even without a dot ("NOTES" becomes "notes"), unlike
    // IsProgramFile, and "A.TX" does not match "txt".
    const struct {
        const char* name;
        int associated;
        const char* after;
    } cases[] = {
        {"C:\\DOCS\\A.TXT", 1, "c:\\docs\\a.txt"},
        {"LETTER.WRI", 1, "letter.wri"},
        {"A.DOC", 0, "a.doc"},
        {".txt", 0, ".txt"}, // the only dot is the first character
        {"NOTES", 0, "notes"},
        {"A.TX", 0, "a.tx"},
    };
    for (const auto& c : cases) {
        char name[96];
        std::strcpy(name, c.name);
        EXPECT_EQ(IsAssociatedFile(name), c.associated) << c.name;
        EXPECT_STREQ(name, c.after);
    }
}

TEST_F(Helpers, ReloadingTheExtensionListReplacesIt) {
    ASSERT_TRUE(WriteProfileString("Extensions", "txt", "notepad.exe ^.txt"));
    ASSERT_EQ(LoadExtensionList(), 1);
    // The block count is taken before the reload, so that an equal count afterwards shows the old
    // list's block was freed.
    const auto blocks = orv::core::core_state().memory.global.count();
    ASSERT_TRUE(WriteProfileString("Extensions", "txt", nullptr));
    ASSERT_TRUE(WriteProfileString("Extensions", "bmp", "pbrush.exe ^.bmp"));
    ASSERT_EQ(LoadExtensionList(), 1);
    EXPECT_EQ(orv::core::core_state().memory.global.count(), blocks); // the old block was freed
    char name[] = "A.TXT";
    EXPECT_EQ(IsAssociatedFile(name), 0);
    char picture[] = "A.BMP";
    EXPECT_EQ(IsAssociatedFile(picture), 1);
}

TEST_F(Helpers, NoMemoryForTheExtensionListLeavesItMissing) {
    ASSERT_TRUE(WriteProfileString("Extensions", "txt", "notepad.exe ^.txt"));
    ASSERT_EQ(LoadExtensionList(), 1);
    // Makes an allocation fail during the reload; IDOK is queued to answer the "Out of Memory" box
    // that follows.
    orv::core::fail_allocation_number(1);
    orv::user::answer_next_message_box(IDOK);
    EXPECT_EQ(LoadExtensionList(), 0);
    ASSERT_EQ(orv::user::message_box_log().size(), 1u);
    EXPECT_EQ(orv::user::message_box_log().back().text, "Out of Memory");
    // After the failure the old list is gone too, so even "txt" no longer matches.
    EXPECT_EQ(ExtensionList(), nullptr);
    char name[] = "A.TXT";
    EXPECT_EQ(IsAssociatedFile(name), 0);
}

TEST_F(Helpers, CheckAllocationAnswersWhetherToAbandon) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    // A valid handle returns 0 and shows no box; a null handle shows "Out of Memory" and returns
    // 1.
    EXPECT_EQ(CheckAllocation(block), 0);
    EXPECT_TRUE(orv::user::message_box_log().empty());
    orv::user::answer_next_message_box(IDOK);
    EXPECT_EQ(CheckAllocation(0), 1);
    ASSERT_EQ(orv::user::message_box_log().size(), 1u);
    const auto& box = orv::user::message_box_log().back();
    EXPECT_EQ(box.text, "Out of Memory");
    EXPECT_EQ(box.caption, "Orvantex");
    EXPECT_EQ(box.style, 0x1010); // system-modal, stop icon
    // The block is locked first so that FreeBlock has a lock to release; afterwards GlobalSize of
    // 0 shows that the block is gone.
    ASSERT_NE(GlobalLock(block), nullptr);
    FreeBlock(block); // unlocks, then frees
    EXPECT_EQ(GlobalSize(block), 0u);
}

TEST_F(Helpers, FileLengthLeavesThePositionAlone) {
    program_test::write_bytes(windows() / "DATA.BIN", std::string(1234, 'x'));
    OFSTRUCT info;
    HFILE file = OpenFile("C:\\WINDOWS\\DATA.BIN", &info, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    // Moving to 100 first lets the check below show that FileLength puts the position back; origin
    // 1 of _llseek reads the current position.
    ASSERT_EQ(_llseek(file, 100, 0), 100);
    EXPECT_EQ(FileLength(file), 1234u);
    EXPECT_EQ(_llseek(file, 0, 1), 100);
    _lclose(file);
}

} // namespace
