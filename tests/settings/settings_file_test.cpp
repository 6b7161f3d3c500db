// Loading and saving the settings file: the first run, the exact default file, round trips of
// every field, both lists and all three kinds of clipboard entry, and the size question.
#include <cstdio>

#include "settings/settings_fixture.h"
#include "settings/settings_keys.h"

using namespace orvantex; // the program under test

namespace {

using namespace settings_test;

// These are the bytes a save writes from the defaults with only the built-in patterns. Every line
// ends in CRLF, and "Editor Path =" has no blank before its value, which keeps two trailing
// spaces. There are 15 pattern slots, 100 path slots and 26 floppy positions, and "[Clipboard]"
// ends the file with no line break because the stack is empty.
std::string default_file() {
    std::string text =
        "[orvantex]\r\nPathName = 0\r\n\\ to / = 0\r\nEntries = 20\r\nMinimize on Use = 0\r\n"
        "Prompt on Overwrite = 8\r\nPrompt on Delete = 8\r\nShow Selected Only = 8\r\nMedium File Size = "
        "100\r\n"
        "Med Col = 16711935\r\nLar Col = 255\r\nOld Col = 16711680\r\nNew Col = 32768\r\nArc Col = "
        "16711680\r\n"
        "Hid Col = 16777215\r\nSys Col = 255\r\nRdo Col = 16711935\r\nDbk Col = 12632256\r\n"
        "Vbk Col = 12632256\r\nUnh Col = 0\r\nVtx Col = 0\r\nSel Col = 255\r\nLarge File Size = 500\r\n"
        "New Days = 7\r\nOld Days = 365\r\nSort Type = 201\r\nSort Descending = 0\r\nPreserve Date = 8\r\n"
        "Prompt on Directory Delete = 8\r\nMouse Action = 103\r\nDate/Time Opt = 99\r\n"
        "Include/All Files = 0\r\nExtended Selection = 1\r\nLock Icons = 1\r\nShow Icons = 1\r\n"
        "Editor Path =notepad.exe  \r\n";
    // The longest line, "Floppy25 Pos = -1,-1\r\n", is 22 characters, inside 64.
    char line[64];
    for (int n = 0; n < 15; ++n) {
        // %02d pads to two digits, so slot 0 is written as DefFileSpec00.
        std::snprintf(line, sizeof line, "DefFileSpec%02d=\r\n", n);
        text += line;
    }
    for (int n = 0; n < 100; ++n) {
        std::snprintf(line, sizeof line, "PathSpec%02d=\r\n", n);
        text += line;
    }
    text += "Trash Pos = -1,-1\r\nPrint Pos = -1,-1\r\n";
    for (int n = 0; n < 26; ++n) {
        std::snprintf(line, sizeof line, "Floppy%02d Pos = -1,-1\r\n", n);
        text += line;
    }
    return text + "[Clipboard]";
}

// Every field away from its default.
void fill_record(SettingsRecord& r, HighlightColors& c) {
    r.copyPathOnly = 1;
    r.slashConvert = 1;
    r.stackDepth = 7;
    r.minimizeOnUse = 1;
    r.promptOnOverwrite = 0;
    r.promptOnDelete = 0;
    r.showSelectedOnly = 0;
    r.sortType = 204;
    r.mediumFileSize = 250;
    // 32767, and the -32768 and 32767 of printPos below, are the ends of INT16, so the text must
    // carry the full range and the sign.
    r.largeFileSize = 32767;
    r.oldDays = 900;
    r.newDays = 2;
    r.sortDescending = 8;
    r.preserveDate = 0;
    r.promptOnDirectoryDelete = 0;
    r.listAttributes = 0x16;
    r.miniIcons = 0;
    r.lockIcons = 8;
    r.mouseAction = 105;
    r.dateTimeOption = 102;
    // The trailing blank checks that the path is saved and read with its spaces.
    std::strcpy(r.editorPath, "C:\\TOOLS\\EDIT.EXE /n ");
    for (int slot = 0; slot < kIconPositionSlots; ++slot)
        r.iconPositions[slot] = {INT16(slot * 10 - 5), INT16(-slot)};
    r.trashPos = {600, 420};
    r.printPos = {-32768, 32767};
    r.showIcons = 0;
    // Thirteen distinct colours, some with the top bit set, so a colour read into the wrong field,
    // or read as a narrower or signed number, would not compare equal.
    c = {1, 2, 3, 4, 5, 6, 7, 8, 0x00FFFFFE, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0x00123456};
}

using SettingsFile = SettingsTest;

TEST_F(SettingsFile, FirstRunCreatesAnEmptyFileAndKeepsTheDefaults) {
    fs::remove(ini());
    const SettingsLoadResult result = load();
    ASSERT_EQ(result.notices.size(), 1u);
    EXPECT_EQ(result.notices[0].text, "Creating new orvantex.ini file:");
    EXPECT_EQ(result.notices[0].style, 0x40u); // information icon
    EXPECT_FALSE(result.endProgram);
    ASSERT_TRUE(fs::exists(ini()));
    // The first load creates the file but writes nothing into it.
    EXPECT_EQ(fs::file_size(ini()), 0u);

    EXPECT_EQ(result.patterns, kBuiltInPatterns);
    EXPECT_TRUE(result.paths.empty());
    EXPECT_STREQ(record.editorPath, "notepad.exe  ");
    EXPECT_EQ(record.stackDepth, 20);
    EXPECT_EQ(record.mouseAction, 103);
    EXPECT_EQ(record.iconPositions[kMainWindowSlot], (SavedPosition{-1, -1}));
    EXPECT_EQ(colours, HighlightColors{});
    EXPECT_EQ(record.stackHead, nullptr);

    // settingsPath is a global block that the load fills with the file's full path. It is locked
    // to read and unlocked after.
    const auto* path = static_cast<const char*>(GlobalLock(record.settingsPath));
    EXPECT_STREQ(path, "C:\\WINDOWS\\orvantex.ini");
    GlobalUnlock(record.settingsPath);
}

TEST_F(SettingsFile, DefaultsAreSavedAsTheExactKeyBlock) {
    fs::remove(ini());
    load();
    const SettingsSaveResult saved = save(kBuiltInPatterns);
    EXPECT_TRUE(saved.written);
    EXPECT_TRUE(saved.notices.empty());
    EXPECT_EQ(file(), default_file());
    // The record's blocks are released by the save.
    EXPECT_EQ(record.settingsPath, 0);
    EXPECT_FALSE(temporary_left());
}

// Every field, both lists and five entries of all three formats go through a save and a load. A
// second save must then write the first file's bytes again.
TEST_F(SettingsFile, EveryFieldListAndEntryRoundTrips) {
    fs::remove(ini());
    load();
    fill_record(record, colours);
    const HighlightColors saved_colours = colours;
    const SettingsRecord saved_record = record;
    std::vector<std::string> patterns = kBuiltInPatterns;
    patterns.insert(patterns.end(), {"*.doc", "A?.C", "*.123456789012"});
    const std::vector<std::string> paths = {"c:\\windows", "d:\\", "c:\\a very long\\" + std::string(80, 'x'),
                                            "a:\\"};

    // 12 + 2 + 11 + 1 + 1 = 27 bytes, with a CRLF, a tab and one high byte.
    const std::string text("Hello, world\r\nsecond line\t\xE9", 27);
    add(1, text + '\0', kClipText, "Notepad - A.TXT<<");
    add(2, bitmap_entry(), kClipBitmap, "Paintbrush - PIC.BMP<<Program Manager");
    add(3, metafile_entry(), kClipMetafilePicture, "Unknown");
    // This is a text holding only its own zero; it loads back as a single blank.
    add(4, std::string(1, '\0') + '\0', kClipText, "Empty<<");
    // These 65535 bytes have no zero of their own, and the five-digit length field holds that
    // size.
    add(5, std::string(65535, 'z'), kClipText, "Largest");
    ASSERT_TRUE(save(patterns, paths).written);
    const std::string first = file();

    const SettingsLoadResult loaded = load();
    EXPECT_TRUE(loaded.notices.empty());
    EXPECT_EQ(loaded.patterns, patterns);
    EXPECT_EQ(loaded.paths, paths);
    EXPECT_EQ(colours, saved_colours);
    EXPECT_STREQ(record.editorPath, saved_record.editorPath);
    EXPECT_EQ(record.iconPositions, saved_record.iconPositions);
    EXPECT_EQ(record.trashPos, saved_record.trashPos);
    EXPECT_EQ(record.printPos, saved_record.printPos);
    // Every key with a field pointer is compared through it. Keys without one were compared above.
    for (const SettingsKey& key : SettingsKeys()) {
        if (key.field) {
            EXPECT_EQ(record.*key.field, saved_record.*key.field) << key.key;
        }
    }

    // stack() drops the zero that the load adds, so text + '\0' is the entry's own zero as saved.
    const std::vector<SavedEntry> expected = {
        {1, kClipText, text + '\0', "Notepad - A.TXT<<"},
        {2, kClipBitmap, bitmap_entry(), "Paintbrush - PIC.BMP<<Program Manager"},
        {3, kClipMetafilePicture, metafile_entry(), "Unknown"},
        {4, kClipText, std::string(" ") + '\0', "Empty<<"}, // an empty text comes back as a blank
        {5, kClipText, std::string(65535, 'z'), "Largest"},
    };
    EXPECT_EQ(stack(), expected);
    EXPECT_EQ(loaded.entriesLoaded, 5);

    // Saved again, the file is the same byte for byte.
    ASSERT_TRUE(save(loaded.patterns, loaded.paths).written);
    EXPECT_EQ(file(), first);
}

TEST_F(SettingsFile, EntriesSavedWithTheAddedZeroLoadTheSame) {
    // A file whose lengths count the zero byte that loading adds: each entry one byte longer.
    fs::remove(ini());
    load();
    // "abc" plus two zeros is 5 bytes, and c_str still gives "abc".
    add(1, std::string("abc") + '\0' + '\0', kClipText, "Old<<");
    add(2, bitmap_entry() + '\0', kClipBitmap, "Old<<");
    ASSERT_TRUE(save().written);
    load();
    const auto entries = stack();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].data.c_str(), "abc");
    // bitmap_entry is 14 + 18 + 4 + 14 = 50 bytes, so the first 50 bytes are the bitmap and the
    // extra zero lies after them.
    EXPECT_EQ(entries[1].data.substr(0, 50), bitmap_entry());
}

