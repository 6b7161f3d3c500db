// LB_DIR and CB_DIR over a real temporary drive: which entries each attribute mask lists, and how
// the message adds to what the list holds without touching the current directory.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "controls_fixture.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "win16/dos.h"

namespace fs = std::filesystem;

namespace {

using Items = std::vector<std::string>;

class ListDirTest : public ControlsTest {
  protected:
    // The base SetUp resets all modules first; the drive module is reset after it, before drive D
    // is mounted.
    void SetUp() override {
        ControlsTest::SetUp();
        orv::dos::reset_module();
        // The process id in the name keeps test processes from sharing a directory; remove_all
        // clears anything an earlier run left.
        root = fs::temp_directory_path() / std::string("orv-lbdir-").append(std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "DIR" / "SUB");
        orv::dos::mount('D', root, orv::dos::DriveKind::Fixed);
        // One file of each kind; archive is only on ARC.DOC.
        const std::pair<const char*, WORD> files[] = {{"PLAIN.TXT", 0x00},
                                                      {"RO.TXT", 0x01},
                                                      {"HIDDEN.SYS", 0x02},
                                                      {"SYS.BIN", 0x04},
                                                      {"ARC.DOC", 0x20}};
        for (auto& [name, attr] : files) {
            std::ofstream(root / "DIR" / name) << "x";
            // The attributes are set through the mounted drive D; if this fails, the assertion
            // ends SetUp before the controls are created.
            ASSERT_EQ(DosSetFileAttr(("D:\\DIR\\" + std::string(name)).c_str(), attr), 0) << name;
        }
        // Both controls sort, so the expected lists below are in sorted order.
        list = make("ListBox", "", LBS_SORT | LBS_HASSTRINGS, 1, RECT{0, 0, 150, 200});
        combo = make("ComboBox", "", CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, 2, RECT{160, 0, 300, 200});
    }
    void TearDown() override {
        // The controls go with the window manager first; the drive module is reset and the
        // directory removed afterwards.
        ControlsTest::TearDown();
        orv::dos::reset_module();
        fs::remove_all(root);
    }
    Items items(HWND h, bool is_combo = false) const {
        Items out;
        // The same walk serves both kinds, choosing the combo's CB_ messages or the list box's LB_
        // messages.
        LRESULT n = SendMessage(h, is_combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char text[64] = {};
            SendMessage(h, is_combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }

    fs::path root;
    HWND list = 0, combo = 0;
};

TEST_F(ListDirTest, AttributeMasksPickTheEntries) {
    struct Row {
        UINT attributes;
        const char* pattern;
        Items expected;
    } rows[] = {
        // Plain, read-only and archive files are always listed; hidden and system only on request.
        {DDL_READWRITE, "D:\\DIR\\*.*", {"arc.doc", "plain.txt", "ro.txt"}},
        {DDL_HIDDEN, "D:\\DIR\\*.*", {"arc.doc", "hidden.sys", "plain.txt", "ro.txt"}},
        {DDL_SYSTEM | DDL_HIDDEN,
         "D:\\DIR\\*.*",
         {"arc.doc", "hidden.sys", "plain.txt", "ro.txt", "sys.bin"}},
        {DDL_DIRECTORY, "D:\\DIR\\*.*", {"[..]", "[sub]", "arc.doc", "plain.txt", "ro.txt"}},
        {DDL_DIRECTORY, "D:\\DIR\\*.TXT", {"plain.txt", "ro.txt"}},
        {DDL_DRIVES, "D:\\DIR\\*.TXT", {"[-d-]", "plain.txt", "ro.txt"}},
        // Exclusive: only the kinds named.
        {DDL_EXCLUSIVE | DDL_READONLY, "D:\\DIR\\*.*", {"ro.txt"}},
        {DDL_EXCLUSIVE | DDL_ARCHIVE, "D:\\DIR\\*.*", {"arc.doc"}},
        {DDL_EXCLUSIVE | DDL_HIDDEN | DDL_SYSTEM, "D:\\DIR\\*.*", {"hidden.sys", "sys.bin"}},
        {DDL_EXCLUSIVE | DDL_DIRECTORY, "D:\\DIR\\*.*", {"[..]", "[sub]"}},
        {DDL_EXCLUSIVE | DDL_DRIVES, "D:\\DIR\\*.*", {"[-d-]"}},
        {DDL_EXCLUSIVE | DDL_DIRECTORY | DDL_DRIVES, "D:\\*.*", {"[-d-]", "[dir]"}},
    };
    // Each row empties both controls first, since LB_DIR and CB_DIR add to what is already there.
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.attributes << " " << r.pattern);
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        // LB_DIR answers the index of the last entry it added, or LB_ERR when it adds nothing.
        LRESULT last = SendMessage(list, LB_DIR, r.attributes, reinterpret_cast<LPARAM>(r.pattern));
        EXPECT_EQ(items(list), r.expected);
        EXPECT_NE(last, LB_ERR);
        SendMessage(combo, CB_RESETCONTENT, 0, 0);
        SendMessage(combo, CB_DIR, r.attributes, reinterpret_cast<LPARAM>(r.pattern));
        EXPECT_EQ(items(combo, true), r.expected) << "the combo box lists the same";
    }
}

TEST_F(ListDirTest, AddsToTheListFromTheCurrentDirectoryAndLeavesItCurrent) {
    ASSERT_EQ(DosSetDrive(3, nullptr), 0);
    ASSERT_EQ(DosChDir("D:\\DIR"), 0);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zz kept"));
    // "*.*" without a drive or path lists the current directory, D:\DIR.
    LRESULT last = SendMessage(list, LB_DIR, DDL_EXCLUSIVE | DDL_READONLY, reinterpret_cast<LPARAM>("*.*"));
    // "ro.txt" sorts before the kept "zz kept", so the entry added got index 0.
    EXPECT_EQ(items(list), (Items{"ro.txt", "zz kept"}));
    EXPECT_EQ(last, 0) << "the index the last entry was given";
    char cwd[64] = {};
    DosGetCurDir(0, cwd);
    // The current directory is given without drive or leading backslash, and LB_DIR left it
    // unchanged.
    EXPECT_STREQ(cwd, "DIR");
    // Nothing matching adds nothing and answers LB_ERR.
    EXPECT_EQ(SendMessage(list, LB_DIR, 0, reinterpret_cast<LPARAM>("*.XYZ")), LB_ERR);
    // The failed call left both items in place.
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
}

// The pattern comes in the ANSI code page and is matched in DOS's OEM one: "café.*" written in
// ANSI finds the host's "café.txt" (an 8.3 name in code page 437, so it shows as itself).
TEST_F(ListDirTest, ThePatternIsConvertedToTheDosCodePage) {
    // The host file's name and the pattern below are written in different encodings.
    std::ofstream(root / "DIR" / "caf\xC3\xA9.txt") << "x";
    const char ansi_pattern[] = "D:\\DIR\\caf\xE9.*";
    LRESULT last = SendMessage(list, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(ansi_pattern));
    EXPECT_EQ(items(list), Items{"caf\xE9.txt"}) << "the text is lower-case ANSI";
    // One entry was added, at index 0.
    EXPECT_EQ(last, 0);
}

// A shown list filled by LB_DIR repaints once, after the fill, however many entries it adds.
TEST_F(ListDirTest, AShownListFilledByLbDirRepaintsOnce) {
    // The 300 ".DAT" files join the three files listed for DDL_READWRITE, making 303 entries.
    for (int i = 0; i < 300; ++i)
        std::ofstream(root / "DIR" / std::string("F").append(std::to_string(i)).append(".DAT")) << "x";
    HWND drawn = make("ListBox", "", LBS_SORT | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | WS_VSCROLL, 3,
                      RECT{0, 0, 150, 10 * static_cast<int>(owner_log().item_height)});
    // Painting and pumping first finishes the initial drawing, so the log cleared below holds only
    // what LB_DIR causes.
    UpdateWindow(parent);
    pump();
    owner_log().drawn.clear();
    SendMessage(drawn, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>("D:\\DIR\\*.*"));
    pump();
    ASSERT_EQ(SendMessage(drawn, LB_GETCOUNT, 0, 0), 303);
    std::vector<UINT> items_drawn;
    for (const auto& d : owner_log().drawn)
        items_drawn.push_back(d.itemID);
    // Only the 10 visible items are drawn, each once, in order, after all 303 were added.
    EXPECT_EQ(items_drawn, (std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}))
        << "each visible item drawn once";
    int lo = 0, hi = 0;
    GetScrollRange(drawn, SB_VERT, &lo, &hi);
    // The range's top is the count less the visible rows: 303 - 10 = 293.
    EXPECT_EQ(hi, 303 - 10);
}

} // namespace
