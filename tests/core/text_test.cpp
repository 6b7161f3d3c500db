/*
 * Tests the ANSI text helpers of the kernel layer: pointer stepping, case mapping and character
 * classes for bytes above 0x7F, the lstr string calls, the two collation orders together with
 * orv::core::collation_weights, OEM and ANSI conversion, and wsprintf with wvsprintf. Most cases
 * run tables of rows and tag each failure with the row that caused it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/collation.h"
#include "win16/kernel.h"

TEST(AnsiText, StepsStopAtTheEnds) {
    const char text[] = "ab";
    EXPECT_EQ(AnsiNext(text), text + 1);
    EXPECT_EQ(AnsiNext(text + 2), text + 2) << "at the terminating zero: the same pointer";
    EXPECT_EQ(AnsiPrev(text, text + 2), text + 1);
    EXPECT_EQ(AnsiPrev(text, text), text) << "at the start: the start";
    EXPECT_FALSE(IsDBCSLeadByte(0x81));
}

TEST(AnsiText, CaseMappingFollowsTheAnsiCodePage) {
    char s[] = "Caf\xE9 \xC6gir \xFF \xDF \xD7\xF7 x9"; // "Café Ægir ÿ ß ×÷ x9"
    AnsiUpper(s);
    // Bytes with no other case, digits and blanks are left as they are; "\xFF" maps to "\x9F".
    EXPECT_STREQ(s, "CAF\xC9 \xC6GIR \x9F \xDF \xD7\xF7 X9");
    AnsiLower(s);
    // Lowering maps "\x9F" back to "\xFF" and "\xC6" to "\xE6", and leaves the bytes without case
    // unchanged.
    EXPECT_STREQ(s, "caf\xE9 \xE6gir \xFF \xDF \xD7\xF7 x9");

    // Single-character forms: typed, and the target's character-in-a-pointer spelling.
    EXPECT_EQ(AnsiUpper('\xE0'), '\xC0');
    EXPECT_EQ(AnsiLower('Q'), 'q');
    // A pointer whose value is the character 'b' comes back as a pointer whose value is 'B'; no
    // memory is read through it.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(std::uintptr_t{'b'}))), 'B');

    // The Buff forms map exactly the length, past zeros, and nothing beyond.
    char buf[] = {'a', '\0', 'b', 'c'};
    // A length of 3 covers 'a', the zero and 'b', so 'b' is raised although it lies past a zero,
    // and 'c' at index 3 stays lowercase.
    EXPECT_EQ(AnsiUpperBuff(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 4), std::string("A\0Bc", 4));
    EXPECT_EQ(AnsiLowerBuff(buf, 1), 1u);
    EXPECT_EQ(buf[0], 'a');
}

TEST(AnsiText, CharacterClasses) {
    struct Row {
        char c;
        bool alpha, alnum, upper, lower;
    };
    // Columns are alpha, alnum, upper and lower; bytes above 0x7F are classed as well, and a byte
    // with no case can still be a letter.
    const Row rows[] = {
        {'a', 1, 1, 0, 1},    {'Z', 1, 1, 1, 0},    {'5', 0, 1, 0, 0},    {'[', 0, 0, 0, 0},
        {'\xC9', 1, 1, 1, 0}, {'\xE9', 1, 1, 0, 1}, {'\xDF', 1, 1, 0, 1}, {'\xD7', 0, 0, 0, 0},
        {'\x8A', 1, 1, 1, 0}, {'\xB5', 1, 1, 0, 1}, {'\xA9', 0, 0, 0, 0}, {' ', 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        // The byte is shown as an unsigned number so a failure names its row even for bytes that
        // do not print.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(r.c)));
        EXPECT_EQ(IsCharAlpha(r.c) != 0, r.alpha);
        EXPECT_EQ(IsCharAlphaNumeric(r.c) != 0, r.alnum);
        EXPECT_EQ(IsCharUpper(r.c) != 0, r.upper);
        EXPECT_EQ(IsCharLower(r.c) != 0, r.lower);
    }
}

TEST(AnsiText, StringCalls) {
    char buf[16] = "XXXXXXXXXXXXXXX";
    EXPECT_EQ(lstrcpy(buf, "abc"), buf);
    EXPECT_EQ(lstrlen(buf), 3);
    EXPECT_EQ(lstrcat(buf, "de"), buf);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(lstrcpyn(buf, "0123456789", 4), buf);
    EXPECT_STREQ(buf, "012") << "at most n-1 characters and a zero";
    lstrcpyn(buf, "xy", 10);
    EXPECT_STREQ(buf, "xy");
    // A count of 0 leaves the buffer exactly as it was, not even a zero is written.
    lstrcpyn(buf, "q", 0);
    EXPECT_STREQ(buf, "xy") << "a count of 0 writes nothing";
    EXPECT_EQ(lstrlen(nullptr), 0);
}

// Each row: a must sort strictly before b.
struct Ordered {
    const char* a;
    const char* b;
};

TEST(Collation, CaseInsensitiveOrder) {
    // Each pair is checked both ways, so an order that is right one way and equal the other also
    // fails. Blanks and punctuation come before digits, digits before letters, and "." before "1"
    // puts "file.txt" first.
    const Ordered rows[] = {
        {"", "a"},
        {"a", "ab"},
        {" x", "-x"},
        {"-", "_"},
        {"[", "0"},
        {"_", "0"},
        {"[..]", "[dir]"},
        {"[-a-]", "[..]"},
        {"[dir]", "0file"},
        {"9", "a"},
        {"a", "B"},
        {"B", "c"},
        {"\xE9t\xE9", "f"},
        {"e", "\xE9"},
        {"\xE9", "\xE8"},
        {"zz", "\xFE"},
        {"resume", "r\xE9sum\xE9"},
        {"file.txt", "file1.txt"},
        {"a b", "ab"},
        {"\x01", " "},
        {"\xA9", "0"},
        {"z", "\xB5"},
        {"\xF1", "o"},
        {"s", "\xDF"},
        {"\xDF", "sa"},
    };
    for (const Ordered& r : rows) {
        EXPECT_LT(lstrcmpi(r.a, r.b), 0) << '"' << r.a << "\" < \"" << r.b << '"';
        EXPECT_GT(lstrcmpi(r.b, r.a), 0) << '"' << r.b << "\" > \"" << r.a << '"';
    }
    // Strings that differ only in case compare equal, including the byte pair 0x8A and 0x9A.
    const Ordered same[] = {{"ABC", "abc"}, {"\xC9T\xC9", "\xE9t\xE9"}, {"[DIR]", "[dir]"}, {"\x8A", "\x9A"}};
    for (const Ordered& r : same)
        EXPECT_EQ(lstrcmpi(r.a, r.b), 0) << r.a;
}

TEST(Collation, CaseSensitiveOrderIsTotal) {
    const Ordered rows[] = {
        {"ab", "Ab"}, {"Ab", "ac"},     {"a", "A"}, {"A", "b"},  {"abc", "abC"},
        {"aB", "Ab"}, {"\xE9", "\xC9"}, {"[", "0"}, {"A", "aa"}, {"exe", "EXE"},
    };
    for (const Ordered& r : rows) {
        EXPECT_LT(lstrcmp(r.a, r.b), 0) << '"' << r.a << "\" < \"" << r.b << '"';
        EXPECT_GT(lstrcmp(r.b, r.a), 0) << '"' << r.b << "\" > \"" << r.a << '"';
    }
    EXPECT_EQ(lstrcmp("same", "same"), 0);

    // No two different bytes weigh the same, so only equal strings compare equal.
    std::set<std::tuple<int, int, int>> seen;
    // Byte 0 is left out as the string end; each other byte must have a nonzero primary weight and
    // a triple of weights no other byte has.
    for (int c = 1; c < 256; ++c) {
        auto w = orv::core::collation_weights(static_cast<std::uint8_t>(c));
        EXPECT_GT(w.primary, 0) << c;
        EXPECT_TRUE(seen.emplace(w.primary, w.secondary, w.tertiary).second) << c;
    }
    // Sorting with lstrcmp agrees with itself both ways (a strict weak order).
    std::vector<std::string> words = {"b", "B", "a", "A", "[x]", "10", "1", "\xE1", "\xC1", "ab", "aB", "_"};
    // std::sort needs a strict weak order from its comparison; the expected list puts punctuation,
    // then digits, then letters, each lowercase form before its uppercase one.
    std::sort(words.begin(), words.end(),
              [](const std::string& x, const std::string& y) { return lstrcmp(x.c_str(), y.c_str()) < 0; });
    const std::vector<std::string> expected = {"[x]",  "_",    "1",  "10", "a", "A",
                                               "\xE1", "\xC1", "ab", "aB", "b", "B"};
    EXPECT_EQ(words, expected);
}

TEST(OemAnsi, ConvertsAndKeepsControlCharacters) {
    char s[] = "\x82t\x82\t\x01\x1F\xB3\xC4 ok";
    // The same pointer as source and target converts in place.
    OemToAnsi(s, s); // in place
    // "\xB3\xC4" become "|-" and the tab and the other control bytes are left unchanged.
    EXPECT_STREQ(s, "\xE9t\xE9\t\x01\x1F|- ok");
    char back[sizeof s];
    AnsiToOem(s, back);
    // "|-" stays "|-" on the way back, so those two bytes do not round-trip.
    EXPECT_STREQ(back, "\x82t\x82\t\x01\x1F|- ok");

    // The Buff forms convert exactly the length, past a zero.
    const char oem[] = {'\x81', '\0', '\x94', 'z'};
    char ansi[4] = {'?', '?', '?', '?'};
    // A length of 3 converts past the zero, and the fourth '?' is not touched.
    OemToAnsiBuff(oem, ansi, 3);
    EXPECT_EQ(std::string(ansi, 4), std::string("\xFC\0\xF6?", 4));
    AnsiToOemBuff(ansi, ansi, 3);
    EXPECT_EQ(std::string(ansi, 3), std::string("\x81\0\x94", 3));
}

// A plain enum value passed as an argument must print as its number.
enum Ids { kDrive = 1013 };

TEST(Wsprintf, ConversionsTable) {
    // The buffer is larger than the 1024-byte output limit, and each call checks that the returned
    // count matches the length of the text written.
    auto f = [](auto... args) {
        char buf[1100];
        int n = wsprintf(buf, args...);
        EXPECT_EQ(n, lstrlen(buf));
        return std::string(buf);
    };
    const std::vector<std::pair<std::string, std::string>> rows = {
        {f("%d|%i|%u", 42, -7, 65535), "42|-7|65535"},
        {f("%d", 40000), "-25536"}, // 16-bit: the target read one word
        {f("%u", -1), "65535"},
        {f("%x|%X|%04X", 0xBEEF, 0xbeef, 0xA), "beef|BEEF|000A"},
        {f("%x", 0x12345678), "5678"},
        {f("%ld|%li|%lu", 100000L, -100000L, 4000000000u), "100000|-100000|4000000000"},
        {f("%lx|%lX", 0xDEADBEEFu, 0xcafe1234u), "deadbeef|CAFE1234"},
        {f("%lu", std::uint64_t{0x100000001}), "1"}, // 32-bit: the high bits are gone
        {f("%02u:%02u", 7, 5), "07:05"},
        {f("%03ld|%3ld|%9ld|%8li", 7L, 7L, 123456L, -42L), "007|  7|   123456|     -42"},
        {f("%05u|%05i|%05i", 42, -42, 42), "00042|-0042|00042"},
        {f("%2d%%|%2i|%02i", 5, 123, -3), " 5%|123|-3"},
        {f("%-5d|%-05d|", 12, 12), "12   |12   |"},
        {f("%s|%5s|%-5s|%.2s|%5.1s", "ab", "ab", "ab", "abcdef", "xyz"), "ab|   ab|ab   |ab|    x"},
        {f("%ls", std::string("long")), "long"},
        {f("%c%c|%3c|%-3c|", 'o', 'k', 'x', 'y'), "ok|  x|y  |"},
        {f("%#x|%#X|%#x", 255, 255, 0), "0xff|0XFF|0"},
        {f("%.3d|%.0d|", 5, 0), "005||"},
        {f("100%%"), "100%"},
        {f("%u|%d", Ids::kDrive, HANDLE{0xFFFF}), "1013|-1"},
        {f("%y|%"), "y|"},
        {f("%s", static_cast<const char*>(nullptr)), "(null)"},
        {f("%d|%s|%d", 1), "1||"},    // missing arguments print nothing
        {f("%d|%s", "text", 5), "|"}, // arguments of the wrong kind print nothing
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].first, rows[i].second) << "row " << i;
}

TEST(Wsprintf, OutputIsCutTo1024BytesWithItsZero) {
    std::string big(2000, 'q');
    std::vector<char> buf(3000, '#');
    // 2000 characters plus "!" are cut to 1023 characters and the zero at index 1023, so the "!"
    // is lost.
    int n = wsprintf(buf.data(), "%s!", big);
    EXPECT_EQ(n, 1023);
    EXPECT_EQ(buf[1023], '\0');
    EXPECT_EQ(buf[1024], '#') << "nothing written past the limit";
    // Padding counts against the same limit: a width of 2000 is also cut to 1023.
    n = wsprintf(buf.data(), "%2000d", 1);
    EXPECT_EQ(n, 1023);

    // wvsprintf takes the arguments as a span.
    const win16::FormatArg args[] = {3, "x"};
    char out[64];
    EXPECT_EQ(wvsprintf(out, "%d-%s", args), 3);
    EXPECT_STREQ(out, "3-x");
}
