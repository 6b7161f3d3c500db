// The history list's line for an entry: its number, a description that fits the list's text
// column, and the source column.
#include "clip_fixture.h"

namespace clipboard_test {
namespace {

// Gives each case a list box inside a top-level frame for FormatEntryLine to write into.
class EntryLine : public ClipTest {
  protected:
    void SetUp() override {
        ClipTest::SetUp();
        frame = top("History");
        list = CreateWindow("ListBox", "", WS_CHILD | LBS_HASSTRINGS | LBS_USETABSTOPS, 0, 0, 400, 200, frame,
                            0, kInstance, nullptr);
        ASSERT_NE(list, 0);
    }
    // The block is freed right after the push, so every later check relies on what the stack kept
    // of it.
    void add(const std::string& bytes, int format, HWND source = 0) {
        HGLOBAL h = block(bytes);
        ASSERT_EQ(PushEntry(stack(), source, h, format), 1);
        GlobalFree(h);
    }
    // The line FormatEntryLine makes for entry n of a one-entry stack.
    std::string line_for(const std::string& bytes, int format) {
        // Releasing the stack and emptying the list makes each call see a fresh one-entry stack
        // whose line is item 0 of the list.
        ReleaseAllEntries(stack());
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        // The source window's title shows up in the line as "[Notepad - A.TXT<<]".
        add(bytes, format, top("Notepad - A.TXT"));
        EXPECT_EQ(FormatEntryLine(stack(), list, 1), 1);
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }

    HWND frame = 0;
    HWND list = 0;
};

TEST_F(EntryLine, DescribesTextsByTheirTextAndOtherFormatsByName) {
    struct Case {
        std::string bytes;
        int format;
        std::string line;
    };
    const std::string source = "[Notepad - A.TXT<<]";
    // A text shows its bytes up to the first zero, with a tab turned into a blank, and a lone zero
    // gives an empty description. Other formats get a fixed name, and an unregistered number such
    // as 0xC123 gets the generic one.
    for (const Case& c : {Case{std::string("hello\0", 6), kClipText, "[ 1] hello\t" + source},
                          Case{std::string("a\tb\0", 4), kClipText, "[ 1] a b\t" + source},
                          Case{std::string("\0", 1), kClipText, "[ 1] \t" + source},
                          Case{std::string("oem\0", 4), CF_OEMTEXT, "[ 1] oem\t" + source},
                          Case{std::string(60, '\0'), kClipBitmap, "[ 1] <Bitmap>\t" + source},
                          Case{std::string(20, '\0'), kClipMetafilePicture, "[ 1] <MetaFile>\t" + source},
                          Case{"x", CF_DIB, "[ 1] <DIB Format>\t" + source},
                          Case{"x", CF_PALETTE, "[ 1] <Palette Info>\t" + source},
                          Case{"x", 0xC123, "[ 1] <Other Clipboard Format>\t" + source}}) {
        EXPECT_EQ(line_for(c.bytes, c.format), c.line) << c.format;
    }
}

TEST_F(EntryLine, LongTextsAreCutToTheColumn) {
    // Narrow characters fit: 78 are shown whole, 79 or more lose the last two of the 79.
    EXPECT_EQ(line_for(std::string(78, '.') + '\0', kClipText),
              "[ 1] " + std::string(78, '.') + "\t[Notepad - A.TXT<<]");
    // Example: 79 dots keep 77, the same as 300 dots do.
    EXPECT_EQ(line_for(std::string(79, '.') + '\0', kClipText),
              "[ 1] " + std::string(77, '.') + "\t[Notepad - A.TXT<<]");
    EXPECT_EQ(line_for(std::string(300, '.') + '\0', kClipText),
              "[ 1] " + std::string(77, '.') + "\t[Notepad - A.TXT<<]");
    // Wide characters stop at the column: a shorter cut, two characters short of the one too wide.
    const std::string wide(70, 'W');
    // Seventy W characters must be cut to fewer than 68 but more than 10, all taken from the start
    // of the text.
    const std::string line = line_for(wide + '\0', kClipText);
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos);
    const std::string shown = line.substr(5, tab - 5);
    EXPECT_LT(shown.size(), 68u);
    EXPECT_GT(shown.size(), 10u);
    EXPECT_EQ(shown, wide.substr(0, shown.size()));
}

TEST_F(EntryLine, LinesGoToTheirNumbersPlaceAndMissingEntriesGiveNothing) {
    for (const char* text : {"oldest", "middle", "newest"})
        add(std::string(text) + '\0', kClipText);
    for (int n : {1, 2, 3})
        ASSERT_EQ(FormatEntryLine(stack(), list, n), 1);
    // Number 4 does not exist in a three-entry stack, so the call returns 0 and adds no line.
    EXPECT_EQ(FormatEntryLine(stack(), list, 4), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    char text[256] = {};
    SendMessage(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
    // Entry 3 is the oldest push, and with no source window its column reads "[Unknown]".
    EXPECT_EQ(std::string(text), "[ 3] oldest\t[Unknown]");
}

} // namespace
} // namespace clipboard_test
