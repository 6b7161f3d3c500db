/*
 * Tests conversions between bytes of code page 437 (OEM) or 1252 (ANSI), Unicode and UTF-8. Both
 * per-byte tables must be one-to-one, and the string converters mark lossy output with '?' and a
 * false exact flag. Single bytes can also be mapped between the two code pages through look-alike
 * characters.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/codepage.h"

using namespace orv::core;

// Each byte must map to a character of its own and back, which makes both tables one-to-one over
// all 256 values.
TEST(CodePage, EveryByteRoundTripsThroughUnicode) {
    std::set<char32_t> seen437, seen1252;
    for (int c = 0; c < 256; ++c) {
        auto b = static_cast<std::uint8_t>(c);
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(b)), c) << c;
        EXPECT_EQ(unicode_to_cp1252(cp1252_to_unicode(b)), c) << c;
        seen437.insert(cp437_to_unicode(b));
        seen1252.insert(cp1252_to_unicode(b));
    }
    EXPECT_EQ(seen437.size(), 256u); // no two bytes share a character
    EXPECT_EQ(seen1252.size(), 256u);
}

TEST(CodePage, KnownCharacters) {
    struct Row {
        std::uint8_t byte;
        char32_t cp437;
        char32_t cp1252;
    };
    // In 1252 the bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no printable character, so they map
    // to the control code point with the same number, which keeps the round trip whole.
    const Row rows[] = {
        {0x09, U'\t', U'\t'},    {0x41, U'A', U'A'},      {0x80, U'Ç', U'€'},      {0x81, U'ü', U'\u0081'},
        {0x8D, U'ì', U'\u008D'}, {0x8F, U'Å', U'\u008F'}, {0x90, U'É', U'\u0090'}, {0x9D, U'¥', U'\u009D'},
        {0x9F, U'ƒ', U'Ÿ'},      {0xB3, U'│', U'³'},      {0xE1, U'ß', U'á'},      {0xFF, U'\u00A0', U'ÿ'},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(cp437_to_unicode(r.byte), r.cp437) << int(r.byte);
        EXPECT_EQ(cp1252_to_unicode(r.byte), r.cp1252) << int(r.byte);
    }
    // A character missing from a code page gives -1, not a substitute byte.
    EXPECT_EQ(unicode_to_cp437(U'€'), -1);
    EXPECT_EQ(unicode_to_cp1252(U'│'), -1);
    EXPECT_EQ(unicode_to_cp1252(U'\u4E2D'), -1);
}

TEST(CodePage, Utf8DecodeAndEncode) {
    EXPECT_EQ(utf8_decode("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), std::u32string(U"aé€😀"));
    EXPECT_EQ(utf8_encode(U"aé€😀"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Malformed input: stray continuation, truncated sequence, overlong slash, encoded surrogate.
    const std::string bad[] = {"\x80", "\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80"};
    for (const std::string& b : bad) {
        std::u32string d = utf8_decode(b);
        // Each malformed sequence must still give output that starts with U+FFFD, never an empty
        // string.
        ASSERT_FALSE(d.empty()) << b;
        EXPECT_EQ(d[0], U'\uFFFD') << b;
        EXPECT_FALSE(utf8_is_valid(b)) << b;
    }
    // Only the bad byte is replaced, and decoding resumes at the byte after it.
    EXPECT_EQ(utf8_decode("x\xC3y"), std::u32string(U"x\uFFFDy")); // recovery after a bad byte
    EXPECT_TRUE(utf8_is_valid("ok \xEF\xBF\xBD"));                 // a real U+FFFD is valid
}

TEST(CodePage, StringConversionsReportWhatWasLost) {
    EXPECT_EQ(ansi_to_utf8("caf\xE9 \x80"), "café €");
    EXPECT_EQ(oem_to_utf8("caf\x82 \xC9"), "café ╔");

    Converted a = utf8_to_ansi("café €");
    EXPECT_TRUE(a.exact);
    EXPECT_EQ(a.text, "caf\xE9 \x80");
    // An unmappable character becomes '?' and clears exact, and the rest of the text is still
    // converted.
    Converted b = utf8_to_ansi("box │");
    EXPECT_FALSE(b.exact);
    EXPECT_EQ(b.text, "box ?");
    Converted c = utf8_to_oem("café");
    EXPECT_TRUE(c.exact);
    EXPECT_EQ(c.text, "caf\x82");
    Converted d = utf8_to_oem("5 €");
    EXPECT_FALSE(d.exact);
    EXPECT_EQ(d.text, "5 ?");
    // Malformed UTF-8 input also counts as lossy.
    EXPECT_FALSE(utf8_to_ansi("x\xFFy").exact);
}

TEST(CodePage, OemAnsiLookAlikes) {
    for (int c = 0; c < 0x80; ++c) {
        // Below 0x80 both code pages agree, so both look-alike maps leave these bytes unchanged.
        EXPECT_EQ(oem_char_to_ansi(static_cast<std::uint8_t>(c)), c);
        EXPECT_EQ(ansi_char_to_oem(static_cast<std::uint8_t>(c)), c);
    }
    struct Row {
        std::uint8_t from;
        std::uint8_t to;
    };
    // A byte with no equal in the other page falls back to a similar character, such as box
    // drawing to '|', '-', '+' or '#', and to '?' when nothing is close.
    const Row oem_to_ansi[] = {{0x82, 0xE9}, {0x8E, 0xC4}, {0xE1, 0xDF}, {0xB3, '|'},  {0xC4, '-'},
                               {0xDA, '+'},  {0xDB, '#'},  {0xE0, 'a'},  {0xF8, 0xB0}, {0xFF, 0xA0}};
    for (const Row& r : oem_to_ansi)
        EXPECT_EQ(oem_char_to_ansi(r.from), r.to) << int(r.from);
    const Row ansi_to_oem[] = {{0xE9, 0x82}, {0xC0, 'A'}, {0xC3, 'A'},  {0xD5, 'O'}, {0xFD, 'y'},
                               {0x80, 'E'},  {0x9B, '>'}, {0xA7, 0x15}, {0xA9, 'c'}, {0x81, '?'}};
    for (const Row& r : ansi_to_oem)
        EXPECT_EQ(ansi_char_to_oem(r.from), r.to) << int(r.from);
    // Characters both code pages have survive a round trip.
    for (int c = 0x80; c < 0x100; ++c) {
        auto b = static_cast<std::uint8_t>(c);
        // Only bytes whose 437 character also exists in 1252 are checked, because a look-alike
        // substitute cannot map back to the byte it came from.
        if (unicode_to_cp1252(cp437_to_unicode(b)) >= 0) {
            EXPECT_EQ(ansi_char_to_oem(oem_char_to_ansi(b)), b) << c;
        }
    }
}
