// List boxes: sorting and searching, selection state after clicks and keys per style, the
// notifications the user's actions send (and the program's do not), and the owner-draw protocol.
#include <algorithm>
#include <cstring>
#include <set>

#include "controls_fixture.h"

namespace {

class ListBoxTest : public ControlsTest {
  protected:
    // Creates the list, then sizes it again from the item height it reports, so that the window is
    // exactly `rows` whole items tall. The scroll and top-index numbers in the tests below depend
    // on this; for example, 4 rows over 20 items give a last top index of 16.
    HWND list(DWORD style, int rows = 5, int id = 100) {
        HWND h = make("ListBox", "", style, id, RECT{10, 10, 160, 10 + rows * 14});
        int ih = static_cast<int>(SendMessage(h, LB_GETITEMHEIGHT, 0, 0));
        MoveWindow(h, 10, 10, 150, rows * ih, TRUE);
        return h;
    }
    static void add(HWND h, std::initializer_list<const char*> texts) {
        for (auto* t : texts)
            SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    // Asks for the length first and gives LB_GETTEXT one extra byte for the terminator, then trims
    // that byte. A bad index returns the marker "<err>" so that tests can compare failures as
    // plain strings.
    static std::string text(HWND h, int i) {
        LRESULT n = SendMessage(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (n == LB_ERR) return "<err>";
        std::string s(static_cast<std::size_t>(n) + 1, '\0');
        SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
        s.resize(static_cast<std::size_t>(n));
        return s;
    }
    // Reads LB_GETCOUNT again on each pass, so the loop bound is the list's current size.
    static std::vector<std::string> texts(HWND h) {
        std::vector<std::string> out;
        for (int i = 0; i < SendMessage(h, LB_GETCOUNT, 0, 0); ++i)
            out.push_back(text(h, i));
        return out;
    }
    // LB_GETSEL returns LB_ERR (negative) for a bad index and 0 for an unselected item, so only
    // results above zero count as selected.
    static std::set<int> selected(HWND h) {
        std::set<int> out;
        for (int i = 0; i < SendMessage(h, LB_GETCOUNT, 0, 0); ++i)
            if (SendMessage(h, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) out.insert(i);
        return out;
    }
    // Clicks 3 and 2 pixels inside the item's top-left corner, away from its edges. The modifiers
    // are held only around the click, so later input sees them up. The pump lets the queued input
    // reach the list before the caller checks any state.
    static void click_item(HWND h, int index, bool shift = false, bool ctrl = false) {
        RECT r;
        SendMessage(h, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        if (shift) orv::user::key_event(VK_SHIFT, true);
        if (ctrl) orv::user::key_event(VK_CONTROL, true);
        click(h, r.left + 3, r.top + 2);
        if (shift) orv::user::key_event(VK_SHIFT, false);
        if (ctrl) orv::user::key_event(VK_CONTROL, false);
        pump();
    }
};

// Sorted order follows lstrcmpi, so punctuation and digits come before letters and "Alpha" comes
// before its longer form "ALPHA2". LB_INSERTSTRING ignores the sort: index 0 puts "zz" first, and
// -1 appends "aa" at index 7 of 8. Once the list holds 8 items, index 9 is past the end and fails.
// LB_DELETESTRING returns the count left (7), so index 7 no longer exists. Even with LBS_NOTIFY,
// the program's own changes send no notifications.
TEST_F(ListBoxTest, SortedListsSortCaseInsensitivelyAndInsertNeverSorts) {
    HWND h = list(LBS_SORT | LBS_NOTIFY);
    add(h, {"zeta", "Alpha", "[..]", "beta", "ALPHA2", "10"});
    EXPECT_EQ(texts(h), (std::vector<std::string>{"[..]", "10", "Alpha", "ALPHA2", "beta", "zeta"}));
    EXPECT_EQ(SendMessage(h, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zz")), 0);
    EXPECT_EQ(SendMessage(h, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("aa")), 7);
    EXPECT_EQ(text(h, 0), "zz");
    EXPECT_EQ(text(h, 7), "aa");
    EXPECT_EQ(SendMessage(h, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(SendMessage(h, LB_DELETESTRING, 0, 0), 7);
    EXPECT_EQ(text(h, 0), "[..]");
    EXPECT_EQ(SendMessage(h, LB_DELETESTRING, 7, 0), LB_ERR);
    SendMessage(h, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(h, LB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(notices().empty());
}

// Uses a style with no flags, which is enough for plain text and data.
TEST_F(ListBoxTest, ReadingTextsAndDataGivesLbErrForBadIndexes) {
    HWND h = list(0);
    std::string longest(300, 'x');
    add(h, {"one", longest.c_str()});
    EXPECT_EQ(text(h, 1), longest); // copied whole, no limit
    EXPECT_EQ(text(h, 2), "<err>");
    EXPECT_EQ(text(h, -1), "<err>");
    // A failed LB_GETTEXT must leave the caller's buffer untouched, so it is pre-filled with a
    // known value.
    char buf[8] = "keep";
    EXPECT_EQ(SendMessage(h, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(buf)), LB_ERR);
    EXPECT_STREQ(buf, "keep");
    // Item data is pointer-wide and kept apart from the text.
    static int record = 0;
    auto address = reinterpret_cast<LPARAM>(&record);
    // LB_SETITEMDATA returns 0 on success and LB_ERR past the last item (index 2 of 2 items). A
    // failed LB_GETITEMDATA also returns LB_ERR.
    EXPECT_EQ(SendMessage(h, LB_SETITEMDATA, 1, address), 0);
    EXPECT_EQ(SendMessage(h, LB_GETITEMDATA, 1, 0), address);
    EXPECT_EQ(text(h, 1), longest);
    EXPECT_EQ(SendMessage(h, LB_SETITEMDATA, 2, address), LB_ERR);
    EXPECT_EQ(SendMessage(h, LB_GETITEMDATA, 2, 0), LB_ERR);
}

// The search begins after `start`, and -1 means "from the top". Trace for "ap" from 0: item 1
// "Banana" fails and item 2 "apricot" matches. From 2, the search reaches "APPLE" at 4, since the
// match ignores case. From 4 it wraps to 0. "banana" from 1 goes all the way round and finds item
// 1 itself last. A start of 99 is out of range, yet the search still finds "cherry" at 3. An empty
// prefix matches the first item.
TEST_F(ListBoxTest, FindSearchesAfterTheStartAndWraps) {
    HWND h = list(0);
    add(h, {"apple", "Banana", "apricot", "cherry", "APPLE"});
    struct Row {
        int start;
        const char* text;
        bool exact;
        LRESULT found;
    };
    const Row rows[] = {
        {-1, "ap", false, 0},       {0, "ap", false, 2},        {2, "ap", false, 4},    {4, "ap", false, 0},
        {-1, "b", false, 1},        {1, "banana", false, 1},    {-1, "apple", true, 0}, {0, "apple", true, 4},
        {-1, "appl", true, LB_ERR}, {-1, "zzz", false, LB_ERR}, {99, "cher", false, 3}, {-1, "", false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.start << " " << r.text << " " << r.exact);
        EXPECT_EQ(SendMessage(h, r.exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING, static_cast<WPARAM>(r.start),
                              reinterpret_cast<LPARAM>(r.text)),
                  r.found);
    }
    // The second list takes id 101 so its notices stay apart from those of the list with id 100.
    HWND empty = list(0, 5, 101);
    EXPECT_EQ(SendMessage(empty, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a")),
              LB_ERR);
}

// In a single-selection list, LB_SETSEL and LB_GETSELCOUNT fail, and LB_SETCURSEL rejects index 3
// of 3 items. In a multiple-selection list, LB_SETCURSEL fails instead. There, LB_SETSEL with
// index -1 selects all three items, and clearing item 1 moves the caret to 1. LB_GETSELITEMS fills
// at most 4 slots and returns how many it used (2).
TEST_F(ListBoxTest, ProgramSelectionFollowsTheStyleAndSendsNothing) {
    HWND single = list(LBS_NOTIFY);
    HWND multi = list(LBS_NOTIFY | LBS_MULTIPLESEL, 5, 101);
    add(single, {"a", "b", "c"});
    add(multi, {"a", "b", "c"});
    EXPECT_EQ(SendMessage(single, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(single, LB_SETSEL, 1, 2), LB_ERR);
    EXPECT_EQ(SendMessage(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(single, LB_SETCURSEL, static_cast<WPARAM>(-1), 0),
              LB_ERR); // clears, answers LB_ERR
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(single, LB_SETCURSEL, 3, 0), LB_ERR);

    EXPECT_EQ(SendMessage(multi, LB_SETCURSEL, 1, 0), LB_ERR);
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, static_cast<LPARAM>(-1)), 0);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, FALSE, 1), 0);
    EXPECT_EQ(SendMessage(multi, LB_GETCARETINDEX, 0, 0), 1);
    int items[4] = {};
    EXPECT_EQ(SendMessage(multi, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[1], 2);
    EXPECT_EQ(SendMessage(multi, LB_SELITEMRANGE, FALSE, MAKELPARAM(0, 2)), 0);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(multi, LB_GETSEL, 3, 0), LB_ERR);
    EXPECT_TRUE(notices().empty());
    // Deleting the selected item of a single list removes the selection; later items move up.
    SendMessage(single, LB_SETCURSEL, 2, 0);
    SendMessage(single, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), 1);
    SendMessage(single, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), LB_ERR);
}

// Trace of the steps. A plain click on 2 sets the caret and anchor to 2. Shift+5 selects the range
// 2..5 from the anchor. Shift+0 replaces that range with 0..2, and the anchor stays at 2. Ctrl+6
// adds 6 and moves the anchor there. Ctrl+1 toggles 1 off, which still moves the anchor.
// Ctrl+Shift+3 adds 1..3 and keeps 0 and 6. A plain click on 4 clears everything else. Each click
// sends exactly one LBN_SELCHANGE.
TEST_F(ListBoxTest, ExtendedSelectionWithShiftAndCtrl) {
    HWND h = list(LBS_NOTIFY | LBS_EXTENDEDSEL, 8);
    add(h, {"0", "1", "2", "3", "4", "5", "6", "7"});
    struct Step {
        int item;
        bool shift, ctrl;
        std::set<int> selected;
        int caret, anchor;
    };
    const Step steps[] = {
        {2, false, false, {2}, 2, 2},      {5, true, false, {2, 3, 4, 5}, 5, 2},
        {0, true, false, {0, 1, 2}, 0, 2}, {6, false, true, {0, 1, 2, 6}, 6, 6},
        {1, false, true, {0, 2, 6}, 1, 1}, {3, true, true, {0, 1, 2, 3, 6}, 3, 1},
        {4, false, false, {4}, 4, 4},
    };
    // The LBN_SETFOCUS from this call is dropped by the clear at the start of each step.
    SetFocus(h);
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "click " << s.item << " shift " << s.shift << " ctrl " << s.ctrl);
        notices().clear();
        click_item(h, s.item, s.shift, s.ctrl);
        EXPECT_EQ(selected(h), s.selected);
        EXPECT_EQ(SendMessage(h, LB_GETCARETINDEX, 0, 0), s.caret);
        EXPECT_EQ(SendMessage(h, LB_GETANCHORINDEX, 0, 0), s.anchor);
        EXPECT_EQ(codes(), std::vector<WORD>{LBN_SELCHANGE});
    }
}

// Clicks toggle items one at a time. The notice log is never cleared here, so it starts with the
// focus that the first click gives. Four toggles (three clicks and one Space) then send four
// LBN_SELCHANGE notices, and the arrow key sends none.
TEST_F(ListBoxTest, MultipleSelectionTogglesWithClicksAndSpace) {
    HWND h = list(LBS_NOTIFY | LBS_MULTIPLESEL);
    add(h, {"a", "b", "c", "d"});
    click_item(h, 1);
    click_item(h, 3);
    EXPECT_EQ(selected(h), (std::set<int>{1, 3}));
    click_item(h, 1);
    EXPECT_EQ(selected(h), (std::set<int>{3}));
    press(VK_UP); // moves only the caret
    EXPECT_EQ(selected(h), (std::set<int>{3}));
    EXPECT_EQ(SendMessage(h, LB_GETCARETINDEX, 0, 0), 0);
    press(VK_SPACE);
    EXPECT_EQ(selected(h), (std::set<int>{0, 3}));
    EXPECT_EQ(codes(),
              (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

// There are 20 items and 4 visible rows. Page Down moves by rows minus one: from 2 to 5, with top
// index 2, so item 5 sits on the last visible row. End goes to 19 with top 16 (20 - 4). Page Up
// from 19 goes to 16 and leaves the top where it is.
TEST_F(ListBoxTest, KeysMoveTheSingleSelectionAndScroll) {
    HWND h = list(LBS_NOTIFY | WS_VSCROLL, 4);
    for (int i = 0; i < 20; ++i) {
        std::string s = "item" + std::to_string(100 + i);
        SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    SetFocus(h);
    // The notice log is cleared after focusing, so only the six moves are counted below.
    notices().clear();
    struct Step {
        int key;
        int cur, top;
    };
    const Step steps[] = {
        {VK_DOWN, 1, 0},    {VK_DOWN, 2, 0}, {VK_NEXT, 5, 2}, {VK_END, 19, 16},
        {VK_PRIOR, 16, 16}, {VK_HOME, 0, 0}, {VK_UP, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key);
        press(s.key);
        EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), s.cur);
        EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX, 0, 0), s.top);
    }
    // Up at the first item changes nothing and sends nothing.
    EXPECT_EQ(codes().size(), 6u);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 0);
    int lo = -1, hi = -1;
    GetScrollRange(h, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    // The range maximum equals the last top index, 20 items minus 4 rows.
    EXPECT_EQ(hi, 16);
    // SB_PAGEDOWN from top 0 scrolls by rows minus one, to 3.
    SendMessage(h, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX, 0, 0), 3);
    EXPECT_EQ(SendMessage(h, LB_SETTOPINDEX, 30, 0), LB_ERR);
    // Index 19 is accepted (the call returns 0), but the top index is held at 16.
    EXPECT_EQ(SendMessage(h, LB_SETTOPINDEX, 19, 0), 0);
    EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX, 0, 0), 16); // never scrolls past the last full page
}

// After sorting, the order is alpha, beta, bravo, charlie. Each "b" looks for the next b-item
// after the current one: beta at 1, then bravo at 2, then it wraps back to beta. A letter that no
// item starts with leaves the selection where it is.
TEST_F(ListBoxTest, TypingFindsTheNextItemWithThatLetter) {
    HWND h = list(LBS_NOTIFY | LBS_SORT);
    add(h, {"bravo", "alpha", "beta", "charlie"});
    SetFocus(h);
    type("b");
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 1);
    type("b");
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 2);
    type("b");
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 1);
    type("z");
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ListBoxTest, DoubleClickNotifiesOnlyWithLbsNotify) {
    HWND quiet = list(0, 5, 100);
    HWND loud = list(LBS_NOTIFY, 5, 101);
    // The second list is moved aside so that the two lists do not overlap and clicks land on the
    // intended one.
    MoveWindow(loud, 200, 10, 150, 60, TRUE);
    add(quiet, {"a", "b"});
    add(loud, {"a", "b"});
    // The final true asks for a double click at the first item. Even the quiet list selects the
    // item; it just reports nothing but focus.
    click(quiet, 3, 2, true);
    EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 0);
    // Focus notifications go whatever the style; selection and double clicks need LBS_NOTIFY.
    EXPECT_EQ(codes(), std::vector<WORD>{LBN_SETFOCUS});
    notices().clear();
    click(loud, 3, 2, true);
    // Keeps only the loud list's notices. The quiet list loses focus here, and any notice it sends
    // about that is left out.
    std::vector<WORD> got;
    for (auto& n : notices())
        if (n.control == loud) got.push_back(n.code);
    EXPECT_EQ(got, (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK}));
}

