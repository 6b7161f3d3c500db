// DOS names: the 8.3 rules, aliases for host names that are not DOS names, and lookups that
// resolve both.
#include "dos/names.h"

#include "dos_fixture.h"

namespace orv::dos::test {
namespace {

TEST(DosNames, NaturalNamesAndAliasStems) {
    struct Row {
        const char* host;
        const char* natural; // "" when the host name needs an alias
        const char* first_alias;
    };
    const Row rows[] = {
        {"readme.txt", "README.TXT", "README~1.TXT"},
        {"ReadMe", "README", "README~1"},
        {"A", "A", "A~1"},
        {"long file name.text", "", "LONGFI~1.TEX"},
        {"my file.txt", "", "MYFILE~1.TXT"},
        {"archive.tar.gz", "", "ARCHIV~1.GZ"},
        {".profile", "", "PROFIL~1"},
        {"a+b.txt", "", "A_B~1.TXT"},
        {"caf\xC3\xA9.txt", "CAF\x90.TXT", "CAF\x90~1.TXT"}, // e-acute is in code page 437
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "", "__~1.TXT"},    // Japanese: outside 437
        {"con", "", "CON~1"},                                // a device name cannot be a file
        {"nine_char.txt", "", "NINE_C~1.TXT"},
        {"name.html", "", "NAME~1.HTM"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.host);
        auto natural = natural_dos_name(r.host);
        EXPECT_EQ(natural.value_or(""), r.natural);
        EXPECT_EQ(make_alias(alias_stem(r.host), 1), r.first_alias);
    }
    // The name part shrinks to make room for longer numbers.
    EXPECT_EQ(make_alias(alias_stem("longfilename.txt"), 12), "LONGF~12.TXT");
}

TEST(DosNames, CallerNamesAreCutAsDosCutThem) {
    struct Row {
        const char* given;
        const char* normalized; // "" = rejected
    };
    const Row rows[] = {
        {"file.txt", "file.txt"}, {"LONGFILENAME.TEXT", "LONGFILE.TEX"},
        {"NAME.", "NAME"},        {"A.B.C", ""},
        {"SPACE X", ""},          {".HIDDEN", ""},
        {"PLUS+.TXT", ""},        {"{~}!.$$$", "{~}!.$$$"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.given);
        EXPECT_EQ(normalize_83(r.given).value_or(""), r.normalized);
    }
}

TEST(DosNames, PatternsMatchAsDosMatchedThem) {
    struct Row {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Row rows[] = {
        {"*.*", "README.TXT", true},
        {"*.*", "README", true},
        {"*.*", ".", true},
        {"*", "README", true},
        {"*", "README.TXT", false},
        {"*.TXT", "A.TXT", true},
        {"*.TXT", "A.TX", false},
        {"A?C.*", "ABC.D", true},
        {"A?C.*", "AC.D", false},
        {"R*ME.TXT", "RXYZ.TXT", true},   // the text after '*' is ignored
        {"read*.t*", "README.TXT", true}, // patterns are upper-cased
        {"??", "A", true},
        {"*.", "README", true},
        {"*.", "README.TXT", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.pattern) + " ~ " + r.name);
        EXPECT_EQ(fcb_match(to_fcb(r.pattern), to_fcb(r.name)), r.match);
    }
}

class DosAliases : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        dir = root / "NAMES";
        fs::create_directories(dir);
    }
    std::vector<std::string> listing() { return names_of(find_all("C:\\NAMES\\*.*", 0x37)); }
    std::string content_of(const std::string& dos_path) {
        HFILE h = _lopen(dos_path.c_str(), OF_READ);
        if (h == HFILE_ERROR) return "<error " + std::to_string(DosGetExtendedError()) + ">";
        char buf[64] = {};
        UINT n = _lread(h, buf, sizeof buf);
        _lclose(h);
        return std::string(buf, n == HFILE_ERROR ? 0 : n);
    }
    fs::path dir;
};