TEST_F(SettingsFile, OnlyEntriesUpToTheDepthAreSavedAndRead) {
    fs::remove(ini());
    load();
    for (int n = 1; n <= 4; ++n)
        add(n, "entry " + std::to_string(n), kClipText, "src");
    ASSERT_TRUE(save().written);
    std::string bytes = file();
    // Entry headers are written as "[NN]<", so "[04]<" shows that the fourth entry was saved.
    EXPECT_NE(bytes.find("[04]<"), std::string::npos);

    // Lower the depth in the file: the entries behind it are not read.
    const std::size_t at = bytes.find("Entries = 20");
    // "Entries = 2 " has the same 12 characters as "Entries = 20", so nothing after it moves, and
    // the trailing blank is ignored the way atol ignores it.
    bytes.replace(at, 12, "Entries = 2 ");
    put_file(bytes);
    const SettingsLoadResult result = load();
    // Entries 3 and 4 are still in the file but are not read.
    EXPECT_EQ(result.entriesLoaded, 2);
    ASSERT_EQ(stack().size(), 2u);
    EXPECT_EQ(stack()[1].data, "entry 2");

    // Entries above the depth are not saved either.
    ASSERT_TRUE(save().written);
    // With depth 2 in the record, the save writes no third entry.
    EXPECT_EQ(file().find("[03]<"), std::string::npos);
}

