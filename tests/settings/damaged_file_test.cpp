// The loader's stop rules and its handling of damaged files: missing and swapped keys, odd
// values, broken clipboard sections and files of noise. Each case starts from a file the saver
// wrote and changes it.
#include <random>

#include "settings/settings_fixture.h"

using namespace orvantex; // the program under test

namespace {

using namespace settings_test;

// Each test edits the text of a file the saver wrote and loads that. The checks that later keys
// hold their defaults rely on the load putting the defaults back, because the record still holds
// good_file's values when the edited file is read.
class DamagedFile : public SettingsTest {
  protected:
    // A saved file with non-default values early and late in the key block, three saved
    // patterns, two directories and three clipboard entries.
    std::string good_file() {
        // Removing the file makes this load a first run. That gives the default record and colours
        // that the assignments below change, and it sets up the record's blocks, which the save
        // releases.
        fs::remove(ini());
        load();
        // copyPathOnly and mediumFileSize come early in the key block and showIcons comes late. A
        // load that stops between them therefore shows early values read from the file and late
        // ones at their defaults. largeColor 0x123456 is saved as the decimal 1193046.
        record.copyPathOnly = 1;
        record.mediumFileSize = 64;
        colours.largeColor = 0x123456;
        record.sortDescending = 0;
        record.showIcons = 0;
        // The built-in patterns are not written to the file. Only the three extras are, as
        // DefFileSpec00 to DefFileSpec02, so DefFileSpec01 holds *.h.
        std::vector<std::string> patterns = kBuiltInPatterns;
        patterns.insert(patterns.end(), {"*.c", "*.h", "*.doc"});
        // Each entry's data carries its own zero byte, so "second" saves with length 7 and "third"
        // with 6. The sources "Two<<" and "Three<<" give source lengths 5 and 7, the numbers the
        // broken-entry cases edit.
        add(1, std::string("first") + '\0', kClipText, "One<<");
        add(2, std::string("second") + '\0', kClipText, "Two<<");
        add(3, std::string("third") + '\0', kClipText, "Three<<");
        // The two directories become PathSpec00 and PathSpec01.
        EXPECT_TRUE(save(patterns, {"c:\\dos", "d:\\work"}).written);
        return file();
    }

