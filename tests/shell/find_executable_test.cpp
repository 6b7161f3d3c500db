// FindExecutable: program files, associations from WIN.INI [Extensions], and the error numbers.
#include "shell_fixture.h"
#include "win16/shell.h"

namespace orv::shell::test {
namespace {

// SetUp writes six one-byte files under C:\DOCS and two [Extensions] entries in WIN.INI, so every
// case below runs against the same drive and profile.
class FindExecutableTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* name : {"README.TXT", "PROG.EXE", "RUN.BAT", "DATA.XYZ", "NOEXT", "LETTER.DOC"})
            write_host_file(root / "DOCS" / name, std::string("x"));
        // The association value is a program path followed by an argument pattern; for LETTER.DOC
        // the expected result is only the part before the space, C:\WP\WP.EXE.
        WriteProfileString("Extensions", "doc", "C:\\WP\\WP.EXE ^.doc");
        // The entry exists but holds nothing but spaces, so an extension can be listed yet name no
        // program.
        WriteProfileString("Extensions", "xyz", "   ");
    }
};

TEST_F(FindExecutableTest, Cases) {
    struct Case {
        const char* file;
        const char* directory;
        // 33 where a program is found, otherwise one of the SE_ERR_ numbers.
        UINT result;
        // The text expected in the output buffer, empty in every error case, so a failing call
        // must still overwrite the buffer.
        const char* program;
    };
    // Covers names and directories in either case, a trailing backslash, a full path given with no
    // directory, and the three error kinds; Q: is never mounted by the fixture, so it counts as a
    // missing path.
    const Case cases[] = {
        {"README.TXT", "C:\\DOCS", 33, "notepad.exe"}, // the default WIN.INI's association
        {"readme.txt", "c:\\docs\\", 33, "notepad.exe"},
        {"C:\\DOCS\\LETTER.DOC", nullptr, 33, "C:\\WP\\WP.EXE"},
        {"C:\\DOCS\\PROG.EXE", nullptr, 33, "C:\\DOCS\\PROG.EXE"}, // a program is its own
        {"run.bat", "C:\\DOCS", 33, "C:\\DOCS\\RUN.BAT"},
        {"DATA.XYZ", "C:\\DOCS", SE_ERR_NOASSOC, ""}, // a blank association is none
        {"NOEXT", "C:\\DOCS", SE_ERR_NOASSOC, ""},
        {"MISSING.TXT", "C:\\DOCS", SE_ERR_FNF, ""},
        {"README.TXT", "C:\\NOWHERE", SE_ERR_PNF, ""},
        {"README.TXT", "Q:\\", SE_ERR_PNF, ""},
        {"", "C:\\DOCS", SE_ERR_FNF, ""},
    };
    for (const Case& c : cases) {
        // Preloaded so that a call which leaves the buffer untouched fails the string check below.
        char result[128] = "stale";
        EXPECT_EQ(FindExecutable(c.file, c.directory, result), c.result)
            << c.file << " in " << (c.directory ? c.directory : "-");
        EXPECT_STREQ(result, c.program) << c.file;
    }
}

TEST_F(FindExecutableTest, ANameWithoutDirectoryIsLookedForInTheCurrentOne) {
    char result[128];
    // The current directory is not C:\DOCS yet, so the bare name is not found.
    EXPECT_EQ(FindExecutable("README.TXT", nullptr, result), SE_ERR_FNF);
    ASSERT_EQ(DosChDir("C:\\DOCS"), 0);
    EXPECT_EQ(FindExecutable("README.TXT", nullptr, result), 33);
    // An empty directory string behaves like a null one: the name is looked for in the current
    // directory.
    EXPECT_EQ(FindExecutable("PROG.EXE", "", result), 33);
    EXPECT_STREQ(result, "C:\\DOCS\\PROG.EXE");
}

} // namespace
} // namespace orv::shell::test
