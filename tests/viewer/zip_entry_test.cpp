// The texts of one member's line: ratio, name column, sizes and the attribute column of each
// kind of host.
#include <gtest/gtest.h>

#include "viewer/zip/zip_entry.h"

namespace {

using namespace orvantex::zip;

// A zero uncompressed size yields 0 whatever the compressed size. Nothing compressed yields 100,
// and a compressed size above the uncompressed one goes negative. The 2 000 000 and 3 000 000
// cases give the same 50 as 200/100, so large figures do not overflow.
TEST(ZipEntryTexts, RatioFollowsTheListingsOwnArithmetic) {
    struct Case {
        std::uint32_t u, c;
        int ratio;
    } cases[] = {
        {0, 0, 0},
        {0, 50, 0},
        {3, 2, 33},
        {100, 103, -2},
        {200, 100, 50},
        {1000, 0, 100},
        {2'000'000, 1'000'000, 50},
        {3'000'000, 1'500'000, 50},
        {4'000'000'000u, 0, 100},
        // Corrupt sizes give some figure, never a crash or a division by zero.
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ratio(c.u, c.c), c.ratio) << c.u << " / " << c.c;
    // A compressed size far above the uncompressed one wraps as 32-bit figures did; no overflow.
    (void)Ratio(1, 0xFFFFFFFFu);
    (void)Ratio(2'000'001, 0xFFFFFFFFu);
}

TEST(ZipEntryTexts, NameColumn) {
    // The field is 12 characters wide and right-aligned. A path keeps only its last slash and what
    // follows, and a longer name keeps its first 12 characters: "A/B/VERYLONGNAME.TXT" becomes
    // "/VERYLONGNAM".
    EXPECT_EQ(NameField("A.TXT"), "       A.TXT");
    EXPECT_EQ(NameField("DOCS/README.TXT"), " /README.TXT");
    EXPECT_EQ(NameField("ABCDEFGH.TXT"), "ABCDEFGH.TXT");
    EXPECT_EQ(NameField("ABCDEFGHI.TXT"), "ABCDEFGHI.TX");
    EXPECT_EQ(NameField("A/B/VERYLONGNAME.TXT"), "/VERYLONGNAM");
    EXPECT_EQ(NameField(""), "            ");
}

TEST(ZipEntryTexts, SizeColumnKeepsLargeFiguresWhole) {
    // Figures are padded to 11 characters with thousands commas; a larger figure widens the field
    // rather than losing digits.
    EXPECT_EQ(SizeField(0), "          0");
    EXPECT_EQ(SizeField(1234567), "  1,234,567");
    EXPECT_EQ(SizeField(4294967295u), "4,294,967,295");
}

TEST(ZipEntryTexts, AttributeColumnByHost) {
    struct Case {
        std::uint8_t host, version;
        std::uint32_t attributes;
        const char* field;
    } cases[] = {
        {0, 20, 0x20, "arc,,rw,    2.0"},           {0, 20, 0x27, "arc,hid,rdo,sys"},
        {6, 11, 0x01, ",,rdo,      1.1"},           {3, 30, 0100644u << 16, "-rw-r--r--  3.0"},
        {3, 30, 0040755u << 16, "drwxr-xr-x  3.0"}, {3, 30, 0104755u << 16, "-rwsr-xr-x  3.0"},
        {3, 30, 0102644u << 16, "-rw-r-lr--  3.0"}, {3, 30, 0041777u << 16, "drwxrwxrwt  3.0"},
        {3, 30, 0120777u << 16, "lrwxrwxrwx  3.0"}, {7, 30, 0x0001u << 16, "?--------x  3.0"},
        {2, 20, 0x01C0u << 16, "RWED,,      2.0"},  {2, 20, 0x01FFu << 16, "RWED,RWED,RWED "},
    };
    // For host 3 the mode sits in the upper 16 bits: 0100644 reads -rw-r--r--, while setuid,
    // setgid without group execute, and sticky show as s, l and t. The 15-character field ends
    // with the version (30 prints 3.0) only when the attributes leave room for it.
    for (const Case& c : cases)
        EXPECT_EQ(AttributeField(c.host, c.version, c.attributes), c.field)
            << int(c.host) << " " << c.attributes;
}

TEST(ZipEntryTexts, UnknownHostsAndMethodsHaveTheirLastName) {
    EXPECT_STREQ(HostName(0), "DOS");
    EXPECT_STREQ(HostName(9), "cpm");
    EXPECT_STREQ(HostName(10), "???");
    EXPECT_STREQ(HostName(255), "???");
    EXPECT_STREQ(MethodName(8), "def");
    EXPECT_STREQ(MethodName(9), "unk");
    EXPECT_STREQ(MethodName(0xFFFF), "unk");
}

} // namespace
