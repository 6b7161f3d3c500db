// The clipboard history dialog as a user works it: the list of entries and its lines, the
// newest entry shown on opening, selecting texts and pictures, Delete, editing, OK, OK && View,
// Cancel and closing, an empty history, and no memory for the selection.
#include "history_fixture.h"

namespace history_test {
namespace {

using Lines = std::vector<std::string>;

// Drives the dialog through the host's automation object `a`. Each step is asserted against an
// empty string, which is what the helpers return when the step succeeded.
class HistoryDialog : public HistoryTest {
  protected:
    // Puts each text on the clipboard as another program would; the host captures each.
    void ClipTexts(std::initializer_list<const char*> texts) {
        // Each text is its own clipboard change, so the last one becomes entry 1.
        for (const char* t : texts)
            ASSERT_EQ(a.clip_text(t), "");
    }
    void Select(const std::string& line) {
        // Picks a line by its full text, tab and source column included. Passing true as the first
        // flag, as the double-click case does, would put the entry back; with all three flags
        // false the line is only selected.
        ASSERT_EQ(a.item(Target(DialogPath(IDC_CLIPHIST_LIST)), line, false, false, false), "");
    }
    static int SelectedIndex() {
        // LB_GETCURSEL gives LB_ERR, which is -1, when no line is selected.
        return static_cast<int>(SendDlgItemMessage(Dialog(), IDC_CLIPHIST_LIST, LB_GETCURSEL, 0, 0));
    }
    static bool EditShown() {
        HWND edit = GetDlgItem(Dialog(), IDC_CLIPHIST_TEXT);
        // The box counts as shown only when it is both visible and enabled.
        return IsWindowVisible(edit) && IsWindowEnabled(edit);
    }
    std::vector<std::string> EntryTexts() {
        std::vector<std::string> out;
        for (const Shown& e : Entries())
            out.push_back(e.format == kClipText ? std::string(e.data.c_str())
                                                : "<" + std::to_string(e.format) + ">");
        return out;
    }
};

TEST_F(HistoryDialog, OpensWithEveryEntryListedAndTheNewestShown) {
    ClipTexts({"first", "second", "third"});
    OpenHistory();
    ASSERT_NE(Dialog(), 0);
    EXPECT_EQ(ListLines(),
              (Lines{"[ 1] third\t[Unknown]", "[ 2] second\t[Unknown]", "[ 3] first\t[Unknown]"}));
    // Index 0 is the top line, entry 1, the newest text.
    EXPECT_EQ(SelectedIndex(), 0);
    EXPECT_EQ(EditText(), "third");
    EXPECT_TRUE(EditShown());
    // A text entry has no picture window.
    EXPECT_EQ(Picture(), 0);
    // The list's texts and headings are the dialog's own.
    char heading[32] = {};
    GetDlgItemText(Dialog(), IDC_CLIPHIST_SOURCE_HEADING, heading, sizeof heading);
    EXPECT_STREQ(heading, "[Source of Data]");

    Select("[ 3] first\t[Unknown]");
    EXPECT_EQ(EditText(), "first");
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_EQ(Dialog(), 0);
    // lastResult records how the dialog ended.
    EXPECT_EQ(host_stack().lastResult, IDCANCEL);
    // Cancel leaves the clipboard and the history as they were.
    EXPECT_EQ(ClipboardText(), "third");
    EXPECT_EQ(EntryTexts(), (Lines{"third", "second", "first"}));
}

TEST_F(HistoryDialog, ADepthOfThreeKeepsTheNewestThreeOfFourTexts) {
    host_stack().depth = 3;
    ClipTexts({"A", "B", "C", "D"});
    OpenHistory();
    // With a depth of 3, the push of D drops A, the oldest, and the numbers stay 1 to 3.
    EXPECT_EQ(ListLines(), (Lines{"[ 1] D\t[Unknown]", "[ 2] C\t[Unknown]", "[ 3] B\t[Unknown]"}));
    ASSERT_EQ(a.answer("Cancel"), "");
}

TEST_F(HistoryDialog, ALongTextsLineIsCutButTheEditShowsItWhole) {
    const std::string longText(120, '.');
    ClipTexts({longText.c_str()});
    OpenHistory();
    // The 120 dots are cut to 77, the same cut as for any text of 79 or more narrow characters.
    EXPECT_EQ(ListLines(), (Lines{"[ 1] " + std::string(77, '.') + "\t[Unknown]"}));
    EXPECT_EQ(EditText(), longText);
    ASSERT_EQ(a.answer("Cancel"), "");
}

TEST_F(HistoryDialog, ATextOfMoreThan32000CharactersShowsIts19999First) {
    struct Case {
        std::size_t length;
        std::size_t shown;
    };
    // Exactly 32000 characters show whole while 32001 show only 19999, so the limit lies between
    // the two.
    for (const Case& c : {Case{40000, 19999}, Case{32000, 32000}, Case{32001, 19999}}) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        // A letter every 97 characters makes text taken from the wrong offset differ from the
        // expected substring.
        for (std::size_t i = 0; i < text.size(); i += 97)
            text[i] = static_cast<char>('a' + i % 26);
        ASSERT_EQ(a.clip_text(text), "");
        OpenHistory();
        EXPECT_EQ(EditText(), text.substr(0, c.shown));
        ASSERT_EQ(a.answer("Cancel"), "");
    }
}

TEST_F(HistoryDialog, DeleteRemovesTheEntryAtTheCaretAndRenumbersTheRest) {
    ClipTexts({"one", "two", "three", "four", "five"});
    OpenHistory();
    // Entry 2 is "four"; deleting it moves "three", "two" and "one" up to numbers 2, 3 and 4.
    Select("[ 2] four\t[Unknown]");
    ASSERT_EQ(a.key("Delete"), "");
    EXPECT_EQ(ListLines(), (Lines{"[ 1] five\t[Unknown]", "[ 2] three\t[Unknown]", "[ 3] two\t[Unknown]",
                                  "[ 4] one\t[Unknown]"}));
    // The first line is selected and shown again.
    EXPECT_EQ(SelectedIndex(), 0);
    EXPECT_EQ(EditText(), "five");
    // The stack changed at once, before the dialog ends.
    EXPECT_EQ(EntryTexts(), (Lines{"five", "three", "two", "one"}));
    ASSERT_EQ(a.answer("Cancel"), "");
    // Cancel does not bring the deleted entry back.
    EXPECT_EQ(EntryTexts(), (Lines{"five", "three", "two", "one"}));
}

TEST_F(HistoryDialog, DeletingTheLastEntryEmptiesTheListAndOkThenLeavesTheClipboard) {
    ClipTexts({"only"});
    OpenHistory();
    ASSERT_EQ(a.key("Delete"), "");
    EXPECT_EQ(ListLines(), Lines{});
    EXPECT_EQ(Entries().size(), 0u);
    // OK with nothing selected puts nothing back, so the clipboard still holds "only" and no entry
    // is captured.
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(Dialog(), 0);
    EXPECT_EQ(ClipboardText(), "only");
    EXPECT_EQ(Entries().size(), 0u);
}

TEST_F(HistoryDialog, AnEmptyHistoryGivesAnEmptyListAndOkChangesNothing) {
    OpenHistory();
    ASSERT_NE(Dialog(), 0);
    EXPECT_EQ(ListLines(), Lines{});
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(Dialog(), 0);
    // An empty history still ends with IDOK.
    EXPECT_EQ(host_stack().lastResult, IDOK);
    EXPECT_EQ(Entries().size(), 0u);
}

TEST_F(HistoryDialog, EntryFourPutBackBecomesEntryOne) {
    ClipTexts({"one", "two", "three", "four", "five"});
    OpenHistory();
    // Entry 4 of five is the second text pushed.
    Select("[ 4] two\t[Unknown]");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(Dialog(), 0);
    EXPECT_EQ(ClipboardText(), "two");
    // The capture of the put-back adds it on top; the old copy moved up to 5.
    EXPECT_EQ(EntryTexts(), (Lines{"two", "five", "four", "three", "two", "one"}));
    OpenHistory();
    const Lines lines = ListLines();
    ASSERT_EQ(lines.size(), 6u);
    // Only the start of the line is compared, because the put-back's source column is the history
    // dialog's own title.
    EXPECT_EQ(lines[0].rfind("[ 1] two\t[Orvantex Clipboard Stack History<<", 0), 0u) << lines[0];
    EXPECT_EQ(lines[4], "[ 5] two\t[Unknown]");
    ASSERT_EQ(a.answer("Cancel"), "");
}

TEST_F(HistoryDialog, ADoubleClickPutsTheLineBackAsOkDoes) {
    ClipTexts({"older", "newer"});
    OpenHistory();
    // The first flag set to true makes this a double click.
    ASSERT_EQ(a.item(Target(DialogPath(IDC_CLIPHIST_LIST)), "[ 2] older\t[Unknown]", true, false, false), "");
    EXPECT_EQ(Dialog(), 0);
    EXPECT_EQ(host_stack().lastResult, IDOK);
    EXPECT_EQ(ClipboardText(), "older");
}

TEST_F(HistoryDialog, EditedTextGoesBackUnderTheEntrysFormatAndTheEntryStays) {
    ClipTexts({"original text", "newest"});
    OpenHistory();
    Select("[ 2] original text\t[Unknown]");
    ASSERT_EQ(a.click(Target(DialogPath(IDC_CLIPHIST_TEXT))), "");
    // The edit box must have the focus before End and the typing can reach it.
    ASSERT_EQ(GetFocus(), GetDlgItem(Dialog(), IDC_CLIPHIST_TEXT));
    ASSERT_EQ(a.key("End"), "");
    ASSERT_EQ(a.type(" edited"), "");
    EXPECT_EQ(EditText(), "original text edited");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(ClipboardText(), "original text edited");
    // The edited text arrived as text and was captured; the entry it came from is unchanged.
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].format, kClipText);
    EXPECT_EQ(std::string(entries[0].data.c_str()), "original text edited");
    // Entry 2 is "newest", so the text the edit came from is now entry 3.
    EXPECT_EQ(std::string(entries[2].data.c_str()), "original text");
}

