// Find first / find next: attribute masks, order, the volume label, nested searches and errors.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <functional>

#include "dos_fixture.h"

namespace orv::dos::test {
namespace {

// Stores the text in the host file's "user.dos.attrib" extended attribute, which is how these
// tests give an entry DOS attribute bits; a failed setxattr fails with the path in the message.
void set_dos_bits(const fs::path& p, const char* text) {
    ASSERT_EQ(setxattr(p.c_str(), "user.dos.attrib", text, std::strlen(text), 0), 0) << p;
}

// Mounts a fixed drive E: with an eleven-character label and fills E:\MIX with one entry per
// attribute combination, so each test can read back which entries a search mask admits.
class DosFind : public DosTest {
  protected:
    void SetUp() override {
        DosTest::SetUp();
        e = mount_drive('E', DriveKind::Fixed, {}, "ORVANTEXSYS");
        // One entry of each kind in E:\MIX.
        fs::path mix = e / "MIX";
        write_host_file(mix / "PLAIN.TXT");
        write_host_file(mix / "RO.TXT");
        // Taking away every write permission is how the host marks RO.TXT read-only; searches then
        // report it as 0x21, read-only plus archive.
        fs::permissions(mix / "RO.TXT",
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        write_host_file(mix / "HID.TXT");
        // 0x22 is hidden plus archive; SYS.TXT gets system plus archive, HS.TXT hidden and system
        // without archive, and NOARCH.TXT no bits at all.
        set_dos_bits(mix / "HID.TXT", "0x22");
        write_host_file(mix / "SYS.TXT");
        set_dos_bits(mix / "SYS.TXT", "0x24");
        write_host_file(mix / "HS.TXT");
        set_dos_bits(mix / "HS.TXT", "0x06");
        write_host_file(mix / "NOARCH.TXT");
        set_dos_bits(mix / "NOARCH.TXT", "0x00");
        // A host name starting with a dot has no DOS name of its own, so searches list it as the
        // hidden alias CFG~1.
        write_host_file(mix / ".cfg");
        fs::create_directories(mix / "SUB");
        fs::create_directories(mix / "HSUB");
        // HSUB is a hidden directory, so only a mask with both 0x10 and 0x02 reaches it.
        set_dos_bits(mix / "HSUB", "0x02");
    }
    fs::path e;
};

// Each row pairs a mask with the exact entries, in name order, that E:\MIX\*.* returns. Hidden,
// system and directory bits in an entry each need the same bit in the mask, while read-only and
// archive never filter: for mask 0x02, HS.TXT (0x06) stays out because 0x04 is missing, and HSUB
// (0x12) because 0x10 is missing.
TEST_F(DosFind, MasksAdmitHiddenSystemAndDirectoriesOnlyWithTheirBits) {
    const std::vector<Found> plain = {{"NOARCH.TXT", 0x00}, {"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}};
    struct Row {
        WORD mask;
        std::vector<Found> expected;
    };
    const Row rows[] = {
        {0x00, plain},
        {0x01, plain}, // read-only and archive are not filters
        {0x20, plain},
        {0x02,
         {{"CFG~1", 0x22}, {"HID.TXT", 0x22}, {"NOARCH.TXT", 0x00}, {"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}}},
        {0x04, {{"NOARCH.TXT", 0x00}, {"PLAIN.TXT", 0x20}, {"RO.TXT", 0x21}, {"SYS.TXT", 0x24}}},
        // Hidden and system together is admitted only when the mask has both bits.
        {0x06,
         {{"CFG~1", 0x22},
          {"HID.TXT", 0x22},
          {"HS.TXT", 0x06},
          {"NOARCH.TXT", 0x00},
          {"PLAIN.TXT", 0x20},
          {"RO.TXT", 0x21},
          {"SYS.TXT", 0x24}}},
        {0x10,
         {{".", 0x10},
          {"..", 0x10},
          {"NOARCH.TXT", 0x00},
          {"PLAIN.TXT", 0x20},
          {"RO.TXT", 0x21},
          {"SUB", 0x10}}},
        // A directory with further bits is still a directory entry.
        {0x12,
         {{".", 0x10},
          {"..", 0x10},
          {"CFG~1", 0x22},
          {"HID.TXT", 0x22},
          {"HSUB", 0x12},
          {"NOARCH.TXT", 0x00},
          {"PLAIN.TXT", 0x20},
          {"RO.TXT", 0x21},
          {"SUB", 0x10}}},
        {0x37,
         {{".", 0x10},
          {"..", 0x10},
          {"CFG~1", 0x22},
          {"HID.TXT", 0x22},
          {"HS.TXT", 0x06},
          {"HSUB", 0x12},
          {"NOARCH.TXT", 0x00},
          {"PLAIN.TXT", 0x20},
          {"RO.TXT", 0x21},
          {"SUB", 0x10},
          {"SYS.TXT", 0x24}}},
        {0x08, {}}, // the label lives only in a root
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("mask " + std::to_string(r.mask));
        EXPECT_EQ(find_all("E:\\MIX\\*.*", r.mask), r.expected);
    }
}

// A names-only search lists the same entries; plain files come without their attributes,
// directories and links whole. Without hidden and system in the mask it is an ordinary search.
TEST_F(DosFind, NamesOnlySearchesTellFilesFromDirectoriesWithoutReadingFiles) {
    fs::create_symlink(e / "MIX" / "SUB", e / "MIX" / "LINKDIR");
    fs::create_symlink(e / "MIX" / "PLAIN.TXT", e / "MIX" / "LINK.TXT");
    // Mask 0x37 holds both hidden and system, which is what lets FIND_NAMES_ONLY take effect.
    const std::vector<Found> names_only = find_all("E:\\MIX\\*.*", 0x37 | FIND_NAMES_ONLY);
    // RO.TXT comes back as 0x00 instead of 0x21, while HSUB keeps 0x12 and LINK.TXT shows the 0x20
    // of the file it points to.
    EXPECT_EQ(names_only, (std::vector<Found>{{".", 0x10},
                                              {"..", 0x10},
                                              {"CFG~1", 0x00},
                                              {"HID.TXT", 0x00},
                                              {"HS.TXT", 0x00},
                                              {"HSUB", 0x12},
                                              {"LINK.TXT", 0x20},
                                              {"LINKDIR", 0x10},
                                              {"NOARCH.TXT", 0x00},
                                              {"PLAIN.TXT", 0x00},
                                              {"RO.TXT", 0x00},
                                              {"SUB", 0x10},
                                              {"SYS.TXT", 0x00}}));
    EXPECT_EQ(names_of(names_only), names_of(find_all("E:\\MIX\\*.*", 0x37)));
    // 0x12 lacks the system bit, so the flag is ignored and the result, attributes included,
    // equals the plain 0x12 search.
    EXPECT_EQ(find_all("E:\\MIX\\*.*", 0x12 | FIND_NAMES_ONLY), find_all("E:\\MIX\\*.*", 0x12));

    DOSFINDDATA f;
    // One file named with mask 0x06 also takes the names-only path, so size, date and time come
    // back as empty fields.
    ASSERT_EQ(DosFindFirst("E:\\MIX\\PLAIN.TXT", 0x06 | FIND_NAMES_ONLY, &f), 0);
    EXPECT_EQ(f.size64, 0u);
    // A DOS date keeps the day in bits 0-4, the month in bits 5-8 and the year since 1980 above,
    // so (1<<5)|1 = 33 is the earliest date it can hold.
    EXPECT_EQ(f.wr_date, (1 << 5) | 1); // 1-1-1980
    EXPECT_EQ(f.wr_time, 0);
    // The same directory searched whole right after still gets its full entries.
    ASSERT_EQ(DosFindFirst("E:\\MIX\\PLAIN.TXT", 0x06, &f), 0);
    // Archive and a real date show that the names-only answer did not carry over to this search.
    EXPECT_EQ(f.attrib, 0x20);
    EXPECT_NE(f.wr_date, 0);
}

TEST_F(DosFind, PatternsSelectAndDotEntriesFollowThem) {
    // "." and ".." have no .TXT extension, so *.TXT drops them even with 0x10, and SUB too.
    EXPECT_EQ(names_of(find_all("E:\\MIX\\*.TXT", 0x10)),
              (std::vector<std::string>{"NOARCH.TXT", "PLAIN.TXT", "RO.TXT"}));
    // "*" matches only names without an extension: ".", ".." and SUB, but no .TXT file.
    EXPECT_EQ(names_of(find_all("E:\\MIX\\*", 0x10)), (std::vector<std::string>{".", "..", "SUB"}));
    // The lower-case pattern is upper-cased before matching; mask 0 admits no directory.
    EXPECT_EQ(names_of(find_all("E:\\MIX\\p*.*", 0)), (std::vector<std::string>{"PLAIN.TXT"}));
    // A name without wildcards finds that one entry, a directory too.
    EXPECT_EQ(find_all("E:\\MIX\\sub", 0x10), (std::vector<Found>{{"SUB", 0x10}}));
    EXPECT_EQ(find_all("E:\\MIX\\sub", 0x00), std::vector<Found>{});
}

TEST_F(DosFind, RootsHaveNoDotEntriesAndShowTheLabelFirst) {
    write_host_file(e / "A.TXT");
    // A root lists no "." or "..", even with the directory bit, and the label needs 0x08 to
    // appear.
    EXPECT_EQ(find_all("E:\\*.*", 0x10), (std::vector<Found>{{"A.TXT", 0x20}, {"MIX", 0x10}}));
    // Exactly the label bit: the label alone, a dot after its eighth character.
    EXPECT_EQ(find_all("E:\\*.*", 0x08), (std::vector<Found>{{"ORVANTEX.SYS", 0x08}}));
    EXPECT_EQ(find_all("E:\\*.*", 0x18),
              (std::vector<Found>{{"ORVANTEX.SYS", 0x08}, {"A.TXT", 0x20}, {"MIX", 0x10}}));
    // A short label has no dot; a drive without one has no label entry.
    mount_drive('F', DriveKind::Fixed, {}, "short");
    EXPECT_EQ(find_all("F:\\*.*", 0x08), (std::vector<Found>{{"SHORT", 0x08}}));
    mount_drive('G', DriveKind::Fixed);
    DOSFINDDATA f;
    // A label-only search on an unlabelled drive fails outright rather than returning an empty
    // entry.
    EXPECT_EQ(DosFindFirst("G:\\*.*", 0x08, &f), ERROR_NO_MORE_FILES);
}

TEST_F(DosFind, NestedSearchesAreIndependent) {
    // E:\TREE\Dn\Fm for n < 4, m < 3, walked recursively with a search open on every level.
    for (int d = 0; d < 4; ++d)
        for (int f = 0; f < 3; ++f)
            write_host_file(e / "TREE" / std::string("D").append(std::to_string(d)) /
                            std::string("F").append(std::to_string(f)));
    std::vector<std::string> walked;
    // Each level keeps its own DOSFINDDATA on the stack, and its DosFindNext loop must go on where
    // it stopped after the inner call has run a whole search of its own.
    std::function<void(const std::string&)> walk = [&](const std::string& dir) {
        DOSFINDDATA f;
        for (WORD err = DosFindFirst((dir + "\\*.*").c_str(), 0x10, &f); err == 0; err = DosFindNext(&f)) {
            std::string name = f.name;
            if (name == "." || name == "..") continue;
            walked.push_back(dir + "\\" + name);
            if (f.attrib & 0x10) walk(dir + "\\" + name);
        }
    };
    walk("E:\\TREE");
    std::vector<std::string> expected;
    for (int d = 0; d < 4; ++d) {
        std::string dir = "E:\\TREE\\D" + std::to_string(d);
        expected.push_back(dir);
        for (int f = 0; f < 3; ++f)
            expected.push_back(dir + "\\F" + std::to_string(f));
    }
    EXPECT_EQ(walked, expected);

    // Two searches of one directory with different patterns, interleaved.
    DOSFINDDATA a, b;
    ASSERT_EQ(DosFindFirst("E:\\MIX\\*.TXT", 0, &a), 0);
    // a sees only the three plain .TXT files (mask 0), while b also sees ".", ".." and SUB, so the
    // two searches of E:\MIX differ in length.
    ASSERT_EQ(DosFindFirst("E:\\MIX\\*.*", 0x10, &b), 0);
    std::vector<std::string> seen_a{a.name}, seen_b{b.name};
    // Each advance of a is followed by one of b; once a runs out, the loop below drains what b has
    // left.
    while (DosFindNext(&a) == 0) {
        seen_a.push_back(a.name);
        if (DosFindNext(&b) == 0) seen_b.push_back(b.name);
    }
    while (DosFindNext(&b) == 0)
        seen_b.push_back(b.name);
    EXPECT_EQ(seen_a, names_of(find_all("E:\\MIX\\*.TXT", 0)));
    EXPECT_EQ(seen_b, names_of(find_all("E:\\MIX\\*.*", 0x10)));
}

TEST_F(DosFind, MoreOpenSearchesThanTheCacheKeepsStillGoOn) {
    // 80 directories of three files, one search open in each, advanced in turns.
    constexpr int kDirs = 80;
    for (int d = 0; d < kDirs; ++d)
        for (const char* n : {"A", "B", "C"})
            write_host_file(e / "MANY" / std::string("D").append(std::to_string(d)) / n);
    std::vector<DOSFINDDATA> searches(kDirs);
    std::vector<std::string> seen(kDirs);
    for (int d = 0; d < kDirs; ++d) {
        ASSERT_EQ(DosFindFirst(("E:\\MANY\\D" + std::to_string(d) + "\\*.*").c_str(), 0, &searches[d]), 0);
        seen[d] = searches[d].name;
    }
    // Rounds one and two add B and C and round three meets the end, so each string ends as "ABC"
    // only if no search lost its place or returned another directory's entry.
    for (int round = 0; round < 3; ++round) {
        for (int d = 0; d < kDirs; ++d) {
            if (DosFindNext(&searches[d]) == 0) seen[d] += searches[d].name;
        }
    }
    for (int d = 0; d < kDirs; ++d)
        EXPECT_EQ(seen[d], "ABC") << d;
}

TEST_F(DosFind, DeletingWhileSearchingSkipsNothing) {
    for (const char* n : {"A1", "A2", "A3", "A4", "A5"})
        write_host_file(e / "DEL" / n);
    std::vector<std::string> seen;
    DOSFINDDATA f;
    // The entry just returned is deleted before DosFindNext, so the search must keep its place
    // when that entry disappears; A2 to A5 must still follow A1.
    for (WORD err = DosFindFirst("E:\\DEL\\*.*", 0, &f); err == 0; err = DosFindNext(&f)) {
        seen.push_back(f.name);
        EXPECT_EQ(DosDelete((std::string("E:\\DEL\\") + f.name).c_str()), 0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5"}));
    EXPECT_TRUE(fs::is_empty(e / "DEL"));
}

TEST_F(DosFind, ErrorsEndOrRefuseTheSearch) {
    DOSFINDDATA f;
    // A missing directory gives ERROR_PATH_NOT_FOUND, and so does a path that runs through a plain
    // file.
    EXPECT_EQ(DosFindFirst("E:\\NOWHERE\\*.*", 0x37, &f), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosFindFirst("E:\\MIX\\PLAIN.TXT\\*.*", 0x37, &f), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosFindFirst("Q:\\*.*", 0x37, &f), ERROR_INVALID_DRIVE);
    // An existing directory with no match ends at once with ERROR_NO_MORE_FILES, and the same code
    // is left as the extended error.
    EXPECT_EQ(DosFindFirst("E:\\MIX\\*.XYZ", 0x37, &f), ERROR_NO_MORE_FILES);
    EXPECT_EQ(DosGetExtendedError(), ERROR_NO_MORE_FILES);
    ASSERT_EQ(DosFindFirst("E:\\MIX\\PLAIN.TXT", 0, &f), 0);
    EXPECT_EQ(DosFindNext(&f), ERROR_NO_MORE_FILES);
    EXPECT_EQ(DosFindNext(&f), ERROR_NO_MORE_FILES);
    // A not-ready drive fails quietly with its error.
    set_not_ready('E', true);
    EXPECT_EQ(DosFindFirst("E:\\*.*", 0x37, &f), ERROR_NOT_READY);
    set_not_ready('E', false);
    // So does a drive whose folder went away.
    mount('H', tmp.path() / "missing", DriveKind::Floppy35);
    EXPECT_EQ(DosFindFirst("H:\\*.*", 0x37, &f), ERROR_NOT_READY);
}

TEST_F(DosFind, EntriesCarryDateTimeAndSizeAlsoPastFourGiB) {
    write_host_file(e / "BIG" / "SMALL.DAT", "12345");
    { std::ofstream(e / "BIG" / "HUGE.DAT"); }
    // 5 GiB + 7 is 5368709127 bytes, more than a 32-bit size can hold.
    fs::resize_file(e / "BIG" / "HUGE.DAT", (5ull << 30) + 7); // sparse: no disk space used
    // 1999-12-31 23:59:59 local: the second is cut to the even one below.
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so 99 and 11 mean 1999 and December; tm_isdst =
    // -1 lets mktime choose the daylight-saving state.
    tm.tm_year = 99, tm.tm_mon = 11, tm.tm_mday = 31, tm.tm_hour = 23, tm.tm_min = 59, tm.tm_sec = 59,
    tm.tm_isdst = -1;
    timespec times[2] = {{mktime(&tm), 0}, {mktime(&tm), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (e / "BIG" / "SMALL.DAT").c_str(), times, 0), 0);

    DOSFINDDATA f;
    ASSERT_EQ(DosFindFirst("E:\\BIG\\*.DAT", 0, &f), 0);
    EXPECT_STREQ(f.name, "HUGE.DAT");
    // The 32-bit size field is pinned at 0xFFFFFFFF when the size does not fit, and size64 carries
    // the full value.
    EXPECT_EQ(f.size, 0xFFFFFFFFu);
    EXPECT_EQ(f.size64, (5ull << 30) + 7);
    ASSERT_EQ(DosFindNext(&f), 0);
    EXPECT_STREQ(f.name, "SMALL.DAT");
    EXPECT_EQ(f.size, 5u);
    // (19<<9)|(12<<5)|31 = 9728+384+31 = 10143: year 1980+19, month 12, day 31.
    EXPECT_EQ(f.wr_date, ((1999 - 1980) << 9) | (12 << 5) | 31);
    // DOS time keeps seconds in two-second units, so 59 s becomes 29 (58 s): (23<<11)|(59<<5)|29 =
    // 47104+1888+29 = 49021.
    EXPECT_EQ(f.wr_time, (23 << 11) | (59 << 5) | 29);
}

TEST_F(DosFind, LinksLeadingOutsideTheDriveAreLeftOut) {
    fs::path outside = tmp.path() / "outside";
    write_host_file(outside / "SECRET.TXT");
    fs::create_directories(e / "LINKS");
    write_host_file(e / "LINKS" / "TARGET.TXT");
    fs::create_symlink(outside, e / "LINKS" / "OUTDIR");
    fs::create_symlink(outside / "SECRET.TXT", e / "LINKS" / "OUT.TXT");
    fs::create_symlink(e / "LINKS" / "TARGET.TXT", e / "LINKS" / "IN.TXT");
    fs::create_symlink(e / "MIX", e / "LINKS" / "INDIR");
    // OUTDIR and OUT.TXT point outside the folder behind E: and are dropped, while the inside
    // links IN.TXT and INDIR are listed.
    EXPECT_EQ(names_of(find_all("E:\\LINKS\\*.*", 0x10)),
              (std::vector<std::string>{".", "..", "IN.TXT", "INDIR", "TARGET.TXT"}));
    DOSFINDDATA f;
    // An outside link is refused as a path component too, as if it did not exist.
    EXPECT_EQ(DosFindFirst("E:\\LINKS\\OUTDIR\\*.*", 0x10, &f), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosFindFirst("E:\\LINKS\\INDIR\\PLAIN.TXT", 0, &f), 0);

    // A drive that allows outside links follows them.
    MountOptions open_links;
    open_links.allow_outside_links = true;
    mount('E', e, DriveKind::Fixed, {}, open_links);
    EXPECT_EQ(names_of(find_all("E:\\LINKS\\OUTDIR\\*.*", 0)), (std::vector<std::string>{"SECRET.TXT"}));
}

} // namespace
} // namespace orv::dos::test