    static std::string replace(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        // A search string that no longer matches the saved text fails the test. Without this check
        // the case would quietly load the unchanged good file and pass.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    // c_str stops at the first zero, so each text is the entry's data without the zero it was
    // saved with.
    std::vector<std::string> entry_texts() {
        std::vector<std::string> out;
        for (const auto& e : stack())
            out.push_back(e.data.c_str());
        return out;
    }
};

TEST_F(DamagedFile, MissingColourKeyStopsWithItsFallback) {
    put_file(replace(good_file(), "Old Col = 16711680\r\n", ""));
    const SettingsLoadResult result = load();
    EXPECT_EQ(notice_texts(result.notices),
              std::vector<std::string>{"Bad Entry in orvantex.ini:  Old Col = "});
    EXPECT_EQ(result.notices[0].style, 0x10u);
    // The missing colour falls back to 0, not to the 16711680 the default file writes for it.
    EXPECT_EQ(colours.oldColor, 0u);
    // Keys before it come from the file, later ones keep their defaults.
    EXPECT_EQ(record.copyPathOnly, 1);
    EXPECT_EQ(record.mediumFileSize, 64);
    EXPECT_EQ(colours.largeColor, 0x123456u);
    EXPECT_EQ(colours.newColor, HighlightColors{}.newColor);
    EXPECT_EQ(record.showIcons, 1);
    // No list items beyond the built-in patterns, and an empty stack.
    EXPECT_EQ(result.patterns, kBuiltInPatterns);
    EXPECT_TRUE(result.paths.empty());
    EXPECT_TRUE(stack().empty());
}

TEST_F(DamagedFile, ValueOfMinusOneStopsWithoutAMessage) {
    put_file(replace(good_file(), "Dbk Col = 12632256", "Dbk Col = -1"));
    const SettingsLoadResult result = load();
    EXPECT_TRUE(result.notices.empty());
    // Dbk Col takes 0xFFFFFF, and the next key, Vbk Col, keeps its default, which shows the load
    // went no further.
    EXPECT_EQ(colours.backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(colours.viewBackColor, HighlightColors{}.viewBackColor);
    EXPECT_TRUE(stack().empty());
}

// Each case removes one key and checks the value the loader stores for it, which need not be the
// default. Sort Descending defaults to 0 but falls back to 8, and Mouse Action defaults to 103 but
// falls back to 102.
TEST_F(DamagedFile, FallbacksOfMissingKeys) {
    const std::string good = good_file();
    const struct {
        const char* line;
        INT16 SettingsRecord::*field;
        INT16 stored;
    } cases[] = {
        {"Sort Descending = 0\r\n", &SettingsRecord::sortDescending, 8}, // on, although off by default
        {"Mouse Action = 103\r\n", &SettingsRecord::mouseAction, 102},
        {"Entries = 20\r\n", &SettingsRecord::stackDepth, 20},
        // The size and age thresholds store their defaults rather than -1.
        {"Large File Size = 500\r\n", &SettingsRecord::largeFileSize, 500},
        {"Old Days = 365\r\n", &SettingsRecord::oldDays, 365},
    };
    for (const auto& c : cases) {
        put_file(replace(good, c.line, ""));
        const SettingsLoadResult result = load();
        // A missing key gives exactly one notice. Using ASSERT stops the case before the field is
        // read when the notice is absent.
        ASSERT_EQ(result.notices.size(), 1u) << c.line;
        EXPECT_EQ(record.*c.field, c.stored) << c.line;
        // good_file saved Show Icons as 0, so a 1 here means the load ended before reaching it.
        EXPECT_EQ(record.showIcons, 1) << "later keys keep their defaults";
    }
}

// Lar Col moves from before Old Col to just after it. The search for Lar Col finds it past the Old
// Col line. The search for Old Col then starts after that point and finds nothing, so Lar Col is
// read while Old Col gets the notice and the fallback 0.
TEST_F(DamagedFile, SwappedKeysAreSearchedForwardOnly) {
    const std::string good = good_file();
    std::string swapped = replace(good, "Lar Col = 1193046\r\n", "");
    swapped = replace(swapped, "Old Col = 16711680\r\n", "Old Col = 16711680\r\nLar Col = 1193046\r\n");
    put_file(swapped);
    const SettingsLoadResult result = load();
    EXPECT_EQ(notice_texts(result.notices),
              std::vector<std::string>{"Bad Entry in orvantex.ini:  Old Col = "});
    EXPECT_EQ(colours.largeColor, 0x123456u);
    EXPECT_EQ(colours.oldColor, 0u);
}

// Each value is read as atol reads it: leading blanks and a plus sign are accepted, reading stops
// at the first non-digit, and no digits gives 0. None of these raises a notice. The result is cut
// to 16 bits, and the depth is held to 1 to 99.
TEST_F(DamagedFile, ValuesReadLikeAtol) {
    const std::string good = good_file();
    const struct {
        const char* from;
        const char* to;
        INT16 SettingsRecord::*field;
        INT16 value;
    } cases[] = {
        {"Entries = 20", "Entries =   12 ", &SettingsRecord::stackDepth, 12},
        {"Entries = 20", "Entries = \t7xyz", &SettingsRecord::stackDepth, 7},
        {"Entries = 20", "Entries = 500", &SettingsRecord::stackDepth, 99}, // kept within 1 to 99
        {"Entries = 20", "Entries = 0", &SettingsRecord::stackDepth, 1},
        {"Sort Type = 201", "Sort Type = +203", &SettingsRecord::sortType, 203},
        {"Sort Type = 201", "Sort Type = 65737", &SettingsRecord::sortType, 201}, // the low 16 bits
        {"Sort Type = 201", "Sort Type = abc", &SettingsRecord::sortType, 0},
    };
    // For example, 65737 is 65536 + 201, so its low 16 bits give 201.
    for (const auto& c : cases) {
        put_file(replace(good, c.from, c.to));
        const SettingsLoadResult result = load();
        EXPECT_TRUE(result.notices.empty()) << c.to;
        EXPECT_EQ(record.*c.field, c.value) << c.to;
    }
}

TEST_F(DamagedFile, ValueOfSixtyFiveThousandFiveHundredThirtyFiveReadsAsMinusOne) {
    // 65535 cut to 16 bits is -1, the stop value. The load therefore ends quietly at Prompt on
    // Delete, which keeps its default of 8.
    put_file(replace(good_file(), "Prompt on Delete = 8", "Prompt on Delete = 65535"));
    const SettingsLoadResult result = load();
    EXPECT_TRUE(result.notices.empty());
    EXPECT_EQ(record.promptOnDelete, 8);
    EXPECT_TRUE(stack().empty()); // the load stopped there
}

TEST_F(DamagedFile, EmptyAndOverlongListValuesAreSkipped) {
    // Emptying DefFileSpec01 drops only *.h, and *.c and *.doc keep their order. The path made
    // here is 97 characters long and is skipped, yet the load goes on to the next path and the
    // entries.
    std::string text = replace(good_file(), "DefFileSpec01=*.h", "DefFileSpec01=");
    text = replace(text, "PathSpec00=c:\\dos", "PathSpec00=c:\\" + std::string(94, 'y'));
    put_file(text);
    const SettingsLoadResult result = load();
    EXPECT_TRUE(result.notices.empty());
    std::vector<std::string> patterns = kBuiltInPatterns;
    patterns.insert(patterns.end(), {"*.c", "*.doc"});
    EXPECT_EQ(result.patterns, patterns);
    EXPECT_EQ(result.paths, std::vector<std::string>{"d:\\work"});
    EXPECT_EQ(entry_texts().size(), 3u);
}

// Each case renames one key, or the section head, so that it cannot be found. The bracketed number
// grows with how far the load got. The list counts show what was read first: 5 is the built-ins
// alone, 7 adds *.c and *.h, 8 adds *.doc. Every case ends before the clipboard.
TEST_F(DamagedFile, MissingLaterKeysEndTheLoadWithTheirMessages) {
    const std::string good = good_file();
    const struct {
        std::string from, to;
        const char* message;
        std::size_t patterns;
        std::size_t paths;
    } cases[] = {
        {"[orvantex]", "[orvantec]", "Bad  orvantex.ini, Reiniting.[1]", 5, 0},
        {"Editor Path =", "Editor Path:", "Bad  orvantex.ini, Reiniting.[2]", 5, 0},
        {"DefFileSpec02=", "DefFileSpec2=", "Bad  orvantex.ini, Reiniting.[2]", 7, 0},
        {"PathSpec01=", "PathSpec1=", "Bad  orvantex.ini, Reiniting.[3]", 8, 1},
        {"Print Pos =", "Print Pos:", "Bad  orvantex.ini, Reiniting.[3]", 8, 2},
        {"Floppy13 Pos = ", "Floppy13 Pos: ", "Bad  orvantex.ini, Reiniting.[3]", 8, 2},
    };
    for (const auto& c : cases) {
        put_file(replace(good, c.from, c.to));
        const SettingsLoadResult result = load();
        EXPECT_EQ(notice_texts(result.notices), std::vector<std::string>{c.message}) << c.to;
        EXPECT_EQ(result.patterns.size(), c.patterns) << c.to;
        EXPECT_EQ(result.paths.size(), c.paths) << c.to;
        EXPECT_TRUE(stack().empty()) << c.to;
    }
}

// A position is two numbers, and the comma must come straight after the first. Each part is cut to
// 16 bits, so 70000 - 65536 = 4464. A part that does not parse keeps -1: in "12 ,7" the blank
// stops the second number from being read.
TEST_F(DamagedFile, PositionsReadTwoNumbersAndKeepDefaultsForWhatDoesNotParse) {
    const std::string good = good_file();
    const struct {
        const char* to;
        SavedPosition trash;
    } cases[] = {
        {"Trash Pos =  12, -7", {12, -7}},
        {"Trash Pos = 12 ,7", {12, -1}}, // the comma must follow the number
        {"Trash Pos = x,7", {-1, -1}},
        {"Trash Pos = 70000,5", {4464, 5}},
    };
    for (const auto& c : cases) {
        put_file(replace(good, "Trash Pos = -1,-1", c.to));
        const SettingsLoadResult result = load();
        EXPECT_TRUE(result.notices.empty()) << c.to;
        EXPECT_EQ(record.trashPos, c.trash) << c.to;
        EXPECT_EQ(record.printPos, (SavedPosition{-1, -1})) << c.to;
    }
}

// Each case damages one entry in place. The damaged entry is dropped without a notice, and later
// entries are still read as long as their headers can be found. Breaking the [02] header ends the
// list after the first entry.
TEST_F(DamagedFile, BrokenEntriesAreDroppedAndTheRestIsRead) {
    const std::string good = good_file();
    const struct {
        const char* name;
        std::string from, to;
        std::vector<std::string> texts;
    } cases[] = {
        {"length past the end", "[03]<00006>", "[03]<09999>", {"first", "second"}},
        {"length not digits", "[02]<00007>", "[02]<0x007>", {"first", "third"}},
        {"source length not digits", "<00005>[Two<<]", "<0z005>[Two<<]", {"first", "third"}},
        {"format unknown",
         std::string("]\r\n\x01   <00005>[Two"),
         std::string("]\r\n\x09   <00005>[Two"),
         {"first", "third"}},
        {"source past the end", "<00007>[Three<<]", "<09999>[Three<<]", {"first", "second"}},
        {"missing second header", "[02]<", "[2]<", {"first"}},
        {"missing separators",
         std::string("]\r\n\x01   <00005>[One<<]"),
         std::string("###\x01   <00005>#One<<]"),
         {"first", "second", "third"}},
    };
    for (const auto& c : cases) {
        // The missing-separator case replaces the line break, ']' and '[' with '#' of the same
        // length, and all three entries still load, so those characters are not checked.
        put_file(replace(good, c.from, c.to));
        const SettingsLoadResult result = load();
        EXPECT_TRUE(result.notices.empty()) << c.name;
        EXPECT_EQ(entry_texts(), c.texts) << c.name;
        // Loaded entries are numbered without gaps.
        const auto entries = stack();
        // Later entries move up over a dropped one. With the second entry gone, "third" becomes
        // number 2.
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].number, int(i + 1)) << c.name;
    }
}

// add accepts these entries and the save writes them, but the load checks them against their
// contents. A 100-line bitmap at 2 bytes a line needs 200 bytes of bits where the entry holds 4,
// and 3 bytes cannot hold the 8-byte picture record.
TEST_F(DamagedFile, BitmapsThatPromiseMoreBitsThanTheyHoldAreDropped) {
    fs::remove(ini());
    load();
    std::string bitmap = bitmap_entry();
    bitmap[4] = 100; // 100 lines of 2 bytes: more than the entry holds
    add(1, bitmap, kClipBitmap, "src");
    add(2, std::string("abc"), kClipMetafilePicture, "src"); // shorter than the picture record
    add(3, std::string("ok") + '\0', kClipText, "src");
    ASSERT_TRUE(save().written);
    load();
    EXPECT_EQ(entry_texts(), std::vector<std::string>{"ok"});
}

// The fixed seed makes the noise the same on every run. Files of zeros, of noise or of nothing
// give one notice. Noise behind an intact key block, or a cut inside the last entry, gives none,
// since clipboard damage never raises one.
TEST_F(DamagedFile, FilesOfZerosAndNoiseLoadTheDefaults) {
    const std::string good = good_file();
    std::mt19937 random(6);
    std::string noise(512000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // 11 is the length of "[Clipboard]", so the key block and the section head stay whole and only
    // the entries are noise.
    std::string noisy_section = good.substr(0, good.find("[Clipboard]") + 11);
    for (int i = 0; i < 5000; ++i)
        noisy_section += static_cast<char>(random());

    const struct {
        const char* name;
        std::string bytes;
        std::size_t notices;
    } cases[] = {
        {"zeros", std::string(40000, '\0'), 1},
        {"noise", noise, 1},
        {"noise behind the clipboard header", noisy_section, 0},
        {"cut inside the key block", good.substr(0, 300), 1},
        {"cut inside an entry", good.substr(0, good.size() - 12), 0},
        {"empty", std::string(), 1},
    };
    for (const auto& c : cases) {
        put_file(c.bytes);
        const SettingsLoadResult result = load();
        EXPECT_EQ(result.notices.size(), c.notices) << c.name;
        EXPECT_FALSE(result.endProgram) << c.name;
        // good_file saved three entries, so no damaged copy may yield more.
        EXPECT_LE(stack().size(), 3u) << c.name;
    }
}

} // namespace

// A file cut off in the key block, as the settings fuzz target found it: "Entries = " runs into
// a second copy of the section head. Whatever depth that reads as, the file saved from it must
// read back the same, so a second save writes the same bytes.
TEST_F(DamagedFile, AKeyBlockCutShortSavesWhatReadsBackTheSame) {
    put_file(program_test::read_bytes(fs::path(ORV_SOURCE_DIR) /
                                      "fuzz/settings/corpus/entries-cut-by-a-section.ini"));
    // Whatever depth the cut Entries key reads as, this first load and save turn it into an
    // ordinary file. A second load and save of that file must write the same bytes.
    load();
    save();
    const std::string first = file();
    load();
    save();
    EXPECT_EQ(file(), first);
}