TEST_F(HistoryDialog, SelectingAnotherLineForgetsAnEdit) {
    ClipTexts({"kept", "other"});
    OpenHistory();
    ASSERT_EQ(a.click(Target(DialogPath(IDC_CLIPHIST_TEXT))), "");
    ASSERT_EQ(a.type("typed "), "");
    // The typing went into the newest entry's text; picking entry 2 reloads the box and the typed
    // words are lost.
    Select("[ 2] kept\t[Unknown]");
    EXPECT_EQ(EditText(), "kept");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(ClipboardText(), "kept");
}

TEST_F(HistoryDialog, ABitmapHidesTheEditBoxAndATextBringsItBack) {
    // A single change offering both text and a bitmap yields two entries.
    SetClipboard({{CF_TEXT, [] { return SharedText("words"); }},
                  {CF_BITMAP, [] { return static_cast<HANDLE>(HalvesBitmap(40, 20)); }}});
    OpenHistory();
    // Both formats of the one change are entries, the one enumerated last on top.
    const Lines lines = ListLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("[ 1] <Bitmap>\t[Clip Host<<]", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("[ 2] words\t", 0), 0u) << lines[1];

    HWND picture = Picture();
    ASSERT_NE(picture, 0);
    EXPECT_TRUE(IsWindowVisible(picture));
    EXPECT_FALSE(EditShown());
    // It lies over the edit box: same left and top, six borders narrower, one pixel shorter.
    RECT edit, over;
    GetWindowRect(GetDlgItem(Dialog(), IDC_CLIPHIST_TEXT), &edit);
    GetWindowRect(picture, &over);
    EXPECT_EQ(over.left, edit.left);
    EXPECT_EQ(over.top, edit.top);
    // Example: with a 1-pixel border, an edit box 200 pixels wide gives a picture 194 pixels wide.
    EXPECT_EQ(over.right - over.left, edit.right - edit.left - 6 * GetSystemMetrics(SM_CXBORDER));
    EXPECT_EQ(over.bottom - over.top, edit.bottom - edit.top - 1);

    Select(lines[1]);
    // Picking a text takes the picture away and brings the edit box back.
    EXPECT_EQ(Picture(), 0);
    EXPECT_TRUE(EditShown());
    EXPECT_EQ(EditText(), "words");
    ASSERT_EQ(a.answer("Cancel"), "");
}

