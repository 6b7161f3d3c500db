// The file search's walk, name pattern and text test, run on real files of a temporary drive.
#include <random>

#include "search/engine/search_pattern.h"
#include "search/engine/text_matcher.h"
#include "search_engine_fixture.h"

namespace search_test {
namespace {

using Paths = std::vector<std::string>;

// ---- the name pattern ----

struct PatternCase {
    // The name-pattern test is a table of rows: the pattern, the name it is tried on, and whether
    // that name must match.
    const char* pattern;
    const char* name;
    bool matches;
};

// A "?" also takes the end of a shorter part: "????????.???" matches "a.b".
TEST(SearchPattern, TableOfNamesAndPatterns) {
    // Each row is checked on its own. A lone "*" rejects any name with a dot, even "readme.",
    // while "*.txt" accepts "notes.txt1", so a star before the dot lets the extension match as a
    // prefix.
    const PatternCase cases[] = {
        {"*.*", "readme", true},        {"*.*", "a.txt", true},
        {"*.*", "abcdefgh.exe", true},  {"*", "readme", true},
        {"*", "a.txt", false},          {"*", "readme.", false},
        {"a?c.txt", "abc.txt", true},   {"a?c.txt", "ac.txt", false},
        {"a?c.txt", "abcd.txt", false}, {"*.txt", "notes.txt", true},
        {"*.txt", "notes.tx", false},   {"*.txt", "notes.txt1", true},
        {"*.t?t", "a.tat", true},       {"*.t?t", "a.ta", false},
        {"ab*.*", "abacus.c", true},    {"ab*.*", "xab.c", false},
        {"a*", "a.txt", false},         {"*.", "readme", false},
        {"????????.???", "a.b", true},  {"????????.???", "abcdefgh.abc", true},
        {"abc.txt", "abc.txt", true},   {"abc.txt", "abd.txt", false},

    };
    // MatchesSearchPattern takes the name first and the pattern second. The streamed text names
    // the row that failed.
    for (const PatternCase& c : cases)
        EXPECT_EQ(MatchesSearchPattern(c.name, c.pattern), c.matches) << c.pattern << " on " << c.name;
}

// ---- the walk ----

TEST_F(SearchEngineTest, TxtBelowTheDirectoryIncludesHiddenFilesButNotHiddenDirectories) {
    write("top/a.txt");
    write("top/b.doc");
    write("top/sub/c.txt");
    write("top/sub/deeper/d.txt");
    write("top/hid.txt");
    hide("C:\\TOP\\HID.TXT");
    write("top/secret/e.txt");
    hide("C:\\TOP\\SECRET");
    // A hidden directory whose name matches is tested against the pattern as if it were a file.
    write("top/old.txt/f.txt");
    hide("C:\\TOP\\OLD.TXT");

    // Hits come in each directory's listing order, going into a subdirectory where it falls.
    // hid.txt is a hidden file and counts. secret is a hidden directory, so e.txt is never
    // reached. old.txt is itself reported while its f.txt is not.
    EXPECT_EQ(search("[c:\\top]", "*.txt"), (Paths{"c:\\top\\a.txt", "c:\\top\\hid.txt", "c:\\top\\old.txt",
                                                   "c:\\top\\sub\\c.txt", "c:\\top\\sub\\deeper\\d.txt"}));
    EXPECT_EQ(last_result, SearchResult::Done);
    EXPECT_EQ(found, 5u);
    // With no text to look for, every name match is a hit, so found and searched agree at 5.
    EXPECT_EQ(searched, 5u);
    EXPECT_TRUE(ui.told.empty());
}

TEST_F(SearchEngineTest, PlacesComeInListingOrderWithDotEntriesSkipped) {
    write("top/b.txt");
    write("top/sub/a.txt");
    search("[c:\\top]", "*.txt");
    // Every directory shows its own [.] and [..] as places before its entries. Directories appear
    // in brackets and files without them, and b.txt comes before [sub] as it is listed.
    EXPECT_EQ(ui.places,
              (Paths{"[c:\\top]", "c:\\top\\[.]", "c:\\top\\[..]", "c:\\top\\b.txt", "c:\\top\\[sub]",
                     "c:\\top\\sub\\[.]", "c:\\top\\sub\\[..]", "c:\\top\\sub\\a.txt"}));
}

TEST_F(SearchEngineTest, StarFindsOnlyNamesWithoutExtension) {
    write("top/readme");
    write("top/makefile");
    write("top/a.txt");
    write("top/sub/license");
    // Only names without a dot are hits. a.txt is left out, yet the walk still enters sub to find
    // license.
    EXPECT_EQ(search("[c:\\top]", "*"),
              (Paths{"c:\\top\\makefile", "c:\\top\\readme", "c:\\top\\sub\\license"}));
}

TEST_F(SearchEngineTest, QuestionMarkTakesExactlyOneCharacter) {
    write("top/abc.txt");
    write("top/ac.txt");
    write("top/abcd.txt");
    write("top/axc.txt");
    // ac.txt is one character short and abcd.txt one too long, so only the two three-letter names
    // with a and c at the ends match.
    EXPECT_EQ(search("[c:\\top]", "a?c.txt"), (Paths{"c:\\top\\abc.txt", "c:\\top\\axc.txt"}));
}

TEST_F(SearchEngineTest, DrivePlaceSearchesFromTheRoot) {
    write("a/b/x.txt");
    write("a/z.txt");
    write("y.txt");
    // "c:[]" names the drive's root, so the walk starts there and reaches x.txt two levels down.
    EXPECT_EQ(search("c:[]", "*.txt"), (Paths{"c:\\a\\b\\x.txt", "c:\\a\\z.txt", "c:\\y.txt"}));
}

TEST_F(SearchEngineTest, ResetStartsTheCountsAgainAndOtherwiseTheyAddUp) {
    write("one/a.txt");
    write("two/b.txt");
    write("two/c.txt");
    SearchCriteria criteria{"*.txt", "", false};
    FileSearch engine(ui, criteria);
    EXPECT_EQ(engine.Search("[c:\\one]", true), SearchResult::Done);
    // Passing false keeps the counts of the call before: one hit in one plus two in two gives 3.
    EXPECT_EQ(engine.Search("[c:\\two]", false), SearchResult::Done);
    EXPECT_EQ(engine.files_found(), 3u);
    // Passing true clears the counts first, leaving only the 2 hits of two.
    EXPECT_EQ(engine.Search("[c:\\two]", true), SearchResult::Done);
    EXPECT_EQ(engine.files_found(), 2u);
}

TEST_F(SearchEngineTest, CancelStopsAtTheNextPlaceAndKeepsTheHitsSoFar) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        write(std::string("top/") + name);
    ui.cancel_at_place = 6; // [c:\top], [.], [..], a.txt, b.txt, then stop
    EXPECT_EQ(search("[c:\\top]", "*.txt"), (Paths{"c:\\top\\a.txt", "c:\\top\\b.txt"}));
    // A cancelled walk reports Stop rather than Done, and the hits already handed to the UI stay.
    EXPECT_EQ(last_result, SearchResult::Stop);
}

TEST_F(SearchEngineTest, HitPathsStayValidWhileTheEngineLivesAndListsWithoutHitsAreGivenBack) {
    write("top/a.txt");
    for (int i = 0; i < 40; ++i)
        write("top/empty" + std::to_string(i) + "/x.doc");
    write("top/mid/deep/b.txt"); // mid has no hit of its own, deep has one
    SearchCriteria criteria{"*.txt", "", false};
    std::vector<const char*> pointers;
    // This UI keeps the raw pointers instead of copying the strings, so the test can check they
    // still point at live text after Search returns.
    struct KeepPointers : RecordingSearchUi {
        std::vector<const char*>* out;
        void AddHit(const char* path) override { out->push_back(path); }
    } keep;
    keep.out = &pointers;
    // Memory is measured from here, so only what the engine allocates is counted.
    const std::uint64_t before = orv::core::memory_in_use();
    FileSearch engine(keep, criteria);
    ASSERT_EQ(engine.Search("[c:\\top]", true), SearchResult::Done);
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_STREQ(pointers[0], "c:\\top\\a.txt");
    EXPECT_STREQ(pointers[1], "c:\\top\\mid\\deep\\b.txt");
    // Only the lists of c:\top (44 records, grown to 64) and c:\top\mid\deep (3 records, 16 at
    // first) are still held: those of the empty directories and of mid went with their walk.
    EXPECT_EQ(orv::core::memory_in_use() - before, (64u + 16u) * 96u);
    // ReleaseLists gives back every list still held, bringing usage back to the starting count.
    engine.ReleaseLists();
    EXPECT_EQ(orv::core::memory_in_use(), before);
}

TEST_F(SearchEngineTest, NoMemoryForADirectoryListStopsWithOutOfMemory) {
    write("top/a.txt");
    // The first allocation made from here on fails. No file is reached, and exactly one box is
    // told.
    orv::core::fail_allocation_number(1);
    EXPECT_EQ(search("[c:\\top]", "*.txt"), (Paths{}));
    EXPECT_EQ(last_result, SearchResult::Stop);
    EXPECT_EQ(ui.texts(), (Paths{"Out of Memory"}));
}

// ---- the text test ----

// 100,000 bytes of filler with `text` written at `at`.
std::string FileWithTextAt(const std::string& text, std::size_t at) {
    std::string content(100000, '.');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>('a' + i % 23);
    // replace overwrites text.size() bytes, so the content stays 100,000 long. `at` must leave
    // room for the whole text.
    content.replace(at, text.size(), text);
    return content;
}

struct StraddleCase {
    const char* name;
    const char* in_file;
    const char* searched;
    bool case_sensitive;
    bool found;
};

class TextAcrossChunks : public SearchEngineTest, public ::testing::WithParamInterface<StraddleCase> {};

TEST_P(TextAcrossChunks, TenCharactersAcrossByte32704) {
    const StraddleCase& c = GetParam();
    // With at = 32699, the ten characters cover bytes 32699 to 32708, five on each side of 32704.
    // A match therefore has to be found across two chunks.
    write("big/big.dat", FileWithTextAt(c.in_file, 32704 - 5));
    // "*.*" takes the one file by name, so whether it is a hit depends only on the text.
    const auto hits = search("[c:\\big]", "*.*", c.searched, c.case_sensitive);
    EXPECT_EQ(hits.size(), c.found ? 1u : 0u);
    EXPECT_EQ(searched, 1u);
    EXPECT_TRUE(ui.told.empty());
}

// In the accented case, the file and the searched text differ only in case. It is found only if
// upper-casing maps both to the same bytes.
INSTANTIATE_TEST_SUITE_P(
    Search, TextAcrossChunks,
    ::testing::Values(StraddleCase{"CaseSensitive", "Orvantex42", "Orvantex42", true, true},
                      StraddleCase{"CaseSensitiveOtherCase", "ORVANTEX42", "Orvantex42", true, false},
                      StraddleCase{"IgnoringCase", "oRVANtex42", "Orvantex42", false, true},
                      StraddleCase{"IgnoringCaseAccents", "caf\xe9-\xc9t\xe9!!", "CAF\xc9-\xe9T\xc9!!", false,
                                   true},
                      StraddleCase{"AbsentText", "Orvantex42", "Orvantex43", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchEngineTest, TextAtTheVeryEndAndStartOfAFileIsFound) {
    std::string content = FileWithTextAt("LASTWORDS!", 100000 - 10);
    // The text fills the last ten bytes and FIRST the first five, so matching must reach both
    // edges of the file.
    content.replace(0, 5, "FIRST");
    write("t/end.dat", content);
    // The lower-case text is found without case sensitivity because the search upper-cases it, and
    // the chunk is upper-cased too.
    EXPECT_EQ(search("[c:\\t]", "*.*", "lastwords!").size(), 1u);
    // ui is reset so the second search's hits are not appended to the first's.
    ui = {};
    EXPECT_EQ(search("[c:\\t]", "*.*", "FIRST", true).size(), 1u);
}

TEST_F(SearchEngineTest, AnEmptyFileIsAHitByNameButNeverByText) {
    write("e/empty.txt", "");
    EXPECT_EQ(search("[c:\\e]", "*.txt"), (Paths{"c:\\e\\empty.txt"}));
    ui = {};
    // An empty file has no bytes to hold any text. It is still counted as searched and raises no
    // box.
    EXPECT_EQ(search("[c:\\e]", "*.txt", "anything"), (Paths{}));
    EXPECT_EQ(searched, 1u);
    EXPECT_TRUE(ui.told.empty());
}

struct UnreadableCase {
    const char* name;
    int answer;
    SearchResult result;
    // hits is the exact list expected, in order.
    std::vector<std::string> hits;
};

class UnreadableFile : public SearchEngineTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, OkSkipsItAndCancelStops) {
    const UnreadableCase& c = GetParam();
    write("u/a.txt", "needle");
    write("u/b.txt", "needle");
    write("u/c.txt", "needle");
    // Opening b.txt is refused, so one box is told. The queued answer decides whether the walk
    // goes on to c.txt.
    orv::dos::inject_fault({orv::dos::FaultKind::OpenRefused, "C:\\U\\B.TXT"});
    ui.box_answers = {c.answer};
    EXPECT_EQ(search("[c:\\u]", "*.txt", "needle"), c.hits);
    EXPECT_EQ(last_result, c.result);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text, "Can't Open Source File: c:\\u\\b.txt");
    // The box offers OK and Cancel, which is what lets the answer choose between skipping and
    // stopping.
    EXPECT_EQ(ui.told[0].style, UINT(MB_OKCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
}

INSTANTIATE_TEST_SUITE_P(
    Search, UnreadableFile,
    ::testing::Values(UnreadableCase{"Ok", IDOK, SearchResult::Done, {"c:\\u\\a.txt", "c:\\u\\c.txt"}},
                      UnreadableCase{"Cancel", IDCANCEL, SearchResult::Stop, {"c:\\u\\a.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchEngineTest, AShortReadTellsUnexpectedEndAndTheFileCountsAsNotHoldingTheText) {
    write("s/a.dat", FileWithTextAt("needle", 60000));
    write("s/b.dat", FileWithTextAt("needle", 60000));
    // Reads of a.dat end after 40,000 bytes, before the needle at 60,000. The engine tells one box
    // with the system caption, counts a.dat as not holding the text, and goes on to b.dat.
    orv::dos::inject_fault({orv::dos::FaultKind::ShortRead, "C:\\S\\A.DAT", 40000});
    EXPECT_EQ(search("[c:\\s]", "*.*", "needle"), (Paths{"c:\\s\\b.dat"}));
    EXPECT_EQ(last_result, SearchResult::Done);
    ASSERT_EQ(ui.told.size(), 1u);
    EXPECT_EQ(ui.told[0].text, "Unexpected End of File");
    EXPECT_TRUE(ui.told[0].system_caption);
}

TEST_F(SearchEngineTest, NoMemoryForTheTextBufferStopsWithOutOfMemory) {
    write("m/a.txt", "needle");
    // Only allocations above 32,767 bytes fail: the directory list still gets memory, and the text
    // buffer does not.
    orv::core::fail_allocations_above(32767);
    EXPECT_EQ(search("[c:\\m]", "*.txt", "needle"), (Paths{}));
    EXPECT_EQ(last_result, SearchResult::Stop);
    EXPECT_EQ(ui.texts(), (Paths{"Out of Memory"}));
}

// ---- the matcher against the plain compare ----

// The search's own definition: upper-case the chunk (when ignoring case) and compare the text at
// every position where it fits.
bool ComparedByteByByte(std::string chunk, const std::string& text, bool ignore_case) {
    // Only the chunk is upper-cased here. The caller passes a text that is already upper-cased
    // when ignoring case.
    if (ignore_case) AnsiUpperBuff(chunk.data(), static_cast<UINT>(chunk.size()));
    // A text longer than the chunk, including any text against a zero-length chunk, can never fit,
    // so the answer is false.
    if (text.size() > chunk.size()) return false;
    // p runs over every start where the whole text fits. For a 5-byte chunk and a 2-byte text,
    // that is p = 0 to 3.
    for (std::size_t p = 0; p + text.size() <= chunk.size(); ++p)
        if (chunk.compare(p, text.size(), text) == 0) return true;
    return false;
}

TEST(TextMatcher, FindsExactlyWhatTheByteByByteCompareFinds) {
    // A fixed seed gives the same cases on every run, so a failure can be repeated.
    std::mt19937 random(1994);
    // Small alphabets make matches, and near-matches that differ in case or one byte, common;
    // the full byte range brings in the accented letters and the bytes without a case.
    const std::string alphabets[] = {"aAbB", "xyzXYZ\xe9\xc9\x9a\x8a\xff\x9f", std::string()};
    int found = 0;
    int compared = 0;
    for (const std::string& alphabet : alphabets) {
        auto byte = [&] {
            // The empty alphabet stands for all 256 byte values.
            if (alphabet.empty()) return static_cast<char>(random() % 256);
            return alphabet[random() % alphabet.size()];
        };
        for (int round = 0; round < 300; ++round) {
            std::string chunk(random() % 200, ' ');
            for (char& c : chunk)
                c = byte();
            std::string text(1 + random() % 6, ' ');
            for (char& c : text)
                c = byte();
            // Texts holding a zero byte are skipped, so the matcher is only given texts without
            // one.
            if (text.find('\0') != std::string::npos) continue;
            for (bool ignore_case : {false, true}) {
                std::string searched = text;
                // The text is upper-cased the way the search does it with criteria.text, and the
                // matcher receives that form.
                if (ignore_case) AnsiUpperBuff(searched.data(), static_cast<UINT>(searched.size()));
                const TextMatcher matcher(searched, ignore_case);
                const bool expected = ComparedByteByByte(chunk, searched, ignore_case);
                // FoundIn takes the chunk as unsigned bytes with its length, and must agree with
                // the plain compare in both case modes.
                EXPECT_EQ(matcher.FoundIn(reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size()),
                          expected)
                    << "text " << searched << (ignore_case ? " ignoring case" : "");
                found += expected;
                ++compared;
            }
        }
    }
    // The cases really test both answers.
    EXPECT_GT(found, compared / 10);
    EXPECT_LT(found, compared * 9 / 10);
}

} // namespace
} // namespace search_test
