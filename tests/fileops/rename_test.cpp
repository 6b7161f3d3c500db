// New names from DOS wildcard patterns, and renaming on the drive.
#include <optional>

#include "fileops/engine/name_pattern.h"
#include "fileops/fileops_fixture.h"

namespace fileops_test {
namespace {

struct PatternCase {
    const char* old_name;
    const char* typed;
    const char* new_name; // nullptr: refused (the dialog beeps)
};

class NamePattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NamePattern, GivesTheNewName) {
    const auto& c = GetParam();
    std::optional<std::string> got = ApplyNamePattern(c.typed, c.old_name);
    if (c.new_name)
        EXPECT_EQ(got, std::optional<std::string>(c.new_name));
    else
        EXPECT_EQ(got, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NamePattern,
    ::testing::Values(
        PatternCase{"REPORT.TXT", "NEW*.DOC", "NEWORT.DOC"}, PatternCase{"REPORT.TXT", "*.BAK", "REPORT.BAK"},
        PatternCase{"REPORT.TXT", "A*", "AEPORT"}, PatternCase{"REPORT.TXT", "NEW.*", "NEW.TXT"},
        PatternCase{"REPORT.TXT", "NEW.T*", "NEW.TXT"}, PatternCase{"REPORT.TXT", "LETTER", "LETTER"},
        PatternCase{"README", "X*.*", "XEADME."}, PatternCase{"AB.TXT", "ABCDEF*.*", "ABCDEF.TXT"},
        PatternCase{"REPORT.TXT", "*", "REPORT"}, PatternCase{"AB.TXT", "VERYLONGNAME.TXT", "VERYLONG.TXT"},
        PatternCase{"AB.TXT", "ABCDEFGHIJ", "ABCDEFGH.J"},
        // Stars past the old name's end, and a name without extension.
        PatternCase{"AB", "ABCD*", "ABCD"}, PatternCase{"REPORT.TXT", "R.TXTX*", "R.TXTX"},
        PatternCase{"REPORT", "*.*", "REPORT."},
        // Characters no name may have here.
        PatternCase{"REPORT.TXT", "A?B", nullptr}, PatternCase{"REPORT.TXT", "A B", nullptr},
        PatternCase{"REPORT.TXT", "C:X", nullptr}, PatternCase{"REPORT.TXT", "[X]", nullptr},
        PatternCase{"REPORT.TXT", "DIR\\X", nullptr}));

class RenameTest : public FileopsTest {};

TEST_F(RenameTest, RenamesFilesAndDirectoriesWithNamesOutsideAscii) {
    Write("docs/caf\xc3\xa9.txt", "coffee");
    fs::create_directories(root / "docs/old");
    // The list shows ANSI text: É is 0xC9 there.
    EXPECT_EQ(RenameInDirectory("C:\\DOCS", "CAF\xC9.TXT", "TH\xC9.TXT"), 0);
    EXPECT_EQ(ReadDos("C:\\DOCS\\TH\x90.TXT"), "coffee");
    EXPECT_TRUE(fs::exists(root / "docs/TH\xc3\x89.TXT"));
    EXPECT_EQ(RenameInDirectory("C:\\DOCS", "OLD", "NEW"), 0);
    EXPECT_TRUE(Exists("C:\\DOCS\\NEW"));
    // A name that is taken changes nothing.
    EXPECT_NE(RenameInDirectory("C:\\DOCS", "NEW", "TH\xC9.TXT"), 0);
    EXPECT_TRUE(Exists("C:\\DOCS\\NEW"));
}

} // namespace
} // namespace fileops_test