TEST_F(HistoryDialog, OkPutsABitmapBackAsABitmap) {
    SetClipboard({{CF_BITMAP, [] { return static_cast<HANDLE>(HalvesBitmap(40, 20)); }}});
    ClipTexts({"later text"});
    OpenHistory();
    Select(ListLines()[1]);
    ASSERT_EQ(a.answer("OK"), "");
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].format, kClipBitmap);
    // Description and bits come back the same.
    EXPECT_EQ(entries[0].data, entries[2].data);
}

TEST_F(HistoryDialog, OkAndViewStartsTheClipboardViewerOrBringsItUp) {
    ClipTexts({"look"});
    OpenHistory();
    ASSERT_EQ(a.answer("OK & View"), "");
    EXPECT_EQ(host_stack().lastResult, IDC_CLIPHIST_VIEW);
    EXPECT_EQ(ClipboardText(), "look");
    // The viewer is found by its window class, "Clipboard".
    HWND viewer = FindWindow("Clipboard", nullptr);
    ASSERT_NE(viewer, 0);
    EXPECT_TRUE(IsWindowVisible(viewer));

    // A second time the running viewer is shown normally and given the focus; none is started.
    ShowWindow(viewer, SW_MINIMIZE);
    a.idle();
    OpenHistory();
    ASSERT_EQ(a.answer("OK & View"), "");
    EXPECT_EQ(FindWindow("Clipboard", nullptr), viewer);
    EXPECT_FALSE(IsIconic(viewer));
    EXPECT_EQ(GetFocus(), viewer);
    int viewers = 0;
    // Counts the top-level windows of class "Clipboard" to show that no second viewer was started.
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassName(w, name, sizeof name);
        viewers += lstrcmpi(name, "Clipboard") == 0;
    }
    EXPECT_EQ(viewers, 1);
}