TEST_F(DosAliases, CollisionsGetIncreasingNumbersAndEveryAliasOpensItsFile) {
    for (const char* n : {"report for january.txt", "report for february.txt", "report for march.txt"})
        write_host_file(dir / n, n);
    // Byte order of the host names decides who gets which number.
    EXPECT_EQ(listing(),
              (std::vector<std::string>{".", "..", "REPORT~1.TXT", "REPORT~2.TXT", "REPORT~3.TXT"}));
    EXPECT_EQ(content_of("C:\\NAMES\\REPORT~1.TXT"), "report for february.txt");
    EXPECT_EQ(content_of("c:\\names\\report~2.txt"), "report for january.txt");
    EXPECT_EQ(content_of("C:\\NAMES\\REPORT~3.TXT"), "report for march.txt");
}

TEST_F(DosAliases, CaseTwinsShareNoName) {
    write_host_file(dir / "notes.txt", "lower");
    write_host_file(dir / "Notes.txt", "mixed");
    write_host_file(dir / "NOTES.TXT", "upper");
    // The host name written exactly as the DOS name owns it; the twins get aliases.
    EXPECT_EQ(listing(), (std::vector<std::string>{".", "..", "NOTES.TXT", "NOTES~1.TXT", "NOTES~2.TXT"}));
    EXPECT_EQ(content_of("C:\\NAMES\\notes.txt"), "upper");
    EXPECT_EQ(content_of("C:\\NAMES\\NOTES~1.TXT"), "mixed");
    EXPECT_EQ(content_of("C:\\NAMES\\NOTES~2.TXT"), "lower");
}

TEST_F(DosAliases, ValidNamesMatchInAnyCase) {
    write_host_file(dir / "Data.Bin", "bin");
    EXPECT_EQ(listing(), (std::vector<std::string>{".", "..", "DATA.BIN"}));
    EXPECT_EQ(content_of("C:\\NAMES\\data.bin"), "bin");
    EXPECT_EQ(content_of("C:\\NAMES\\DATA.BIN"), "bin");
    EXPECT_EQ(content_of("C:\\names\\DaTa.BiN"), "bin");
}

TEST_F(DosAliases, SpacesAndNonLatinNamesResolveThroughDirectories) {
    write_host_file(dir / "my documents" / "\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8C\xD0\xBC\xD0\xBE.txt", "letter");
    EXPECT_EQ(listing(), (std::vector<std::string>{".", "..", "MYDOCU~1"}));
    EXPECT_EQ(names_of(find_all("C:\\NAMES\\MYDOCU~1\\*.*", 0)), (std::vector<std::string>{"______~1.TXT"}));
    EXPECT_EQ(content_of("C:\\NAMES\\MYDOCU~1\\______~1.TXT"), "letter");
}

TEST_F(DosAliases, AliasesStayWithTheirFilesWhenTheDirectoryChanges) {
    write_host_file(dir / "first long name.txt", "1");
    write_host_file(dir / "second long name.txt", "2");
    EXPECT_EQ(listing(), (std::vector<std::string>{".", "..", "FIRSTL~1.TXT", "SECOND~1.TXT"}));
    // A new name that sorts before the first one arrives, another goes: the old alias holds.
    write_host_file(dir / "first long name too.txt", "3");
    fs::remove(dir / "second long name.txt");
    EXPECT_EQ(listing(), (std::vector<std::string>{".", "..", "FIRSTL~1.TXT", "FIRSTL~2.TXT"}));
    EXPECT_EQ(content_of("C:\\NAMES\\FIRSTL~1.TXT"), "1");
    EXPECT_EQ(content_of("C:\\NAMES\\FIRSTL~2.TXT"), "3");
    // A host file really named like an alias owns that name; the alias holder moves on.
    write_host_file(dir / "FIRSTL~1.TXT", "real");
    auto after = listing();
    EXPECT_EQ(after, (std::vector<std::string>{".", "..", "FIRSTL~1.TXT", "FIRSTL~2.TXT", "FIRSTL~3.TXT"}));
    EXPECT_EQ(content_of("C:\\NAMES\\FIRSTL~1.TXT"), "real");
    EXPECT_EQ(content_of("C:\\NAMES\\FIRSTL~2.TXT"), "3");
    EXPECT_EQ(content_of("C:\\NAMES\\FIRSTL~3.TXT"), "1");
    // The same content read again gives the same names.
    dos_state().names.invalidate(dir.string());
    EXPECT_EQ(listing(), after);
}

