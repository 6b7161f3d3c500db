// The main window's menu bar as a user finds it after the first start: popups, items, their
// order, separators and the marks the default settings give.
#include <vector>

#include "program_fixture.h"

namespace program_test {
namespace {

// One expected entry, matched by its position in the popup; an id of 0 marks a separator, whose
// text is never compared.
struct Item {
    UINT id; // 0: a separator
    const char* text;
};

// A top-level popup: its title is compared with the bar's string at the same position, and its
// items must appear in exactly this order.
struct Popup {
    const char* title;
    std::vector<Item> items;
};

// Built once, on the first call, as a function-local static and handed out by reference; the test
// walks popups and items by index, so reordering an entry here changes what is expected at that
// position.
const std::vector<Popup>& MenuTable() {
    static const std::vector<Popup> table = {
        {"&File",
         {{512, "&Copy"},
          {511, "&Move"},
          {530, "&Delete"},
          {513, "&Run"},
          {3783, "Re&Name"},
          {3784, "Compare"},
          {3489, "&Search"},
          {3488, "&View"},
          {3490, "Select &All     Alt A"},
          {0, ""},
          {507, "&Minimi&ze"},
          {501, "E&xit"}}},
        {"&Directories", {{525, "&Create Dir"}, {526, "&Delete Current Dir"}, {527, "&File Details"}}},
        {"&Clipboard", {{500, "&Copy to Clipboard"}, {537, "&History"}, {538, "&View Clipboard"}}},
        {"&Options",
         {{586, "&File Manipulation...  "},
          {588, "&Display Mini Program Icons"},
          {347, "&Include Directories in File List"},
          {325, "Incl&ude Hidden and System Files in List"},
          {587, "&Mouse..."},
          {506, "&Clipboard..."},
          {5088, "&Highlight Colors..."},
          {0, ""},
          {509, "Force Icons to Default Position"},
          {510, "Sho&w Icons"}}},
        {"&Help",
         {{999, "&Help on Help"}, {900, "&Introduction"}, {901, "Inde&x"}, {0, ""}, {502, "&About"}}},
    };
    return table;
}

// Reads a label by position into an 80-byte buffer, so a longer label comes back cut to 79
// characters; if the read fails, the zeroed buffer yields an empty string.
std::string text_at(HMENU menu, int position) {
    char text[80] = {};
    GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

TEST_F(ProgramRun, TheMenuBarHoldsEveryCommandInItsPlace) {
    start();
    HMENU bar = GetMenu(main);
    ASSERT_NE(bar, 0);
    const auto& table = MenuTable();
    // Counts are checked first so that the by-position loops neither run past the real menu nor
    // leave extra entries unchecked.
    ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(table.size()));
    for (int p = 0; p < static_cast<int>(table.size()); ++p) {
        SCOPED_TRACE(table[p].title);
        EXPECT_EQ(text_at(bar, p), table[p].title);
        HMENU popup = GetSubMenu(bar, p);
        ASSERT_NE(popup, 0);
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(table[p].items.size()));
        for (int i = 0; i < static_cast<int>(table[p].items.size()); ++i) {
            const Item& it = table[p].items[i];
            UINT flags = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
            // A separator has no command id or label, so only its MF_SEPARATOR flag is checked.
            if (it.id == 0) {
                EXPECT_TRUE(flags & MF_SEPARATOR) << "position " << i;
                continue;
            }
            EXPECT_EQ(GetMenuItemID(popup, i), it.id) << it.text;
            EXPECT_EQ(text_at(popup, i), it.text);
        }
    }
    // The default settings mark mini icons, Force Icons to Default Position and Show Icons; the
    // file list shows neither directories nor hidden files.
    for (UINT id : {588u, 509u, 510u})
        EXPECT_TRUE(GetMenuState(bar, id, MF_BYCOMMAND) & MF_CHECKED) << id;
    // MF_BYCOMMAND on the bar also searches its popups, so these ids are found without naming the
    // Options popup.
    for (UINT id : {347u, 325u})
        EXPECT_FALSE(GetMenuState(bar, id, MF_BYCOMMAND) & MF_CHECKED) << id;
}

} // namespace
} // namespace program_test
