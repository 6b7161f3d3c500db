// The history stack as captures fill it: new entries on top, the depth that recycles the oldest,
// renumbering, entry numbers outside the stack, and where each entry came from.
#include "clip_fixture.h"

namespace clipboard_test {
namespace {

using HistoryStack = ClipTest;

TEST_F(HistoryStack, NewEntriesGoOnTopAndTheOldestFallsOffAtTheDepth) {
    depth = 3;
    for (const char* text : {"A", "B", "C", "D"})
        ASSERT_EQ(push_text(text), 1);
    EXPECT_EQ(entries(), (std::vector<Entry>{{1, kClipText, held("D"), "Unknown"},
                                             {2, kClipText, held("C"), "Unknown"},
                                             {3, kClipText, held("B"), "Unknown"}}));
    // A's entry was recycled for D in its list place: the list still has three entries, the
    // first one created now being the newest.
    EXPECT_EQ(list_numbers(), (std::vector<int>{1, 3, 2}));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->prev, nullptr);
    EXPECT_EQ(head->next->prev, head);
    EXPECT_EQ(head->next->next->prev, head->next);
}

TEST_F(HistoryStack, RemovingAndPushingKeepTheNumbersDense) {
    for (const char* text : {"one", "two", "three", "four", "five"})
        push_text(text);
    RemoveEntry(stack(), 2); // "four"
    std::vector<std::string> texts;
    for (const Entry& e : entries())
        texts.push_back(e.data.c_str());
    EXPECT_EQ(texts, (std::vector<std::string>{"five", "three", "two", "one"}));
    EXPECT_EQ(entries().back().number, 4);
    push_text("six");
    EXPECT_EQ(entries().size(), 5u);
    EXPECT_EQ(entries()[0].data, held("six"));
    EXPECT_EQ(entries()[4].data, held("one"));
}

TEST_F(HistoryStack, EntriesLeftAboveALoweredDepthAreNeverRecycled) {
    for (const char* text : {"1", "2", "3", "4", "5"})
        push_text(text);
    depth = 2; // as after the options lowered it
    push_text("new");
    // The entry that reached depth + 1 was recycled; those above only grow in number.
    EXPECT_EQ(list_numbers(), (std::vector<int>{6, 5, 4, 1, 2}));
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries()[0].data, held("new"));
    EXPECT_EQ(entries()[1].data, held("5"));
}

TEST_F(HistoryStack, NumbersOutsideTheStackAreIllegal) {
    depth = 3;
    push_text("only");
    struct Case {
        int n;
        bool entry;
        bool illegal;
    };
    for (const Case& c : {Case{0, false, true}, Case{-1, false, true}, Case{4, false, true},
                          Case{1, true, false}, Case{2, false, false}}) {
        orv::user::reset_message_boxes();
        if (c.illegal) orv::user::answer_next_message_box(IDOK);
        EXPECT_EQ(EntryByNumber(stack(), c.n) != nullptr, c.entry) << c.n;
        ASSERT_EQ(boxes_saying("Illegal Entry Number"), c.illegal ? 1 : 0) << c.n;
        if (c.illegal) {
            const auto& box = orv::user::message_box_log().back();
            EXPECT_EQ(box.caption, "Orvantex");
            EXPECT_EQ(box.owner, 0);
            EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONSTOP);
            EXPECT_FALSE(box.toolkit);
        }
    }
    orv::user::answer_next_message_box(IDOK);
    orv::user::answer_next_message_box(IDOK);
    EXPECT_EQ(EntryData(stack(), 0), 0);
    EXPECT_EQ(EntryFormat(stack(), 0), 0);
}

TEST_F(HistoryStack, TheSourceNamesTheTitledWindowAndItsTitledAncestor) {
    HWND notepad = top("Notepad - A.TXT");
    HWND untitledTop = top("");
    HWND orvantex = top("Orvantex");
    HWND bare = child(orvantex, "");
    HWND edit = child(orvantex, "Edit text");
    HWND inner = child(child(top("Outer"), ""), "Inner");
    HWND longParent = top("A title of sixty characters that goes on and on and on.......");
    HWND underLong = child(longParent, "Short");
    struct Case {
        HWND owner;
        const char* source;
    };
    for (const Case& c :
         {Case{notepad, "Notepad - A.TXT<<"}, Case{bare, "Orvantex<<"}, Case{edit, "Edit text<<Orvantex"},
          Case{inner, "Inner<<Outer"},
          Case{underLong, "Short<<A title of sixty characters that goes on and on"},
          Case{untitledTop, "Unknown"}, Case{child(untitledTop, ""), "Unknown"}, Case{0, "Unknown"}}) {
        push_text("x", c.owner);
        EXPECT_EQ(entries()[0].source, c.source);
    }
}

TEST_F(HistoryStack, APushWithoutMemoryLeavesTheStackAsItWas) {
    depth = 2;
    push_text("kept 1");
    push_text("kept 2");
    const std::vector<Entry> before = entries();
    // The data copy, then the source text: either one failing leaves everything as it was.
    for (int failing : {1, 2}) {
        orv::user::reset_message_boxes();
        HGLOBAL h = block("lost");
        orv::user::answer_next_message_box(IDOK);
        orv::core::fail_allocation_number(static_cast<std::uint64_t>(failing));
        EXPECT_EQ(PushEntry(stack(), 0, h, kClipText), 0);
        orv::core::clear_allocation_failures();
        GlobalFree(h);
        EXPECT_EQ(boxes_saying("Out of Memory"), 1) << failing;
        EXPECT_EQ(entries(), before) << failing;
        EXPECT_EQ(list_numbers(), (std::vector<int>{2, 1}));
    }
}

} // namespace
} // namespace clipboard_test