TEST_F(DosAliases, WindowsCallsTakeAnsiNamesAndDosCallsOem) {
    write_host_file(dir / "caf\xC3\xA9.txt", "coffee"); // e-acute on the host (UTF-8)
    // DOS names come back in code page 437 (E-acute is 0x90 there) ...
    EXPECT_EQ(listing(), (std::vector<std::string>{".", "..", "CAF\x90.TXT"}));
    WORD attr = 0;
    EXPECT_EQ(DosGetFileAttr("C:\\NAMES\\caf\x82.txt", &attr), 0); // lower-case e-acute in 437
    // ... while _lopen and OpenFile take code page 1252 (e-acute 0xE9, E-acute 0xC9).
    EXPECT_EQ(content_of("C:\\NAMES\\CAF\xC9.TXT"), "coffee");
    OFSTRUCT of;
    HFILE h = OpenFile("C:\\NAMES\\caf\xE9.txt", &of, OF_READ);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_STREQ(of.szPathName, "C:\\NAMES\\CAF\x90.TXT"); // the record keeps the OEM path
    _lclose(h);
    // A new file named in ANSI gets the same character on the host.
    h = _lcreat("C:\\NAMES\\\xC9T\xC9.TXT", 0);
    ASSERT_NE(h, HFILE_ERROR);
    _lclose(h);
    EXPECT_TRUE(fs::exists(dir / "\xC3\x89T\xC3\x89.TXT"));
}

TEST_F(DosAliases, ChangesThroughTheLayerKeepTheIndexAsAFreshReadWouldSeeIt) {
    write_host_file(dir / "long name one.txt", "1");
    write_host_file(dir / "long name two.txt", "2");
    write_host_file(dir / "readme.txt", "r");
    ASSERT_EQ(listing(), (std::vector<std::string>{".", "..", "LONGNA~1.TXT", "LONGNA~2.TXT", "README.TXT"}));
    // Each change updates the cached index in place.
    HFILE h = _lcreat("C:\\NAMES\\NEW.TXT", 0);
    _lclose(h);
    h = _lcreat("C:\\NAMES\\CON.TXT", 0); // a device name on the host: shown by an alias
    _lclose(h);
    ASSERT_EQ(DosMkDir("C:\\NAMES\\SUB"), 0);
    ASSERT_EQ(DosDelete("C:\\NAMES\\LONGNA~1.TXT"), 0);
    ASSERT_EQ(DosRename("C:\\NAMES\\README.TXT", "C:\\NAMES\\SUB\\README.TXT"), 0);
    ASSERT_EQ(DosRename("C:\\NAMES\\LONGNA~2.TXT", "C:\\NAMES\\TWO.TXT"), 0);
    h = _lcreat("C:\\NAMES\\LONGNA~1.TXT", 0); // the freed alias, now a real name
    _lclose(h);
    const std::vector<std::string> expected = {".",       "..",  "CON~1.TXT", "LONGNA~1.TXT",
                                               "NEW.TXT", "SUB", "TWO.TXT"};
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(names_of(find_all("C:\\NAMES\\SUB\\*.*", 0)), (std::vector<std::string>{"README.TXT"}));
    // Read again from the host, the directory shows the same.
    dos_state().names.invalidate(dir.string());
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(content_of("C:\\NAMES\\TWO.TXT"), "2");
}

TEST_F(DosAliases, NewFilesKeepTheCaseTheCallerGave) {
    HFILE h = _lcreat("C:\\NAMES\\MixCase.Txt", 0);
    ASSERT_NE(h, HFILE_ERROR);
    _lclose(h);
    EXPECT_TRUE(fs::exists(dir / "MixCase.Txt"));
    EXPECT_EQ(listing(), (std::vector<std::string>{".", "..", "MIXCASE.TXT"}));
    // Created again under another case, it is the same file.
    h = _lcreat("C:\\NAMES\\MIXCASE.TXT", 0);
    ASSERT_NE(h, HFILE_ERROR);
    _lclose(h);
    EXPECT_EQ(listing(), (std::vector<std::string>{".", "..", "MIXCASE.TXT"}));
}

} // namespace
} // namespace orv::dos::test
