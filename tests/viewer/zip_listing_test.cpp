// The ZIP listing of real archives made by Info-ZIP zip, and of archives damaged or moved in the
// ways that the listing must notice: what it lists, what it says, and that it never reads outside
// the file or writes past the view's buffer.
#include <gtest/gtest.h>

#include "viewer/zip/zip_entry.h"
#include "zip_fixture.h"

namespace viewer_test {
namespace {

using ZipListing = ZipArchives;

TEST_F(ZipListing, OneMemberGivesHeadingOneLineAndSingularSummary) {
    put("Z/ONE.TXT", "hello");
    zip("Z", "-0 ONE.ZIP ONE.TXT");
    const auto size = fs::file_size(drive / "Z/ONE.ZIP");
    const auto r = list("Z/ONE.ZIP");
    ASSERT_TRUE(r.success);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.positionAfter, 0) << "the file is put back at its start";
    const auto l = lines(r.text);
    ASSERT_EQ(l.size(), 9u) << r.text;
    EXPECT_EQ(l[0], "") << "the listing opens with a line feed";
    EXPECT_EQ(l[1], "ARCHIVE FILE: ONE.ZIP,   " + std::to_string(size) + " Bytes 1 File: ");
    EXPECT_EQ(l[2], std::string(111, '='));
    EXPECT_EQ(l[3].substr(0, 14), "  File      |U");
    EXPECT_EQ(l[5], std::string(111, '-'));
    // The member: name right-aligned, stored (ratio 0%), not encrypted, Unix mode and zip's version.
    EXPECT_EQ(l[6].substr(0, 39), "     ONE.TXT           5  no   0% str  ") << l[6];
    EXPECT_EQ(l[6].substr(l[6].size() - 32), "-rw-r--r--  3.0  unx           5") << l[6];
    EXPECT_EQ(l[7], std::string(103, '-'));
    EXPECT_EQ(l[8], "1 file    5 bytes uncompressed   5 bytes compressed:  0%");
}

TEST_F(ZipListing, NameColumnShowsTheNameAfterItsDirectoryAndCutsLongNames) {
    put("Z/DOCS/README.TXT", "read me");
    put("Z/LONGFILENAME1.TXT", "long");
    zip("Z", "-0 NAMES.ZIP DOCS/README.TXT LONGFILENAME1.TXT");
    const auto r = list("Z/NAMES.ZIP");
    ASSERT_TRUE(r.success) << r.text;
    const auto l = lines(r.text);
    ASSERT_GE(l.size(), 10u);
    // A member in a directory: "/README.TXT" in the column, its full name at the line's end.
    EXPECT_EQ(l[6].substr(0, 12), " /README.TXT");
    EXPECT_EQ(l[6].substr(l[6].size() - 16), " DOCS/README.TXT") << l[6];
    // Thirteen characters or more: the first twelve.
    EXPECT_EQ(l[7].substr(0, 13), "LONGFILENAME ");
    EXPECT_EQ(l[8], std::string(103, '-'));
    EXPECT_EQ(l[9].substr(0, 8), "2 files ");
}

TEST_F(ZipListing, EncryptedMemberShowsItsSizeWithoutTheEncryptionHeader) {
    put("Z/SECRET.TXT", std::string(200, 'x'));
    zip("Z", "-0 -P secret LOCKED.ZIP SECRET.TXT");
    const auto r = list("Z/LOCKED.ZIP");
    ASSERT_TRUE(r.success) << r.text;
    const auto l = lines(r.text);
    ASSERT_GE(l.size(), 7u);
    // Stored with 12 bytes of encryption header: shown as 200 again, ratio 0%.
    EXPECT_EQ(l[6].substr(0, 39), "  SECRET.TXT         200   Y   0% str  ") << l[6];
    EXPECT_EQ(l[6].substr(l[6].size() - 11), "        200");
    EXPECT_NE(r.text.find("1 file  200 bytes uncompressed 200 bytes compressed:  0%"), std::string::npos)
        << r.text;
}

TEST_F(ZipListing, ArchiveCommentComesFirstInFull) {
    std::string comment;
    for (int i = 0; i < 300; ++i)
        comment += static_cast<char>('a' + i % 26);
    put("Z/A.TXT", "a");
    zip("Z", "-0 NOTE.ZIP A.TXT");
    Bytes archive = bytes("Z/NOTE.ZIP");
    put16(archive, endRecord(archive) + 20, 300);
    write("Z/NOTE.ZIP", archive + comment);
    const auto r = list("Z/NOTE.ZIP");
    ASSERT_TRUE(r.success);
    // Read in parts of 255 and 45 bytes, joined without a seam.
    EXPECT_EQ(r.text.substr(0, 301), comment + "\n");
    EXPECT_NE(r.text.find("ARCHIVE FILE: NOTE.ZIP"), std::string::npos);
}

TEST_F(ZipListing, MoreMembersThanListedAreCutAtTheLimit) {
    struct Case {
        const char* folder; // where the members lie inside the archive
        bool cut;           // their lines need more than the view's buffer
    } cases[] = {{"", false}, {"SUB/", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string names;
        for (int i = 0; i < 400; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%03d.TXT", i);
            put(std::string("Z/MANY/") + c.folder + name, "x");
            names += std::string(" ") + c.folder + name;
        }
        zip("Z/MANY", "-0 ../MANY.ZIP" + names);
        const auto r = list("Z/MANY.ZIP");
        ASSERT_TRUE(r.success);
        EXPECT_EQ(r.messages, (std::vector<std::string>{kTooMany}));
        EXPECT_NE(r.text.find("Bytes 400 Files: "), std::string::npos);
        // 325 members are counted; a listing longer than the view holds is cut with a line
        // saying so and still ends with the summary.
        EXPECT_NE(r.text.find("325 files  325 bytes uncompressed 325 bytes compressed:  0%\n"),
                  std::string::npos)
            << r.text.substr(r.text.size() - 300);
        EXPECT_LE(r.text.size(), 32766u);
        EXPECT_EQ(r.text.find("F325.TXT"), std::string::npos);
        const std::size_t shown = count(r.text, "  no ");
        EXPECT_EQ(count(r.text, "Listing cut short here"), c.cut ? 1u : 0u);
        if (c.cut) {
            EXPECT_LT(shown, 325u);
            EXPECT_GT(shown, 250u);
        } else {
            EXPECT_EQ(shown, 325u);
        }
        fs::remove_all(drive / "Z");
    }
}

TEST_F(ZipListing, SmallBufferCutsTheListingButKeepsTheSummary) {
    put("Z/A.TXT", "a");
    put("Z/B.TXT", "b");
    zip("Z", "-0 TWO.ZIP A.TXT B.TXT");
    const auto r = list("Z/TWO.ZIP", 900);
    ASSERT_TRUE(r.success);
    EXPECT_LT(r.text.size(), 900u);
    EXPECT_NE(r.text.find("Listing cut short here"), std::string::npos);
    EXPECT_NE(r.text.find("2 files "), std::string::npos);
}

TEST_F(ZipListing, ArchiveAfterOtherDataIsListedAfterAWarning) {
    put("Z/A.TXT", "a");
    zip("Z", "-0 PLAIN.ZIP A.TXT");
    const Bytes archive = bytes("Z/PLAIN.ZIP");
    // Data in front moves the central directory from where the end record says it starts. Both
    // a small shift and one that puts the end signature across a block boundary are found.
    for (std::size_t shift : {std::size_t{100}, 2046 - endRecord(archive) % 2048 + 4096}) {
        SCOPED_TRACE(shift);
        write("Z/MOVED.ZIP", Bytes(shift, '\x90') + archive);
        if (shift != 100) {
            ASSERT_EQ(endRecord(bytes("Z/MOVED.ZIP")) % 2048, 2046u);
        }
        const auto r = list("Z/MOVED.ZIP");
        ASSERT_TRUE(r.success) << r.text;
        EXPECT_EQ(r.messages, (std::vector<std::string>{kPossiblyCorrupt}));
        EXPECT_NE(r.text.find("       A.TXT"), std::string::npos);
    }
}

TEST_F(ZipListing, FilesThatAreNoArchiveFailWithTheirMessage) {
    struct Case {
        const char* what;
        Bytes content;
    } cases[] = {
        {"15 bytes of text", "fifteen bytes!!"},
        {"empty", ""},
        {"the end signature alone", Bytes("PK\x05\x06", 4)},
        {"a page of zeros", Bytes(3000, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("Z/X.ZIP", c.content);
        const auto r = list("Z/X.ZIP");
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.messages, (std::vector<std::string>{kNoEndRecord}));
        EXPECT_EQ(r.positionAfter, 0);
    }
}

// A signature far from the end cannot be an end record (its comment would be longer than any
// comment can be): the search reads only the end of a large file.
TEST_F(ZipListing, EndRecordIsLookedForOnlyWhereItCanBe) {
    put("Z/A.TXT", "a");
    zip("Z", "-0 SMALL.ZIP A.TXT");
    const Bytes archive = bytes("Z/SMALL.ZIP");
    write("Z/FAR.ZIP", archive + Bytes(70000, ' '));
    const auto far = list("Z/FAR.ZIP");
    EXPECT_FALSE(far.success);
    EXPECT_EQ(far.messages, (std::vector<std::string>{kNoEndRecord}));
    // Within reach (a long comment's worth of bytes after it) it is found.
    Bytes nearby = archive + Bytes(60000, ' ');
    put16(nearby, endRecord(archive) + 20, 60000);
    write("Z/NEAR.ZIP", nearby);
    const auto near = list("Z/NEAR.ZIP");
    EXPECT_TRUE(near.success);
}

// Damaged archives: every field read from the file is checked before it is used; only a wrong
// directory offset is mended, by the record's own place.
TEST_F(ZipListing, DamagedArchivesFailWithoutReadingOutsideTheFile) {
    put("Z/A.TXT", "alpha");
    put("Z/B.TXT", "beta");
    zip("Z", "-0 GOOD.ZIP A.TXT B.TXT");
    const Bytes good = bytes("Z/GOOD.ZIP");
    const std::size_t end = endRecord(good);
    const std::size_t central = centralDirectory(good);
    struct Case {
        const char* what;
        Bytes (*damage)(Bytes, std::size_t end, std::size_t central);
        std::vector<std::string> messages;
        bool listed = false;
    } cases[] = {
        // A record must fit before the file's end to be found at all.
        {"end record cut short",
         [](Bytes b, std::size_t e, std::size_t) { return b.substr(0, e + 10); },
         {kNoEndRecord}},
        {"spans disks",
         [](Bytes b, std::size_t e, std::size_t) {
             put16(b, e + 4, 1);
             return b;
         },
         {"Zipfile is part of a multi-disk archive, and this is not the disk on which the central "
          "zipfile directory begins."}},
        {"no central directory",
         [](Bytes b, std::size_t e, std::size_t) {
             put32(b, e + 12, 0);
             put32(b, e + 16, 0);
             return b;
         },
         {kPossiblyCorrupt, "Empty ZIP File"}},
        {"central directory before the file's start",
         [](Bytes b, std::size_t e, std::size_t) {
             put32(b, e + 12, 0x7FFFFFF0u);
             return b;
         },
         {kPossiblyCorrupt}},
        // The directory is looked for its size before the record, wherever the offset points.
        {"central directory offset past the file's end",
         [](Bytes b, std::size_t e, std::size_t) {
             put32(b, e + 16, 0xFFFFFF00u);
             return b;
         },
         {kPossiblyCorrupt},
         true},
        {"central directory size zero",
         [](Bytes b, std::size_t e, std::size_t) {
             put32(b, e + 12, 0);
             return b;
         },
         {kPossiblyCorrupt, kNoEndRecord}},
        {"central header signature broken",
         [](Bytes b, std::size_t, std::size_t c) {
             b[c + 2] = 'X';
             return b;
         },
         {kNoEndRecord}},
        {"name longer than 128",
         [](Bytes b, std::size_t, std::size_t c) {
             put16(b, c + 28, 200);
             return b;
         },
         {}},
        {"extra field past the end",
         [](Bytes b, std::size_t, std::size_t c) {
             put16(b, c + 30, 0xFFFF);
             return b;
         },
         {}},
        {"more entries than the directory holds",
         [](Bytes b, std::size_t e, std::size_t) {
             put16(b, e + 10, 300);
             return b;
         },
         {kNoEndRecord}},
        {"fewer entries than the directory holds",
         [](Bytes b, std::size_t e, std::size_t) {
             put16(b, e + 10, 1);
             return b;
         },
         {kNoEndRecord}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("Z/BAD.ZIP", c.damage(good, end, central));
        const auto r = list("Z/BAD.ZIP");
        EXPECT_EQ(r.success, c.listed) << r.text;
        EXPECT_EQ(r.messages, c.messages);
        EXPECT_EQ(r.positionAfter, 0);
    }
}

} // namespace
} // namespace viewer_test

namespace viewer_test {
namespace {

// A disk that stops delivering bytes part of the way: the listing fails, whichever read it hits,
// and leaves the file at its start.
TEST_F(ZipListing, ReadsThatStopShortEndTheListing) {
    put("Z/A.TXT", "alpha");
    put("Z/B.TXT", "beta");
    zip("Z", "-0 GOOD.ZIP A.TXT B.TXT");
    const std::size_t size = bytes("Z/GOOD.ZIP").size();
    for (std::uint64_t after : {std::uint64_t{0}, std::uint64_t{30}, std::uint64_t{size - 40}}) {
        SCOPED_TRACE(after);
        orv::dos::clear_faults();
        orv::dos::inject_fault({orv::dos::FaultKind::ShortRead, "C:\\Z\\GOOD.ZIP", after});
        const auto r = list("Z/GOOD.ZIP");
        EXPECT_FALSE(r.success) << r.text;
        EXPECT_EQ(r.positionAfter, 0);
    }
    orv::dos::clear_faults();
    EXPECT_TRUE(list("Z/GOOD.ZIP").success);
}

} // namespace
} // namespace viewer_test