// A file larger than kLargeSettingsFile makes the load ask the question passed to load().
// Answering no reads the file as usual, and answering yes discards it for the defaults and an
// empty stack.
TEST_F(SettingsFile, LargeFilesAreQuestionedAboveTheLimitOnly) {
    fs::remove(ini());
    load();
    add(1, "kept", kClipText, "src");
    ASSERT_TRUE(save().written);
    const std::string good = file();

    // Padding behind the last entry brings the file to an exact size.
    put_file(good + std::string(kLargeSettingsFile - good.size(), ' '));
    load();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(stack().size(), 1u);

    put_file(good + std::string(kLargeSettingsFile + 1 - good.size(), ' '));
    load(false); // No: read it all the same
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(stack().size(), 1u);

    // The record gets non-default values first, so the return to the defaults is visible.
    fill_record(record, colours);
    load(true); // Yes: the defaults and an empty stack
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(record.stackDepth, 20);
    EXPECT_EQ(colours, HighlightColors{});
}

// With no Windows folder the file cannot be created. The load reports both steps and tells the
// program to end.
TEST_F(SettingsFile, MissingWindowsDirectoryEndsTheProgram) {
    fs::remove_all(windows());
    const SettingsLoadResult result = load();
    EXPECT_EQ(notice_texts(result.notices),
              (std::vector<std::string>{"Creating new orvantex.ini file:", "Can't create orvantex.ini"}));
    EXPECT_TRUE(result.endProgram);
}

} // namespace
