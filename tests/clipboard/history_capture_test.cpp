// What the running host's capture keeps of a clipboard change, seen through the history dialog:
// the bitmap size limit, and a text above the 64 KB of a saved entry taken and put back whole.
#include "history_fixture.h"

namespace history_test {
namespace {

using HistoryCapture = HistoryTest;

TEST_F(HistoryCapture, BitmapsAreKeptUpTo65535BytesOfBits) {
    struct Case {
        int height; // of a 256-pixel wide bitmap of 8 bits a pixel: 256 bytes a line
        bool kept;
    };
    for (const Case& c : {Case{255, true}, Case{256, false}}) {
        SCOPED_TRACE(c.height);
        SetClipboard(
            {{CF_TEXT, [] { return SharedText("beside it"); }},
             {CF_BITMAP, [&c] { return static_cast<HANDLE>(CreateBitmap(256, c.height, 1, 8, nullptr)); }}});
        OpenHistory();
        const auto lines = ListLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].find("<Bitmap>") != std::string::npos, c.kept) << lines[0];
        // The text of the same change is kept either way.
        EXPECT_EQ(lines[c.kept ? 1 : 0].rfind(c.kept ? "[ 2] beside it" : "[ 1] beside it", 0), 0u);
        ASSERT_EQ(a.answer("Cancel"), "");
    }
}

TEST_F(HistoryCapture, ATextOf70000BytesIsTakenAndPutBackWhole) {
    std::string text;
    for (int line = 0; text.size() < 70000; ++line)
        text += "line " + std::to_string(line) + " of a long text\r\n";
    text.resize(70000);
    ASSERT_EQ(a.clip_text(text), "");
    ASSERT_EQ(a.clip_text("newer"), "");
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    // Compared as a flag: a failure must not print 70,000 characters.
    EXPECT_TRUE(entries[1].data.substr(0, text.size()) == text);
    EXPECT_EQ(entries[1].data.find_first_not_of('\0', text.size()), std::string::npos);

    OpenHistory();
    ASSERT_EQ(a.item(Target(DialogPath(IDC_CLIPHIST_LIST)), ListLines()[1], false, false, false), "");
    // Only the start shows in the edit box; all of it goes back.
    EXPECT_TRUE(EditText() == text.substr(0, 19999));
    ASSERT_EQ(a.answer("OK"), "");
    const std::string back = ClipboardText();
    EXPECT_EQ(back.size(), text.size());
    EXPECT_TRUE(back == text);
    entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(std::string(entries[0].data.c_str()) == text);
}

} // namespace
} // namespace history_test
