// INSTALL.INF's reader: the grammar's edge cases as a table, the tables' capacities, the paths
// that would leave the installation, the 10,240-byte cut, and the reader's two failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "installer/script/install_script.h"
#include "installer_fixture.h"

namespace install_test {
namespace {

using install::InstallScript;
using install::ParseInstallScript;

// DefDir is joined under this Windows directory, so "X" becomes "C:\WINDOWS\X".
InstallScript Parse(const std::string& text) {
    return ParseInstallScript(text, "C:\\WINDOWS");
}

// Each case carries its own check, and SCOPED_TRACE names the case whose check fails.
TEST(ScriptReader, GrammarEdgeCases) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(const InstallScript&)> check;
    };
    const std::vector<Case> cases = {
        {"a header with trailing text matches no section",
         "[Files] ; the files\r\nA, A.EXE, 0, 1, N\r\n[Files]\r\nB, B.EXE, 0, 1, N\r\n",
         [](const InstallScript& s) {
             // The first header has trailing text, so line A falls outside any section and only B
             // is read.
             ASSERT_EQ(s.files.size(), 1u);
             EXPECT_EQ(s.files[0].name, "B.EXE");
         }},
        {"sections and keys in any case",
         "[application]\r\nappname = Mixed\r\nDEFDIR=X\r\n[FILES]\r\nT, F.EXE, 0, 1, n\r\n",
         [](const InstallScript& s) {
             EXPECT_EQ(s.appName, "Mixed");
             EXPECT_EQ(s.defaultDir, "C:\\WINDOWS\\X");
             EXPECT_EQ(s.files.size(), 1u);
         }},
        {"spaces and tabs around = and fields are trimmed",
         "[Application]\r\n\t AppName \t=\t  Spaced Name  \r\n[Disks]\r\n 3 =  Label three \r\n",
         [](const InstallScript& s) {
             EXPECT_EQ(s.appName, "Spaced Name");
             ASSERT_EQ(s.disks.size(), 1u);
             // The disk number comes from the left of "=" and the label from the right, both
             // trimmed.
             EXPECT_EQ(s.disks[0].number, 3);
             EXPECT_EQ(s.disks[0].label, "Label three");
         }},
        {"DefDir under the Windows directory", "[Application]\r\nDefDir = ORVANTEX\r\n",
         [](const InstallScript& s) { EXPECT_EQ(s.defaultDir, "C:\\WINDOWS\\ORVANTEX"); }},
        {"SpaceNeeded reads its leading digits", "[Application]\r\nSpaceNeeded = 450K\r\n",
         [](const InstallScript& s) { EXPECT_EQ(s.spaceNeeded, 450); }},
        {"skip flags: yes skips, no and N copy",
         "[Files]\r\nA, A.EXE, 0, 1, yes\r\nB, B.EXE, 0, 1, no\r\nC, C.EXE, 0, 1, N\r\nD, D.EXE, 0, 1, Y\r\n",
         [](const InstallScript& s) {
             ASSERT_EQ(s.files.size(), 4u);
             // "yes" and "Y" skip the file, while "no" and "N" copy it.
             EXPECT_TRUE(s.files[0].skip);
             EXPECT_FALSE(s.files[1].skip);
             EXPECT_FALSE(s.files[2].skip);
             EXPECT_TRUE(s.files[3].skip);
         }},
        {"the later of two [Dirs] lines with one number is found",
         "[Dirs]\r\n1 = FIRST\r\n1 = SECOND\r\n[Files]\r\nT, F.TXT, 1, 1, N\r\n",
         [](const InstallScript& s) {
             // Both lines use number 1, and the lookup lands on index 1, the second line. It does
             // so by directory number and by file name, and the name "f.txt" matches F.TXT
             // whatever its case.
             EXPECT_EQ(s.DirIndex(1), 1);
             EXPECT_EQ(s.FileDirPath(0), "SECOND");
             EXPECT_EQ(s.DirPathOfFileName("f.txt"), "SECOND");
         }},
        {"an item without an icon file uses its program with index 0",
         "[PM Info]\r\nPROG.EXE, Program\r\nPROG.EXE, Other, ICONS.DLL, 3\r\n",
         [](const InstallScript& s) {
             ASSERT_EQ(s.items.size(), 2u);
             // The item without an icon file reports its program as the icon file, with index 0.
             EXPECT_EQ(s.ItemIconFile(0), "PROG.EXE");
             EXPECT_EQ(s.items[0].iconIndex, 0);
             EXPECT_EQ(s.ItemIconFile(1), "ICONS.DLL");
             EXPECT_EQ(s.items[1].iconIndex, 3);
         }},
        {"DefPMGroup needs its comma; ReadMeFile appends",
         "[Application]\r\nDefPMGroup = NOCOMMA\r\nReadMeFile = READ\r\nReadMeFile = ME.TXT\r\n",
         [](const InstallScript& s) {
             // Without a comma, DefPMGroup sets neither part. The two ReadMeFile lines join, READ
             // plus ME.TXT, into README.TXT.
             EXPECT_EQ(s.groupName, "");
             EXPECT_EQ(s.groupFile, "");
             EXPECT_EQ(s.readmeFile, "README.TXT");
         }},
        {"group file and name", "[Application]\r\nDefPMGroup = APP.GRP , My Group\r\n",
         [](const InstallScript& s) {
             EXPECT_EQ(s.groupFile, "APP.GRP");
             EXPECT_EQ(s.groupName, "My Group");
         }},
        {"lines before the first header, comments and short lines are ignored",
         "AppName = Early\r\n[Application]\r\n; AppName = Comment\r\nAppName\r\n[Files]\r\nT, F.EXE, 0, "
         "1\r\n",
         [](const InstallScript& s) {
             // The AppName before any header, the commented AppName, the bare "AppName" and the
             // four-field file line all leave no trace.
             EXPECT_EQ(s.appName, "");
             EXPECT_TRUE(s.files.empty());
         }},
        {"[End] stops the reading", "[Application]\r\nAppName = Before\r\n[End]\r\nAppName = After\r\n",
         [](const InstallScript& s) { EXPECT_EQ(s.appName, "Before"); }},
        {"a last line without line end is read", "[Application]\r\nAppName = Last",
         [](const InstallScript& s) { EXPECT_EQ(s.appName, "Last"); }},
        {"texts are cut to their capacities",
         "[Application]\r\nAppName = " + std::string(60, 'n') + "\r\n[PM Info]\r\nA.EXE, " +
             std::string(40, 't') + "\r\n",
         [](const InstallScript& s) {
             // 60 letters are cut to 39, and 40 to 29. In the next case, a 110-character line is
             // also cut to a 39-letter name.
             EXPECT_EQ(s.appName, std::string(39, 'n'));
             EXPECT_EQ(s.items.at(0).title, std::string(29, 't'));
         }},
        {"a line holds at most 99 characters", "[Application]\r\nAppName = " + std::string(100, 'x') + "\r\n",
         [](const InstallScript& s) { EXPECT_EQ(s.appName.size(), 39u); }},
        {"a file whose numbers name no entry: no path, no label", "[Files]\r\nT, F.TXT, 7, 9, N\r\n",
         [](const InstallScript& s) {
             // Numbers 7 and 9 match no [Dirs] or [Disks] entry, so both lookups give empty text.
             // DirOfFileName gives -1 both for a known file without a directory and for a name not
             // in the table.
             EXPECT_EQ(s.FileDirPath(0), "");
             EXPECT_EQ(s.FileDiskLabel(0), "");
             EXPECT_EQ(s.DirOfFileName("F.TXT"), -1);
             EXPECT_EQ(s.DirOfFileName("NONE.TXT"), -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is parsed from scratch, so no case sees another's tables.
        c.check(Parse(c.text));
    }
}

// Every table is given more lines than it can hold: 12 disks, 30 dirs, 210 files and 25 items.
TEST(ScriptReader, TablesStopAtTheirCapacity) {
    std::string text = "[Disks]\r\n";
    for (int i = 0; i < 12; ++i)
        text += std::to_string(i) + " = D\r\n";
    text += "[Dirs]\r\n";
    for (int i = 0; i < 30; ++i)
        text += std::to_string(i) + " = P\r\n";
    text += "[Files]\r\n";
    for (int i = 0; i < 210; ++i)
        text += "T, F" + std::to_string(i) + ".TXT, 0, 1, N\r\n";
    text += "[PM Info]\r\n";
    for (int i = 0; i < 25; ++i)
        text += "F.EXE, T\r\n";
    // The text is cut to kScriptBytes as the file reader cuts it, and the file lines may pass the
    // cut. So the file count is only bounded by 200, and the items are not checked.
    const InstallScript s = ParseInstallScript(text.substr(0, install::kScriptBytes), "C:\\WINDOWS");
    // Disks stop at 10 and dirs at 25, whatever follows.
    EXPECT_EQ(s.disks.size(), 10u);
    EXPECT_EQ(s.dirs.size(), 25u);
    EXPECT_LE(s.files.size(), 200u);
}

TEST(ScriptReader, NumbersAreSixteenBitLeadingDigits) {
    const struct {
        const char* text;
        WORD value;
    } cases[] = {{"450K", 450}, {"K450", 0}, {"", 0}, {"65535", 65535}, {"65536", 0}, {"12 34", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(install::ReadNumber(c.text), c.value) << c.text;
}

TEST(ScriptReader, PathsThatLeaveTheInstallationMakeTheScriptUnsafe) {
    const struct {
        const char* line; // under its section header
        const char* section;
        bool safe;
    } cases[] = {
        {"DefDir = ORVANTEX", "[Application]", true},
        {"DefDir = ..\\SYSTEM", "[Application]", false},
        {"DefDir = C:\\DOS", "[Application]", false},
        {"DefDir = \\ROOT", "[Application]", false},
        {"ReadMeFile = ..\\WIN.INI", "[Application]", false},
        {"1 = SUB\\DEEPER", "[Dirs]", true},
        {"1 = SUB\\..\\..\\OUT", "[Dirs]", false},
        {"1 = /ETC", "[Dirs]", false},
        {"1 = ...", "[Dirs]", false},
        {"T, ..\\EVIL.EXE, 0, 1, N", "[Files]", false},
        {"T, D:EVIL.EXE, 0, 1, N", "[Files]", false},
        {"T, GOOD.EXE, 0, 1, N", "[Files]", true},
        {"..\\PROG.EXE, Title", "[PM Info]", false},
        {"PROG.EXE, Title, C:\\ICONS.DLL, 1", "[PM Info]", false},
        {"PROG.EXE, Title with ..\\ dots, ICONS.DLL, 1", "[PM Info]", true},
        // Names that leave only once cut to their capacity (29 and 13 characters).
        {"1 = ABCDEFGHIJKLMNOPQRSTUVWXYZ\\..X", "[Dirs]", false},
        {"T, ABCDEFGHIJ\\..X, 0, 1, N", "[Files]", false},
    };
    // Only paths are judged, so a title with "..\" is safe. A path is unsafe if it has a drive, a
    // leading backslash or slash, or a ".." or "..." that can leave the tree. In the last two
    // cases, the 30-character dir "ABCDEFGHIJKLMNOPQRSTUVWXYZ\..X" cut to 29 ends in "..". The
    // 14-character file name cut to 13 ends the same way.
    for (const auto& c : cases) {
        const std::string text = "; first line\r\n" + std::string(c.section) + "\r\n" + c.line + "\r\n";
        const InstallScript s = Parse(text);
        if (c.safe) {
            EXPECT_EQ(s.unsafeLine, 0) << c.line;
        } else {
            EXPECT_EQ(s.unsafeLine, 3) << c.line;
            // The reported text is the line as written, not as cut to capacity.
            EXPECT_EQ(s.unsafeText, c.line);
        }
    }
}

// The reader through the DOS layer: the 10,240-byte cut (even inside a line), a missing file,
// and no memory for the work buffer.
class ScriptFile : public InstallerTest {};

TEST_F(ScriptFile, ReadsAtMostTenKilobytesEvenInsideALine) {
    // A long comment, then the AppName line across the 10,240th byte: five letters of the name
    // fall before the cut.
    std::string text = "[Application]\r\n; " + std::string(install::kScriptBytes - 34, 'p') + "\r\n";
    // "[Application]\r\n" is 15 bytes, "; " is 2, the p's are kScriptBytes-34 and the CRLF is 2,
    // giving kScriptBytes-15. "AppName = " adds 10 more, so exactly five letters, ABCDE, fit
    // before the cut.
    ASSERT_EQ(text.size(), install::kScriptBytes - 15);
    text += "AppName = ABCDEFGHIJKLMNOP\r\nSpaceNeeded = 9\r\n";
    put(host("a", "INSTALL.INF"), text);
    InstallScript s;
    // A cut file still counts as read.
    ASSERT_EQ(install::ReadInstallScript("A:\\INSTALL.INF", &s), install::ReadResult::Read);
    EXPECT_EQ(s.appName, "ABCDE");
    // The SpaceNeeded line lies wholly past the cut, so it keeps its 0.
    EXPECT_EQ(s.spaceNeeded, 0);
}

TEST_F(ScriptFile, MissingFileAndNoMemoryAreTheTwoFailures) {
    InstallScript s;
    // Before `put` there is no file, which is the open failure.
    EXPECT_EQ(install::ReadInstallScript("A:\\INSTALL.INF", &s), install::ReadResult::CannotOpen);
    put(host("a", "INSTALL.INF"), "[Application]\r\nAppName = X\r\n");
    orv::core::fail_allocation_number(1);
    // With the failed allocation this read reports NoMemory. The next one reads normally, so one
    // failure is used up by one call.
    EXPECT_EQ(install::ReadInstallScript("A:\\INSTALL.INF", &s), install::ReadResult::NoMemory);
    EXPECT_EQ(install::ReadInstallScript("A:\\INSTALL.INF", &s), install::ReadResult::Read);
    EXPECT_EQ(s.appName, "X");
}

} // namespace
} // namespace install_test
