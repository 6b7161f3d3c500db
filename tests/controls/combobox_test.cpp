// Combo boxes: the CB_ messages over the list, the field's text, dropping and choosing with the
// mouse and keys, and the CBN_ notifications.
#include "controls_fixture.h"

namespace {

class ComboBoxTest : public ControlsTest {
  protected:
    static std::string text_of(HWND h) {
        char buf[128] = {};
        GetWindowText(h, buf, sizeof buf);
        return buf;
    }
};

// Sorted order makes the list "[-a-]", "[-c-]", "[-d-]" whatever the order of adding, so the
// indexes checked below refer to that order.
TEST_F(ComboBoxTest, DropDownListMirrorsTheListAndShowsTheSelection) {
    HWND c = make("ComboBox", "", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 316, RECT{10, 10, 150, 110});
    for (const char* s : {"[-c-]", "[-a-]", "[-d-]"})
        SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 3);
    // A wParam of -1 searches from the list's start; the prefix "[-C" matches "[-c-]" at index 1
    // although the case differs.
    EXPECT_EQ(SendMessage(c, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[-C")), 1);
    EXPECT_EQ(SendMessage(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[-d-]")),
              2);
    // Index 5 lies past the three items, so the length query answers CB_ERR instead of a length.
    EXPECT_EQ(SendMessage(c, CB_GETLBTEXTLEN, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(text_of(c), "[-c-]");
    // CB_SELECTSTRING finds the item by prefix, as CB_FINDSTRING does, and also selects it, so the
    // field's text follows.
    EXPECT_EQ(SendMessage(c, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[-d")), 2);
    EXPECT_EQ(text_of(c), "[-d-]");
    EXPECT_TRUE(notices().empty()); // the program's changes send nothing
    // The field is one line high; the rest is the dropped list's.
    RECT r;
    GetWindowRect(c, &r);
    // The window was created 100 pixels high, yet its own rectangle keeps only the field's height.
    EXPECT_LT(r.bottom - r.top, 40);
    SendMessage(c, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 2);
    SendMessage(c, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 0);
    // Emptying the list also clears the field's text, which showed the selection.
    EXPECT_EQ(text_of(c), "");
}

TEST_F(ComboBoxTest, KeysInTheClosedFieldChangeTheSelection) {
    // Without CBS_SORT the items keep the order they were added: "one", "two", "three".
    HWND c = make("ComboBox", "", CBS_DROPDOWNLIST, 102, RECT{10, 10, 150, 110});
    for (const char* s : {"one", "two", "three"})
        SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SetFocus(c);
    // Clearing here drops what the focus change sent, so only the key presses are checked.
    notices().clear();
    press(VK_DOWN);
    press(VK_DOWN);
    // Starting with no selection, the first Down selects index 0 and the second index 1.
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(text_of(c), "two");
    EXPECT_EQ(codes(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE}));
    for (auto& n : notices())
        EXPECT_EQ(n.id, 102);
}

TEST_F(ComboBoxTest, ClickDropsTheListAndAClickInItChooses) {
    HWND c = make("ComboBox", "", CBS_DROPDOWNLIST, 306, RECT{10, 10, 150, 110});
    for (const char* s : {"one", "two", "three"})
        SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // The click also gives the combo the focus, which is why CBN_SETFOCUS opens the expected list.
    click(c, 5, 5);
    EXPECT_EQ(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    int h = static_cast<int>(SendMessage(c, CB_GETITEMHEIGHT, 0, 0));
    RECT field;
    GetClientRect(c, &field);
    // The list lies just below the field: its third item.
    click(c, 5, field.bottom + 2 * h + 2);
    EXPECT_EQ(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(text_of(c), "three");
    std::vector<WORD> want{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP};
    EXPECT_EQ(codes(), want);
}

TEST_F(ComboBoxTest, DropDownWithEditReportsEditing) {
    HWND c = make("ComboBox", "", CBS_DROPDOWN, 307, RECT{10, 10, 150, 110});
    SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("*.txt"));
    SetFocus(c);
    notices().clear();
    type("a");
    EXPECT_EQ(text_of(c), "a");
    EXPECT_EQ(codes(), (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
    SendMessage(c, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(text_of(c), "*.txt");
    // After CB_SETCURSEL the whole new text is selected: start 0 in the low word, end 5 (the
    // length of "*.txt") in the high word.
    EXPECT_EQ(SendMessage(c, CB_GETEDITSEL, 0, 0), MAKELRESULT(0, 5));
}

TEST_F(ComboBoxTest, OwnerDrawnComboAsksForTheFieldAndTheItems) {
    owner_log().item_height = 15;
    HWND c = make("ComboBox", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT, 316,
                  RECT{10, 10, 150, 110});
    // The parent is asked twice while the combo is created, first with item id 0 and then with
    // 0xFFFF, and both times answers 15.
    EXPECT_EQ(owner_log().measured, (std::vector<UINT>{0, 0xFFFF}));
    // An index of -1 asks for the field's height, which took the 15 answered above.
    EXPECT_EQ(SendMessage(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 15);
    SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
    SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A"));
    // With CBS_HASSTRINGS the combo sorts the strings itself, so the parent is never asked to
    // compare; "A" goes before "b" and lands at index 0.
    EXPECT_EQ(owner_log().compares, 0);
    SendMessage(c, CB_SETCURSEL, 1, 0);
    owner_log().drawn.clear();
    // The owner-drawn field is painted only while the queue is pumped, so the log is cleared first
    // and read afterwards.
    pump();
    ASSERT_FALSE(owner_log().drawn.empty());
    EXPECT_EQ(owner_log().drawn[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(owner_log().drawn[0].CtlID, 316u);
    // The field is drawn with the selected item, index 1, which holds "b".
    EXPECT_EQ(owner_log().drawn[0].itemID, 1u);
    EXPECT_EQ(text_of(c), "b");
}

} // namespace
