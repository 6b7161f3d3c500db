// Find Next's search, as a table.
#include <gtest/gtest.h>

#include "programs/notepad/text_search.h"

namespace {

// FindText gives the position of the first match at or after from, or nullopt. For "one two one"
// from 1, the match at 0 is passed over and the next one is found at 8. An empty pattern never
// matches, and a start at or past the end gives nullopt rather than failing.
TEST(TextSearch, Cases) {
    const struct {
        const char* text;
        const char* pattern;
        std::size_t from;
        bool match_case;
        std::optional<std::size_t> found;
    } cases[] = {
        {"one two one", "one", 0, true, 0},
        {"one two one", "one", 1, true, 8},
        {"one two one", "one", 9, true, std::nullopt},
        {"One two", "one", 0, true, std::nullopt},
        {"One two", "one", 0, false, 0},
        {"gro\xDF GR\xD6\xDF"
         "E",
         "gr\xF6\xDF", 0, false, 5}, // ANSI letters beyond ASCII
        {"abc", "", 0, false, std::nullopt},
        {"abc", "abcd", 0, false, std::nullopt},
        {"abc", "c", 3, false, std::nullopt},
        {"abc", "c", 7, false, std::nullopt}, // a start past the end
        {"line\r\nnext", "\r\nn", 0, true, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(notepad::FindText(c.text, c.pattern, c.from, c.match_case), c.found)
            << c.text << " / " << c.pattern << " from " << c.from;
}

} // namespace
