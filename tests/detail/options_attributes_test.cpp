// Modify File Attributes on real files: OK gives every selected file exactly the attributes
// checked, updates its record and stays open; directories in brackets and files that cannot be
// changed are left as they are; Cancel closes the dialog and the detail window forgets it.
#include "options_fixture.h"

namespace options_test {

class AttributesRun : public OptionsRun {
  protected:
    void SetUp() override {
        OptionsRun::SetUp();
        put("WORK/A.TXT");
        put("WORK/B.TXT");
        put("WORK/C.TXT");
        fs::create_directories(drive / "WORK" / "SUB");
        // The starting attributes differ per file: A.TXT has archive only (0x20), B.TXT has
        // archive, system, hidden and read-only (0x20|0x04|0x02|0x01 = 0x27), and C.TXT has hidden
        // only (0x02), so leftover bits would show up after OK.
        ASSERT_EQ(DosSetFileAttr("C:\\WORK\\A.TXT", 0x20), 0);
        ASSERT_EQ(DosSetFileAttr("C:\\WORK\\B.TXT", 0x27), 0);
        ASSERT_EQ(DosSetFileAttr("C:\\WORK\\C.TXT", 0x02), 0);
        start();
        open_detail();
    }
    static HWND list() { return GetDlgItem(DetailWindow(), IDC_DETAIL_LIST); }
    // Searches the list's item data linearly and compares the lower-case name the list shows, such
    // as "a.txt". It returns nullptr when nothing matches, so callers that dereference the result
    // rely on the file being listed.
    static const DetailEntry* entry(const std::string& name) {
        const LRESULT n = SendMessage(list(), LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            const DetailEntry* e = EntryOf(SendMessage(list(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
            if (e && name == e->name) return e;
        }
        return nullptr;
    }
    // Selects exactly the entries named, as clicks with Ctrl would.
    static void select(std::initializer_list<const char*> names) {
        // Index -1 with FALSE clears every selection first, so entries selected by an earlier call
        // or by the fixture never stay selected.
        SendMessage(list(), LB_SETSEL, FALSE, -1);
        const LRESULT n = SendMessage(list(), LB_GETCOUNT, 0, 0);
        for (const char* name : names) {
            bool found = false;
            for (LRESULT i = 0; i < n; ++i) {
                const DetailEntry* e =
                    EntryOf(SendMessage(list(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
                if (e && std::string(name) == e->name) {
                    SendMessage(list(), LB_SETSEL, TRUE, i);
                    found = true;
                }
            }
            // A name missing from the list fails here rather than being quietly left out of the
            // selection. The ASSERT only returns from this helper, so the test itself goes on.
            ASSERT_TRUE(found) << name;
        }
    }
    static WORD attributes_of(const char* path) {
        // If DosGetFileAttr fails, the EXPECT records the failure and 0xFFFF is returned, which
        // matches none of the attribute values the tests compare against.
        WORD attributes = 0xFFFF;
        EXPECT_EQ(DosGetFileAttr(path, &attributes), 0) << path;
        return attributes;
    }
    // Clicks only the boxes whose state differs, so each box ends up checked exactly when its ID
    // is in wanted. The assert confirms that the click really toggled it.
    void set_boxes(HWND dialog, std::initializer_list<int> wanted) {
        for (int id : {IDC_ATTR_ARCHIVE, IDC_ATTR_READ_ONLY, IDC_ATTR_SYSTEM, IDC_ATTR_HIDDEN}) {
            const bool want = std::find(wanted.begin(), wanted.end(), id) != wanted.end();
            if (checked(dialog, id) != want) click(dialog, id);
            ASSERT_EQ(checked(dialog, id), want) << id;
        }
    }
};

TEST_F(AttributesRun, OkSetsExactlyTheCheckedBitsOnTheSelectedFiles) {
    // "[sub]" is selected along with the files so that each step can check that the bracketed
    // directory entry is passed over and SUB keeps only its directory bit.
    select({"a.txt", "b.txt", "[sub]"});
    HWND dialog = from_detail(CMD_DETAIL_ATTRIBUTES, "Modify File Attributes");
    ASSERT_NE(dialog, 0);
    // While the dialog is open, the detail state holds its handle; Cancel and closing the detail
    // window must set it back to 0.
    EXPECT_EQ(detailState().attributesDialog, dialog);
    for (int id : {IDC_ATTR_ARCHIVE, IDC_ATTR_READ_ONLY, IDC_ATTR_SYSTEM, IDC_ATTR_HIDDEN})
        EXPECT_FALSE(checked(dialog, id)) << id;
    shot("options-attributes.png");

    struct Step {
        std::initializer_list<int> boxes;
        WORD bits;
        const char* letters;
    };
    // Each step replaces the attributes wholly: the bits are the OR of the checked boxes, and the
    // letters take four fixed places H, R, S, A, each blank when off. For example, hidden plus
    // archive gives 0x02|0x20 = 0x22 and "H  A".
    const Step steps[] = {
        {{IDC_ATTR_READ_ONLY}, 0x01, " R  "}, // the hidden, system and archive bits go
        {{IDC_ATTR_HIDDEN, IDC_ATTR_ARCHIVE}, 0x22, "H  A"},
        {{IDC_ATTR_SYSTEM, IDC_ATTR_READ_ONLY, IDC_ATTR_HIDDEN, IDC_ATTR_ARCHIVE}, 0x27, "HRSA"},
        {{}, 0x00, "    "},
    };
    for (const Step& step : steps) {
        set_boxes(dialog, step.boxes);
        ASSERT_EQ(a.answer("OK"), "");
        // OK applies the change without closing the dialog, so the same handle serves every step.
        ASSERT_TRUE(IsWindow(dialog)) << "the dialog stays for the next selection";
        for (const char* name : {"a.txt", "b.txt"}) {
            const std::string path = std::string("C:\\WORK\\") + name;
            EXPECT_EQ(attributes_of(path.c_str()), step.bits) << name;
            const DetailEntry* e = entry(name);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->attributes, step.bits) << name;
            EXPECT_STREQ(e->attributeLetters, step.letters) << name;
        }
        // C.TXT is not selected, so it keeps its starting hidden bit through every step.
        EXPECT_EQ(attributes_of("C:\\WORK\\C.TXT"), 0x02) << "not selected";
        // 0x10 is the directory bit alone: the boxes never reach SUB, although it is selected.
        EXPECT_EQ(attributes_of("C:\\WORK\\SUB"), 0x10) << "a bracketed directory names no file";
    }

    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(detailState().attributesDialog, 0);
}

TEST_F(AttributesRun, AFileThatCannotBeChangedKeepsItsRecord) {
    select({"a.txt", "b.txt"});
    HWND dialog = from_detail(CMD_DETAIL_ATTRIBUTES, "Modify File Attributes");
    ASSERT_NE(dialog, 0);
    // The file is removed after the list was filled, so setting its attributes fails while A.TXT
    // still gets the system bit (0x04).
    fs::remove(drive / "WORK" / "B.TXT"); // gone since the list was filled
    set_boxes(dialog, {IDC_ATTR_SYSTEM});
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(attributes_of("C:\\WORK\\A.TXT"), 0x04);
    EXPECT_EQ(entry("a.txt")->attributes, 0x04);
    // The failed file's record keeps its old value and letters instead of taking the requested
    // ones.
    EXPECT_EQ(entry("b.txt")->attributes, 0x27);
    EXPECT_STREQ(entry("b.txt")->attributeLetters, "HRSA");
}

TEST_F(AttributesRun, ClosingTheDetailWindowTakesTheDialogWithIt) {
    select({"a.txt"});
    HWND dialog = from_detail(CMD_DETAIL_ATTRIBUTES, "Modify File Attributes");
    ASSERT_NE(dialog, 0);
    // The detail window's Close command must also destroy the open attributes dialog and clear the
    // handle it kept.
    ASSERT_EQ(a.command(target("class=Detail"), CMD_DETAIL_CLOSE), "");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(detailState().attributesDialog, 0);
}

TEST_F(AttributesRun, ExitingWithTheDialogOpenEndsTheProgramCleanly) {
    select({"a.txt"});
    HWND dialog = from_detail(CMD_DETAIL_ATTRIBUTES, "Modify File Attributes");
    ASSERT_NE(dialog, 0);
    ASSERT_EQ(a.command(target("\"Orvantex\""), CMD_EXIT), "");
    // idle lets the messages queued by the exit run, so that the dialog, the main window and the
    // detail window are gone before the checks.
    a.idle();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(FindWindow(nullptr, "Orvantex"), 0);
    EXPECT_EQ(DetailWindow(), 0);
}

} // namespace options_test