// The owner's item height is set before the list exists, because the list asks for it once while
// being created; the measure request for item 0 is recorded. Without LBS_HASSTRINGS, each add's
// lParam is stored as item data and sorted through the owner's comparisons. So 30, 10, 20, 10 end
// up as 10, 10, 20, 30.
TEST_F(ListBoxTest, OwnerDrawnWithoutStringsSortsThroughTheOwner) {
    owner_log().item_height = 18;
    HWND h = list(LBS_OWNERDRAWFIXED | LBS_SORT);
    EXPECT_EQ(owner_log().measured, std::vector<UINT>{0});
    EXPECT_EQ(SendMessage(h, LB_GETITEMHEIGHT, 0, 0), 18);
    for (LPARAM v : {30, 10, 20, 10})
        SendMessage(h, LB_ADDSTRING, 0, v);
    std::vector<LPARAM> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(SendMessage(h, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    EXPECT_EQ(order, (std::vector<LPARAM>{10, 10, 20, 30}));
    EXPECT_GT(owner_log().compares, 0);
    // A new item equal to an existing one goes before it: mark the new one by its data's address.
    EXPECT_EQ(SendMessage(h, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 2); // finds by data
    // The reported text length is the size of the stored data, not of any string.
    EXPECT_EQ(SendMessage(h, LB_GETTEXTLEN, 0, 0), static_cast<LRESULT>(sizeof(ITEMDATA)));
    // Deleting item 3 tells the owner that item 3 with data 30 is gone. The reset then reports the
    // three items left, for four deletions in all.
    SendMessage(h, LB_DELETESTRING, 3, 0);
    ASSERT_EQ(owner_log().deleted.size(), 1u);
    EXPECT_EQ(owner_log().deleted[0].itemData, 30);
    EXPECT_EQ(owner_log().deleted[0].itemID, 3u);
    SendMessage(h, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(owner_log().deleted.size(), 4u);
}

// With strings, the list sorts by lstrcmpi on the text and never asks the owner. A space and a
// hyphen come before letters, and "abc" comes before "Zed" because case is ignored.
TEST_F(ListBoxTest, OwnerDrawnWithStringsSortsByTextWithoutAsking) {
    HWND h = list(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY);
    add(h, {"Zed", "abc", "-dash", " blank"});
    EXPECT_EQ(texts(h), (std::vector<std::string>{" blank", "-dash", "abc", "Zed"}));
    EXPECT_EQ(owner_log().compares, 0);
    SendMessage(h, LB_SETCURSEL, 2, 0);
    // Drawing is cleared only after the selection is set, so the pump's paint is the only one
    // counted.
    owner_log().drawn.clear();
    pump();
    ASSERT_EQ(owner_log().drawn.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(owner_log().drawn[i].itemID, i);
        EXPECT_EQ(owner_log().drawn[i].itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(owner_log().drawn[i].CtlType, ODT_LISTBOX);
        EXPECT_EQ(owner_log().drawn[i].itemState, i == 2 ? ODS_SELECTED : 0u);
        // The item tops step by 16 pixels per row here.
        EXPECT_EQ(owner_log().drawn[i].rcItem.top, static_cast<int>(i) * 16);
    }
}

// The pump lets the first paint finish before the log is cleared, so only the drawing caused by
// focus is seen. With no items, the focus is drawn for item 0xFFFF, which is -1 in 16 bits.
TEST_F(ListBoxTest, EmptyOwnerDrawnListShowsFocusAsItemMinusOne) {
    HWND h = list(LBS_OWNERDRAWFIXED);
    pump();
    owner_log().drawn.clear();
    SetFocus(h);
    ASSERT_FALSE(owner_log().drawn.empty());
    EXPECT_EQ(owner_log().drawn[0].itemID, 0xFFFFu);
    EXPECT_EQ(owner_log().drawn[0].itemAction, ODA_FOCUS);
    EXPECT_EQ(owner_log().drawn[0].itemState & ODS_FOCUS, ODS_FOCUS);
}

// With LBS_WANTKEYBOARDINPUT, a key goes to the owner as WM_VKEYTOITEM before the list acts on it.
// The logged id holds the virtual key.
TEST_F(ListBoxTest, WantKeyboardInputAsksTheOwnerFirst) {
    HWND h = list(LBS_WANTKEYBOARDINPUT | LBS_NOTIFY);
    add(h, {"a", "b"});
    SetFocus(h);
    notices().clear();
    press(VK_DOWN);
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices()[0].msg, static_cast<UINT>(WM_VKEYTOITEM));
    EXPECT_EQ(notices()[0].id, VK_DOWN);
    EXPECT_EQ(notices()[0].control, h);
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 1); // the owner answered -1: default action
}

// This pump finishes the first paint of the list before drawing is turned off.
TEST_F(ListBoxTest, RedrawOffStopsPaintingUntilTurnedOn) {
    HWND h = list(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    pump();
    SendMessage(h, WM_SETREDRAW, FALSE, 0);
    owner_log().drawn.clear();
    add(h, {"a", "b"});
    pump();
    EXPECT_TRUE(owner_log().drawn.empty());
    SendMessage(h, WM_SETREDRAW, TRUE, 0);
    // This test invalidates the list itself after turning redraw back on. The fill test further
    // down expects a repaint without this step.
    InvalidateRect(h, nullptr, TRUE);
    pump();
    EXPECT_EQ(owner_log().drawn.size(), 2u);
}

// Thousands of sorted adds (past the size where the list keeps its items in several blocks), with
// duplicates that differ in case only, against a reference: the order lstrcmpi gives, a new item
// before the equal ones already there. The answers of the index-based messages follow it.
TEST_F(ListBoxTest, ManySortedAddsKeepTheReferenceOrder) {
    // The multiplier 7919 shares no factor with 1000, so n takes every value 0..999 once per 1000
    // adds, and each number appears three times across the 3000 adds. i%3==1 capitalizes the first
    // letter, and i%5==2 overrides that with "ITEM ".
    HWND h = list(LBS_SORT | LBS_EXTENDEDSEL);
    std::vector<std::string> added;
    for (int i = 0; i < 3000; ++i) {
        // Scrambled numbers, each text coming back in another case now and then.
        int n = (i * 7919) % 1000;
        std::string t = "item " + std::to_string(n);
        if (i % 3 == 1) t[0] = 'I';
        if (i % 5 == 2) t = "ITEM " + std::to_string(n);
        added.push_back(t);
    }
    // The reference: stable sort of the adds, latest first, so that among equal texts the one added
    // last comes first.
    std::vector<std::pair<std::string, int>> reference; // text, order of adding
    // The adds are pushed in reverse so that the stable sort keeps the latest of any equal texts
    // first.
    for (int i = static_cast<int>(added.size()) - 1; i >= 0; --i)
        reference.push_back({added[static_cast<std::size_t>(i)], i});
    std::stable_sort(reference.begin(), reference.end(), [](const auto& a, const auto& b) {
        return lstrcmpi(a.first.c_str(), b.first.c_str()) < 0;
    });
    for (std::size_t i = 0; i < added.size(); ++i) {
        LRESULT at = SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(added[i].c_str()));
        // Each add answers the index where the item is now: the first of the equal texts.
        ASSERT_NE(at, LB_ERR);
        // The item just before the new one must compare strictly lower. This proves that the new
        // item landed ahead of every equal text.
        ASSERT_EQ(text(h, static_cast<int>(at)), added[i]) << i;
        if (at > 0) {
            ASSERT_LT(lstrcmpi(text(h, static_cast<int>(at) - 1).c_str(), added[i].c_str()), 0) << i;
        }
        // Data rides with its item, whatever moves around it.
        SendMessage(h, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    }
    ASSERT_EQ(SendMessage(h, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(added.size()));
    for (std::size_t i = 0; i < reference.size(); ++i) {
        ASSERT_EQ(text(h, static_cast<int>(i)), reference[i].first) << i;
        // The data check shows that each item's data moved with its item through every later
        // insertion.
        ASSERT_EQ(SendMessage(h, LB_GETITEMDATA, i, 0), reference[i].second) << i;
    }
    // Searches find the first item of a run of equals, after the start, wrapping.
    auto index_of_first = [&](const std::string& t) {
        for (std::size_t i = 0; i < reference.size(); ++i)
            if (lstrcmpi(reference[i].first.c_str(), t.c_str()) == 0) return static_cast<LRESULT>(i);
        return static_cast<LRESULT>(LB_ERR);
    };
    for (const char* t : {"item 0", "ITEM 999", "Item 500", "item 5000"})
        EXPECT_EQ(SendMessage(h, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t)),
                  index_of_first(t))
            << t;
    // A prefix search for "item 99" finds "item 99" itself, because it sorts before "item
    // 990".."item 999". That is why the exact-match helper gives the same index.
    EXPECT_EQ(SendMessage(h, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("item 99")),
              index_of_first("item 99"));

    // Selection, caret and top index stay on their items while others come and go before them.
    const int chosen = 2500;
    const LRESULT chosen_data = SendMessage(h, LB_GETITEMDATA, chosen, 0);
    SendMessage(h, LB_SETSEL, TRUE, chosen);
    SendMessage(h, LB_SETTOPINDEX, 2400, 0);
    // After k deletions the chosen item is at 2500 - k. The largest deleted index is 1797, and the
    // chosen item is never below 1900, so it always survives. The single add sorts first (the
    // space after "a" comes before the "i" of "item"), which moves everything down by one: 2401
    // items in all.
    for (int i = 0; i < 600; ++i)
        SendMessage(h, LB_DELETESTRING, static_cast<WPARAM>(i * 3), 0); // spread over blocks
    SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a first item"));
    const LRESULT caret = SendMessage(h, LB_GETCARETINDEX, 0, 0);
    ASSERT_NE(caret, LB_ERR);
    EXPECT_EQ(SendMessage(h, LB_GETITEMDATA, static_cast<WPARAM>(caret), 0), chosen_data);
    EXPECT_EQ(SendMessage(h, LB_GETSEL, static_cast<WPARAM>(caret), 0), 1);
    EXPECT_EQ(selected(h), std::set<int>{static_cast<int>(caret)});
    EXPECT_EQ(SendMessage(h, LB_GETCOUNT, 0, 0), 3000 - 600 + 1);
    EXPECT_EQ(text(h, 0), "a first item");
}

// A list filled with redraw off paints nothing meanwhile, then repaints once and shows its new
// scroll range when redraw comes back on, without the program invalidating it.
TEST_F(ListBoxTest, AFillWithRedrawOffRepaintsOnceWhenTurnedOn) {
    // Adds 500 sorted items with redraw off. The multiplier 37 shares no factor with 500, so each
    // text "name 0".."name 499" is added exactly once.
    HWND h = list(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT | WS_VSCROLL);
    pump();
    SendMessage(h, WM_SETREDRAW, FALSE, 0);
    owner_log().drawn.clear();
    for (int i = 0; i < 500; ++i) {
        std::string t = "name " + std::to_string((i * 37) % 500);
        SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    pump();
    EXPECT_TRUE(owner_log().drawn.empty());
    // No InvalidateRect follows. Turning redraw back on must by itself give one paint of each
    // visible row.
    SendMessage(h, WM_SETREDRAW, TRUE, 0);
    pump();
    std::vector<UINT> items_drawn;
    for (const auto& d : owner_log().drawn)
        items_drawn.push_back(d.itemID);
    RECT client;
    GetClientRect(h, &client);
    // The row count comes from the owner's item height and the client height, so the expected
    // scroll maximum is 500 minus the visible rows.
    const int rows = client.bottom / static_cast<int>(owner_log().item_height);
    ASSERT_GT(rows, 0);
    std::vector<UINT> once;
    for (int i = 0; i < rows; ++i)
        once.push_back(static_cast<UINT>(i));
    EXPECT_EQ(items_drawn, once) << "each visible item drawn once";
    int lo = 0, hi = 0;
    GetScrollRange(h, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 500 - rows);
}

// Without LBS_NOINTEGRALHEIGHT a list is shortened to whole items when made and when sized;
// with it, and for variable owner-drawn lists, it keeps the height it is given.
TEST_F(ListBoxTest, ListsShowWholeItemsUnlessAskedNotTo) {
    // A throwaway list with id 90 measures the default item height. The later lists use ids 91 and
    // up. Requiring more than 2 pixels keeps ih/2 at least one pixel and still below a whole item.
    HWND probe = make("ListBox", "", 0, 90, RECT{0, 0, 100, 100});
    const int ih = static_cast<int>(SendMessage(probe, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(ih, 2);
    DestroyWindow(probe);
    struct Row {
        DWORD style;
        int given;    // client height asked for
        int expected; // client height kept
        int resized;  // ... after the program makes it two items higher
    };
    // Heights are rounded down to whole items: 5.5 rows become 5, and 3 rows plus one pixel become
    // 3. After two items are added, 7.5 rows become 7. Half a row is kept as it is when the list
    // is made, but half a row plus two items (2.5 rows) becomes 2.
    const Row rows[] = {
        {0, 5 * ih + ih / 2, 5 * ih, 7 * ih},
        {0, 5 * ih, 5 * ih, 7 * ih},
        {WS_VSCROLL, 3 * ih + 1, 3 * ih, 5 * ih},
        {0, ih / 2, ih / 2, 2 * ih}, // lower than one item: kept
        {LBS_NOINTEGRALHEIGHT, 5 * ih + ih / 2, 5 * ih + ih / 2, 7 * ih + ih / 2},
        {LBS_OWNERDRAWVARIABLE, 5 * ih + ih / 2, 5 * ih + ih / 2, 7 * ih + ih / 2},
    };
    int id = 91;
    for (const Row& r : rows) {
        HWND h = make("ListBox", "", r.style, id++, RECT{0, 0, 100, r.given});
        RECT client;
        GetClientRect(h, &client);
        EXPECT_EQ(client.bottom, r.expected) << "style " << r.style << ", given " << r.given;
        // Sized again by the program, it keeps to whole items too.
        MoveWindow(h, 0, 0, 100, r.given + 2 * ih, TRUE);
        GetClientRect(h, &client);
        EXPECT_EQ(client.bottom, r.resized) << "style " << r.style << " after sizing";
        DestroyWindow(h);
    }
}

} // namespace
