// The window-system-free parts of the host integration: text conversion, the window scale, URI
// lists and host paths as DOS paths.
#include <gtest/gtest.h>

#include <fstream>

#include "core/core_state.h"
#include "display/desktop_clipboard.h"
#include "display/scale.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "session/options.h"
#include "shell/host_drop.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Host UTF-8 becomes code page 1252 text. LF turns into CR LF, but an existing CR LF is not
// doubled. Characters that 1252 lacks become '?'. For example, "café €" (C3 A9 and E2 82 AC)
// becomes E9 and 80.
TEST(HostText, ConvertsBetweenUtf8AndCodePage1252) {
    struct Case {
        const char* host;
        const char* desktop;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"two\nlines\n", "two\r\nlines\r\n"},
        {"crlf\r\nstays one", "crlf\r\nstays one"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"}, // é and the euro sign exist in 1252
        {"\xE2\x9C\x93 \xF0\x9F\x98\x80", "? ?"},     // a check mark and an emoji do not
        {"cut\0here", "cut"},                         // (a literal zero ends the C string)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(orv::display::host_text_to_desktop(c.host), c.desktop);
    }
    // A std::string that holds a zero byte is still cut there: "a\0b" of length 3 gives "a".
    EXPECT_EQ(orv::display::host_text_to_desktop(std::string("a\0b", 3)), "a");
    // The reverse direction turns CR LF back into LF and each 1252 byte back into its UTF-8
    // sequence.
    EXPECT_EQ(orv::display::desktop_text_to_host("caf\xE9\r\n\x80"), "caf\xC3\xA9\n\xE2\x82\xAC");
}

// xft_dpi takes the last Xft.dpi value from the resource text. scale_for_dpi then rounds dpi/96 to
// the nearest whole number and caps it at kMaxScale. For example, 120 gives 1.25, which becomes 1;
// 144 gives 1.5, which becomes 2; 288 gives 3. A value that is not a number, is negative or sits
// under another key gives no dpi.
TEST(HostScale, ComesFromXftDpi) {
    struct Case {
        const char* resources;
        int scale; // 0: no Xft.dpi found
    };
    const Case cases[] = {
        {"Xft.dpi:\t96\n", 1},
        {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
        {"Xft.dpi: 144", 2},
        {"Xft.dpi:\t120\n", 1},
        {"Xft.dpi:\t288\n", 3},
        {"Xft.dpi:\t2000\n", orv::display::kMaxScale},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 2}, // the last definition wins
        {"Xft.dpi:\tlarge\n", 0},
        {"Xft.dpi:\t-96\n", 0},
        {"Xft.dpix:\t192\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        std::optional<double> dpi = orv::display::xft_dpi(c.resources);
        // 0 stands for the case in which no dpi was found.
        EXPECT_EQ(dpi ? orv::display::scale_for_dpi(*dpi) : 0, c.scale);
    }
}

TEST(HostUriList, GivesHostPaths) {
    std::vector<std::string> foreign;
    auto paths = orv::shell::parse_uri_list("# a comment\r\n"
                                            "file:///home/ann/My%20Files/a.txt\r\n"
                                            "file://localhost/tmp/b\r\n"
                                            "file:/tmp/c%2\r\n"
                                            "file://server/share/d\r\n"
                                            "https://example.org/e\r\n"
                                            "\r\n",
                                            &foreign);
    EXPECT_EQ(paths, (std::vector<fs::path>{"/home/ann/My Files/a.txt", "/tmp/b", "/tmp/c%2"}));
    EXPECT_EQ(foreign, (std::vector<std::string>{"file://server/share/d", "https://example.org/e"}));
}

// D: is mounted on home and A: on a folder inside it, so a path under floppy matches both drives.
// outside.txt lies under neither drive. reset_module runs on both sides so that mounts never carry
// over between tests.
class HostPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        orv::dos::reset_module();
        fs::create_directories(tmp.path() / "home" / "Long Folder Name");
        fs::create_directories(tmp.path() / "home" / "floppy");
        std::ofstream(tmp.path() / "home" / "Long Folder Name" / "Budget 2024.xlsx") << "x";
        std::ofstream(tmp.path() / "home" / "floppy" / "DISK.TXT") << "x";
        std::ofstream(tmp.path() / "outside.txt") << "x";
        ASSERT_TRUE(orv::dos::mount('D', tmp.path() / "home", orv::dos::DriveKind::Fixed));
        ASSERT_TRUE(orv::dos::mount('A', tmp.path() / "home" / "floppy", orv::dos::DriveKind::Floppy35));
    }
    void TearDown() override { orv::dos::reset_module(); }
    orv_test::TempFolder tmp;
};

// Long names get 8.3 aliases, so "Long Folder Name" becomes LONGFO~1. ".." is resolved before the
// drive is chosen. A path outside every drive, or a file that does not exist, gives nullopt.
TEST_F(HostPaths, BecomeDosPathsOnTheDeepestDrive) {
    struct Case {
        fs::path host;
        std::optional<std::string> dos;
    };
    const fs::path home = tmp.path() / "home";
    const Case cases[] = {
        {home / "Long Folder Name" / "Budget 2024.xlsx", "D:\\LONGFO~1\\BUDGET~1.XLS"},
        {home / "Long Folder Name", "D:\\LONGFO~1"},
        {home / "floppy" / "DISK.TXT", "A:\\DISK.TXT"}, // A:'s folder lies inside D:'s
        {home, "D:\\"},
        {home / "Long Folder Name" / ".." / "floppy" / "DISK.TXT", "A:\\DISK.TXT"},
        {tmp.path() / "outside.txt", std::nullopt},
        {home / "missing.txt", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.string());
        EXPECT_EQ(orv::shell::dos_path_of_host(c.host), c.dos);
    }
}

} // namespace

namespace {

// The configuration's keys for the host: scale (a number or auto) and host_primary.
TEST(HostOptions, ScaleAndPrimaryComeFromTheConfiguration) {
    // Each case's lines are written under a [session] header. When ok is false, loading must fail
    // and the other fields are not checked. A scale of 0 means automatic: scale=auto sets it,
    // while a literal scale=0 is rejected.
    struct Case {
        const char* lines;
        bool ok;
        int scale;
        bool primary;
    };
    const Case cases[] = {
        {"", true, 0, false}, // a file without the keys: automatic scale, PRIMARY alone
        {"scale=auto\n", true, 0, false},
        {"scale=3\nhost_primary=yes\n", true, 3, true},
        {"host_primary=no\n", true, 0, false},
        {"host_primary=maybe\n", false, 0, false},
        {"scale=0\n", false, 0, false},
        {"scale=big\n", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        orv_test::TempFolder dir;
        const fs::path file = dir.path() / "session.ini";
        std::ofstream(file) << "[session]\n" << c.lines;
        orv::session::Options o;
        std::string error;
        ASSERT_EQ(orv::session::load_config(file, &o, &error), c.ok) << error;
        if (!c.ok) continue;
        EXPECT_EQ(o.scale, c.scale);
        EXPECT_EQ(o.host_primary, c.primary);
    }
    // --scale still overrides the file.
    orv::session::Options o;
    std::string error;
    // A fresh Options checks that the command-line flag alone gives scale 2.
    ASSERT_TRUE(orv::session::parse_command_line({"--scale", "2"}, &o, &error)) << error;
    EXPECT_EQ(o.scale, 2);
}

} // namespace