TEST_F(HistoryDialog, ClosingFromTheSystemMenuIsCancelAndShowsTheMainWindow) {
    ClipTexts({"stays"});
    // The host is minimized first, so the test can see closing the dialog restore it.
    ShowWindow(host, SW_MINIMIZE);
    a.idle();
    OpenHistory();
    ASSERT_EQ(a.key("Alt+F4"), "");
    EXPECT_EQ(Dialog(), 0);
    EXPECT_EQ(host_stack().lastResult, IDCANCEL);
    EXPECT_FALSE(IsIconic(host));
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(HistoryDialog, WithoutMemoryForTheSelectionTheDialogDoesNotOpen) {
    ClipTexts({"text"});
    // The next message box is answered with IDOK, and every allocation above 65000 bytes fails
    // while the dialog tries to open. The failures are cleared right after, so the checks that
    // follow allocate normally.
    orv::user::answer_next_message_box(IDOK);
    orv::core::fail_allocations_above(65000);
    OpenHistory();
    orv::core::clear_allocation_failures();
    EXPECT_EQ(Dialog(), 0);
    // A lastResult of 0 shows that the dialog never ran.
    EXPECT_EQ(host_stack().lastResult, 0);
    int outOfMemory = 0;
    for (const auto& b : orv::user::message_box_log())
        outOfMemory += b.text == "Out of Memory";
    EXPECT_EQ(outOfMemory, 1);
    // The failed opening leaves the history untouched.
    EXPECT_EQ(Entries().size(), 1u);
}

} // namespace
} // namespace history_test

namespace history_test {
namespace {

// The look: the history with a text, a bitmap and a metafile picture, the bitmap shown. Written
// to docs/images with ORV_DOC_IMAGES set.
TEST_F(HistoryDialog, ScreenshotOfTheHistoryWithATextABitmapAndAPicture) {
    SetClipboard({{CF_METAFILEPICT, [] { return BlackPicture(MM_ANISOTROPIC, -400, -200); }}});
    SetClipboard({{CF_BITMAP, [] { return static_cast<HANDLE>(HalvesBitmap(120, 60)); }}});
    ASSERT_EQ(a.clip_text("Meeting notes: bring the quarterly figures\tand the new price list"), "");
    OpenHistory();
    Select(ListLines()[1]);
    ASSERT_NE(Picture(), 0);
    const fs::path shot = ShotPath("clipboard-history.png");
    ASSERT_EQ(a.screenshot(shot), "");
    // The screenshot must exist as a file after the call.
    EXPECT_TRUE(fs::exists(shot));
    ASSERT_EQ(a.answer("Cancel"), "");
}

} // namespace
} // namespace history_test
