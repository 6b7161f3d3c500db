/*
 * Checks the profile calls (GetProfileString, GetProfileInt, WriteProfileString and their private
 * forms) against INI files in a fresh temporary folder, which each case sets as the Windows
 * directory. The fixture calls reset_module before and after every case and removes the folder at
 * the end. Cases write a file with the host file system, run the calls, then compare the returned
 * text or the file's exact bytes. The cases cover case-insensitive lookup, key and section
 * listings with their truncation rules, edits that keep the rest of the file, changes made from
 * outside, line endings, the path resolver hook and the change counter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/profile.h"
#include "win16/kernel.h"
#include "win16/profile_changes.h"

namespace fs = std::filesystem;
using namespace orv::core;

namespace {

class Profile : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_module();
        // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of pattern, which
        // then holds the created folder's name; a null result stops the case before any profile
        // call runs.
        std::string pattern = (fs::temp_directory_path() / "orv-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        set_windows_directory_host(dir_);
    }
    void TearDown() override {
        reset_module();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Binary mode keeps "\r\n" byte for byte, so the exact file comparisons below see the line
    // endings the code wrote.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The buffer is one byte longer than size and filled with '#', so index size is a sentinel
    // that only changes if the call writes past size characters. The result is built from the
    // returned count, not strlen, so the zeros inside key and section listings are kept.
    std::string get(const char* section, const char* key, const char* def = "", int size = 256) {
        std::vector<char> buf(static_cast<std::size_t>(size) + 1, '#');
        int n = GetProfileString(section, key, def, buf.data(), size);
        EXPECT_EQ(buf[static_cast<std::size_t>(size)], '#') << "wrote past the buffer";
        return std::string(buf.data(), static_cast<std::size_t>(n));
    }
    fs::path dir_;
};

// One comment line, an empty value, a value padded with blanks, a quoted value, mixed-case section
// names and integers with trailing junk, too many digits or no digits at all.
const char* kWinIniText = "; the user's settings\r\n"
                          "[windows]\r\n"
                          "Load=\r\n"
                          "Beep = yes \r\n"
                          "\r\n"
                          "[Extensions]\r\n"
                          "txt=notepad.exe ^.txt\r\n"
                          "quoted=\"  spaced  \"\r\n"
                          "BMP=pbrush.exe ^.bmp\r\n"
                          "\r\n"
                          "[intl]\r\n"
                          "iDate=1\r\n"
                          "sThousand=,\r\n"
                          "iNeg=-3x\r\n"
                          "iBig=70000\r\n"
                          "iNone=abc\r\n";

} // namespace

TEST_F(Profile, ReadsValuesCaseInsensitively) {
    write("win.ini", kWinIniText); // found whatever the case of the host name
    // "Beep = yes " gives "yes": the blanks around both the key and the value are dropped.
    EXPECT_EQ(get("WINDOWS", "beep"), "yes");
    EXPECT_EQ(get("windows", "load", "dflt"), "") << "an empty value is a value";
    EXPECT_EQ(get("extensions", "QUOTED"), "  spaced  ") << "quotes keep the blanks";
    EXPECT_EQ(get("Extensions", "exe", "none"), "none");
    EXPECT_EQ(get("Missing", "x", "none"), "none");
    EXPECT_EQ(get("Extensions", "txt", "", 8), "notepad") << "cut to size-1";
    // A size of 1 leaves room for the terminating zero only, so no characters are returned.
    EXPECT_EQ(get("Extensions", "txt", "", 1), "");

    struct Row {
        const char* key;
        int def;
        UINT expected;
    };
    // "-3x" is read as -3 and stops at the x, then wraps to UINT; 70000 keeps only its low 16
    // bits, 70000 - 65536 = 4464; "abc" gives 0 and not the default; only a missing key gives the
    // default 9.
    const Row ints[] = {{"iDate", 9, 1},
                        {"iNeg", 9, static_cast<UINT>(-3)},
                        {"iBig", 9, 70000 & 0xFFFF},
                        {"iNone", 9, 0},
                        {"iMissing", 9, 9}};
    for (const Row& r : ints)
        EXPECT_EQ(GetProfileInt("intl", r.key, r.def), r.expected) << r.key;
}

TEST_F(Profile, ListsKeysAndSectionsWithTruncation) {
    write("WIN.INI", kWinIniText);
    using namespace std::string_literals;
    const std::string keys = "txt\0quoted\0BMP\0"s; // 15 characters
    EXPECT_EQ(get("extensions", nullptr, "", 100), keys);
    {
        char buf[20];
        std::fill(std::begin(buf), std::end(buf), '#');
        // 16 is exactly enough for the 15 characters plus the final zero that marks an empty name,
        // and the count returned leaves that zero out.
        EXPECT_EQ(GetProfileString("extensions", nullptr, "", buf, 16), 15);
        EXPECT_EQ(buf[15], '\0') << "the list ends with an empty name";
    }
    // Too small: cut after size-2 characters, then two zeros; the result is size-2.
    struct Row {
        int size;
        std::string content;
    };
    // Traced for size 15: 13 characters "txt\0quoted\0BM" fit, then two zeros fill indexes 13 and
    // 14, and 13 is returned; for size 2 no characters fit at all.
    const Row rows[] = {
        {15, "txt\0quoted\0BM\0\0"s}, {12, "txt\0quoted\0\0"s}, {6, "txt\0\0\0"s}, {2, "\0\0"s}};
    for (const Row& r : rows) {
        std::vector<char> buf(static_cast<std::size_t>(r.size) + 1, '#');
        EXPECT_EQ(GetProfileString("extensions", nullptr, "", buf.data(), r.size), r.size - 2) << r.size;
        EXPECT_EQ(std::string(buf.data(), static_cast<std::size_t>(r.size)), r.content) << r.size;
        EXPECT_EQ(buf[static_cast<std::size_t>(r.size)], '#') << r.size;
    }
    // With a null section the section names are listed in file order, spelled as the file spells
    // them.
    EXPECT_EQ(get(nullptr, nullptr), "windows\0Extensions\0intl\0"s);
    EXPECT_EQ(get("nowhere", nullptr, "dflt"), "") << "a missing section lists nothing";
}

TEST_F(Profile, WritesKeepTheRestOfTheFile) {
    write("WIN.INI", kWinIniText);
    std::vector<std::string> announced;
    // The listener gets the section name as the caller passed it; a null name is recorded as
    // "(all)".
    set_profile_change_listener([&](const char* s) { announced.push_back(s ? s : "(all)"); });

    // The file spells the key "BMP"; the new value replaces that line where it stands and keeps
    // the file's spelling of the key.
    EXPECT_TRUE(WriteProfileString("EXTENSIONS", "bmp", "paint.exe ^.bmp")); // replace
    // A new key goes at the end of its section, before the blank line that separates it from the
    // next section.
    EXPECT_TRUE(WriteProfileString("windows", "Spooler", "yes"));            // add to a section
    EXPECT_TRUE(WriteProfileString("intl", "iNone", nullptr));               // delete a key
    EXPECT_TRUE(WriteProfileString("Ports", "LPT1:", ""));                   // new section
    EXPECT_TRUE(WriteProfileString("windows", "Beep", "yes")) << "same value: nothing to write";
    EXPECT_EQ(read("WIN.INI"), "; the user's settings\r\n"
                               "[windows]\r\n"
                               "Load=\r\n"
                               "Beep = yes \r\n"
                               "Spooler=yes\r\n"
                               "\r\n"
                               "[Extensions]\r\n"
                               "txt=notepad.exe ^.txt\r\n"
                               "quoted=\"  spaced  \"\r\n"
                               "BMP=paint.exe ^.bmp\r\n"
                               "\r\n"
                               "[intl]\r\n"
                               "iDate=1\r\n"
                               "sThousand=,\r\n"
                               "iNeg=-3x\r\n"
                               "iBig=70000\r\n"
                               "\r\n"
                               "[Ports]\r\n"
                               "LPT1:=\r\n");
    // Four entries for five writes: the write of an unchanged value is not announced.
    EXPECT_EQ(announced, (std::vector<std::string>{"EXTENSIONS", "windows", "intl", "Ports"}));

    // A null key and a null value remove the whole section, header included, and leave the other
    // sections readable.
    EXPECT_TRUE(WriteProfileString("extensions", nullptr, nullptr)); // delete a section
    EXPECT_EQ(get("Extensions", "txt", "gone"), "gone");
    EXPECT_EQ(get("intl", "iDate"), "1");
    EXPECT_EQ(read("WIN.INI").find("[Extensions]"), std::string::npos);
}

TEST_F(Profile, ChangesByOthersAreSeenAtOnce) {
    // Rewritten in place with the same size, within the host's time step: no stale reads.
    write("WIN.INI", "[intl]\r\nsDate=/\r\n");
    EXPECT_EQ(get("intl", "sDate"), "/");
    write("WIN.INI", "[intl]\r\nsDate=.\r\n");
    EXPECT_EQ(get("intl", "sDate"), ".");
    // An old file is cached, and still seen to change.
    fs::last_write_time(dir_ / "WIN.INI", fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(get("intl", "sDate"), ".");
    EXPECT_EQ(get("intl", "sDate"), ".");
    write("WIN.INI", "[intl]\r\nsDate=-\r\n");
    EXPECT_EQ(get("intl", "sDate"), "-");
    fs::remove(dir_ / "WIN.INI");
    // Once the file is gone, reads fall back to the default.
    EXPECT_EQ(get("intl", "sDate", "gone"), "gone");
    write("win.ini", "[intl]\r\nsDate=:\r\n"); // comes back under another case
    EXPECT_EQ(get("intl", "sDate"), ":");
}

TEST_F(Profile, PrivateProfilesKeepTheirLineEndings) {
    // The listener is set before any private call so that an announcement would be caught.
    write("app.ini", "[a]\nx=1\n\n[b]\ny=2"); // LF endings, no final line ending
    std::vector<std::string> announced;
    set_profile_change_listener([&](const char* s) { announced.push_back(s); });
    char buf[32];
    // The section, key and file name all differ in case from the file, and the count excludes the
    // terminating zero.
    EXPECT_EQ(GetPrivateProfileString("B", "Y", "", buf, sizeof buf, "APP.INI"), 1);
    EXPECT_STREQ(buf, "2");
    // The last line "y=2" has no ending, so it gets an LF before "z=3\n" is added; the file's LF
    // style is kept.
    EXPECT_TRUE(WritePrivateProfileString("b", "z", "3", "app.ini"));
    EXPECT_TRUE(WritePrivateProfileString("a", "x", "one", "app.ini"));
    EXPECT_EQ(read("app.ini"), "[a]\nx=one\n\n[b]\ny=2\nz=3\n");
    // "one" has no digits, so the result is 0 and not the default 5.
    EXPECT_EQ(GetPrivateProfileInt("a", "x", 5, "app.ini"), 0u);
    EXPECT_TRUE(announced.empty()) << "private profiles are not announced";

    // A new file is made with DOS line endings.
    EXPECT_TRUE(WritePrivateProfileString("new", "k", "v", "fresh.ini"));
    EXPECT_EQ(read("fresh.ini"), "[new]\r\nk=v\r\n");
    // Deleting a key from a file that does not exist succeeds and creates no file.
    EXPECT_TRUE(WritePrivateProfileString("none", "k", nullptr, "absent.ini")) << "nothing to delete";
    EXPECT_FALSE(fs::exists(dir_ / "absent.ini"));
}

TEST_F(Profile, ResolverHookAndFailures) {
    fs::create_directories(dir_ / "elsewhere");
    write("elsewhere/custom.ini", "[s]\r\nk=from the resolver\r\n");
    std::vector<std::string> asked;
    // The resolver records every name asked for and maps only the one private name; every other
    // name gets nullopt.
    set_profile_path_resolver([&](std::string_view name) -> std::optional<fs::path> {
        asked.emplace_back(name);
        if (name == "C:\\APP\\CUSTOM.INI") return dir_ / "elsewhere" / "custom.ini";
        return std::nullopt;
    });
    char buf[64];
    // 17 is the length of "from the resolver", read from the path the resolver returned.
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buf, sizeof buf, "C:\\APP\\CUSTOM.INI"), 17);
    EXPECT_EQ(GetProfileString("s", "k", "dflt", buf, sizeof buf), 4) << "unresolvable: the default";
    EXPECT_FALSE(WriteProfileString("s", "k", "v"));
    // One request per call: the private name as the caller wrote it, then "WIN.INI" for the read
    // and again for the write.
    EXPECT_EQ(asked, (std::vector<std::string>{"C:\\APP\\CUSTOM.INI", "WIN.INI", "WIN.INI"}));

    // An empty resolver brings back lookup in the Windows directory.
    set_profile_path_resolver({});
    set_windows_directory_host(dir_ / "no-such-folder");
    // A write into a folder that does not exist fails; the folder is not created.
    EXPECT_FALSE(WriteProfileString("s", "k", "v")) << "the folder is missing";
    set_windows_directory_host(dir_);
    EXPECT_EQ(GetProfileInt("s", "k", 42), 42u) << "no WIN.INI yet";
}

TEST_F(Profile, ChangeCountMovesOnChangesOnlyAndNeverGoesBack) {
    write("WIN.INI", kWinIniText);
    const DWORD start = GetProfileChangeCount();
    EXPECT_EQ(get("intl", "sThousand"), ",");
    EXPECT_EQ(GetProfileChangeCount(), start) << "reading changes nothing";
    ASSERT_TRUE(WriteProfileString("intl", "sThousand", ","));
    EXPECT_EQ(GetProfileChangeCount(), start) << "a write of the same value changes nothing";

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // Every step must raise the count strictly, including a private write whose file name is
    // win.ini, the all-null flush call, setting the same Windows directory again and a
    // reset_module followed by setting the directory.
    const Step steps[] = {
        {"a new value", [] { WriteProfileString("intl", "sThousand", "."); }},
        {"a deleted key", [] { WriteProfileString("intl", "sThousand", nullptr); }},
        {"a private profile naming WIN.INI",
         [] { WritePrivateProfileString("intl", "s1159", "am", "win.ini"); }},
        {"the flush call", [] { WriteProfileString(nullptr, nullptr, nullptr); }},
        {"another Windows directory", [this] { set_windows_directory_host(dir_); }},
        {"a fresh start",
         [this] {
             reset_module();
             set_windows_directory_host(dir_);
         }},
    };
    // Each step is compared with the count just before it, so the count must keep rising and a
    // reset must not send it back.
    DWORD before = GetProfileChangeCount();
    for (const Step& step : steps) {
        step.act();
        EXPECT_GT(GetProfileChangeCount(), before) << step.what;
        before = GetProfileChangeCount();
    }
}
