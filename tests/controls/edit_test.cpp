// Edit controls: typing and editing keys, selection messages, limits, lines of a multi-line
// edit, undo, the clipboard and the EN_ notifications.
#include <tuple>

#include "controls_fixture.h"

#include "win16/clipboard.h"

namespace {

class EditTest : public ControlsTest {
  protected:
    static std::string text_of(HWND h) {
        char buf[512] = {};
        GetWindowText(h, buf, sizeof buf);
        return buf;
    }
    static std::pair<int, int> sel(HWND h) {
        LRESULT r = SendMessage(h, EM_GETSEL, 0, 0);
        // EM_GETSEL puts the selection's start in the low word and its end in the high word.
        return {LOWORD(r), HIWORD(r)};
    }
};

TEST_F(EditTest, SettingTheTextNotifiesAsTheTargetDid) {
    HWND single = make("Edit", "", ES_AUTOHSCROLL, 307, RECT{0, 0, 200, 20});
    HWND multi = make("Edit", "", ES_MULTILINE, 420, RECT{0, 30, 200, 130});
    notices().clear();
    SetWindowText(single, "abc");
    SetWindowText(multi, "abc");
    // Three in all: EN_UPDATE and EN_CHANGE from the single-line edit, then only EN_UPDATE from
    // the multi-line one.
    ASSERT_EQ(notices().size(), 3u);
    EXPECT_EQ(notices()[0].code, EN_UPDATE);
    EXPECT_EQ(notices()[1].code, EN_CHANGE);
    EXPECT_EQ(notices()[1].id, 307);
    EXPECT_EQ(notices()[1].control, single);
    EXPECT_EQ(notices()[2].code, EN_UPDATE); // a multi-line edit sends no EN_CHANGE here
    EXPECT_EQ(notices()[2].control, multi);
    // Text set by the program does not mark the edit modified.
    EXPECT_EQ(SendMessage(single, EM_GETMODIFY, 0, 0), FALSE);
}

TEST_F(EditTest, TypingAndEditingKeys) {
    HWND h = make("Edit", "", ES_AUTOHSCROLL, 1, RECT{0, 0, 200, 20});
    SetFocus(h);
    notices().clear();
    type("hello");
    EXPECT_EQ(text_of(h), "hello");
    EXPECT_EQ(sel(h), std::make_pair(5, 5));
    // Five characters, each sending its pair of notifications.
    EXPECT_EQ(codes().size(), 10u); // EN_UPDATE and EN_CHANGE per character
    press(VK_LEFT);
    press(VK_LEFT);
    // Two Lefts put the caret between "hel" and "lo", so Backspace removes the second 'l'.
    press(VK_BACK);
    EXPECT_EQ(text_of(h), "helo");
    press(VK_HOME);
    press(VK_DELETE);
    EXPECT_EQ(text_of(h), "elo");
    hold(VK_SHIFT, true);
    press(VK_END);
    hold(VK_SHIFT, false);
    // Shift held while End is pressed extends the selection from the caret at 0 to the end at 3.
    EXPECT_EQ(sel(h), std::make_pair(0, 3));
    type("x");
    // Typing over the selection replaces it, so "elo" becomes "x".
    EXPECT_EQ(text_of(h), "x");
    EXPECT_EQ(SendMessage(h, EM_GETMODIFY, 0, 0), TRUE);
    EXPECT_EQ(SendMessage(h, EM_CANUNDO, 0, 0), TRUE);
    SendMessage(h, EM_UNDO, 0, 0);
    // Undo restores the text as it was before the replacement.
    EXPECT_EQ(text_of(h), "elo");
}

TEST_F(EditTest, TheSystemCaretFollowsTheEditWhileItHasTheFocus) {
    HWND h = make("Edit", "", ES_MULTILINE | ES_AUTOHSCROLL, 1, RECT{0, 0, 200, 60});
    HWND other = make("Edit", "", ES_AUTOHSCROLL, 2, RECT{0, 70, 200, 90});
    SetFocus(h);
    type("ab");
    HDC dc = GetDC(h);
    SelectObject(dc, static_cast<HFONT>(SendMessage(h, WM_GETFONT, 0, 0)));
    SIZE ab{}, line{};
    GetTextExtentPoint(dc, "ab", 2, &ab);
    GetTextExtentPoint(dc, "X", 1, &line);
    ReleaseDC(h, dc);
    POINT p{};
    GetCaretPos(&p);
    // The caret sits after "ab", plus a 2-pixel left margin the expectations use throughout.
    EXPECT_EQ(p.x, 2 + ab.cx);
    EXPECT_EQ(p.y, 0);
    press(VK_RETURN);
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 2);
    // The height of one line is taken from the extent of "X" in the edit's font.
    EXPECT_EQ(p.y, line.cy) << "second line";
    press(VK_HOME);
    // Home then Up leaves the caret at the first line's start; End then moves it past "ab".
    press(VK_UP);
    press(VK_END);
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 2 + ab.cx);
    EXPECT_EQ(p.y, 0);
    // The caret is drawn on the text: the pixel under it is inverted after a paint.
    UpdateWindow(h);
    dc = GetDC(h);
    // One pixel below the caret's top, still on the caret, past the text's end: the background
    // there shows inverted as black.
    EXPECT_EQ(GetPixel(dc, p.x, p.y + 1), RGB(0, 0, 0));
    ReleaseDC(h, dc);
    // The focus moves on: the other edit owns the caret now, at its own text's start.
    SetFocus(other);
    UpdateWindow(h);
    dc = GetDC(h);
    // Once the focus has left, the same pixel shows the window colour again, so the caret is no
    // longer drawn over h.
    EXPECT_EQ(GetPixel(dc, p.x, p.y + 1), GetSysColor(COLOR_WINDOW));
    ReleaseDC(h, dc);
    GetCaretPos(&p);
    // The other edit is empty, so its caret stands at the left margin.
    EXPECT_EQ(p.x, 2);
}

TEST_F(EditTest, MultiLineEditShowsItsFirstVisibleLineOnItsBar) {
    HWND h = make("Edit", "", ES_MULTILINE | WS_VSCROLL, 1, RECT{0, 0, 200, 80});
    pump();
    int lo = -1, hi = -1;
    GetScrollRange(h, SB_VERT, &lo, &hi);
    // With no text every line fits, and the bar's range collapses to 0 rather than the bar being
    // removed.
    EXPECT_EQ(hi, 0) << "every line fits";
    EXPECT_NE(GetWindowLong(h, GWL_STYLE) & static_cast<LONG>(WS_VSCROLL), 0) << "the bar stays";
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += "last";
    SetWindowText(h, text.c_str());
    pump();
    GetScrollRange(h, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_GT(hi, 10);
    // The range's top is the line count less the lines the 80-pixel box shows, so it falls between
    // 11 and 20.
    EXPECT_LT(hi, 21) << "the range ends at the last page, not the last line";
    SendMessage(h, EM_LINESCROLL, 0, MAKELPARAM(3, 0)); // lines in the low word
    pump();
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 3);
    // The thumb dragged by the user scrolls the text.
    SendMessage(h, WM_VSCROLL, SB_THUMBTRACK, MAKELPARAM(7, 0));
    EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE, 0, 0), 7);
    // Dropping the thumb at the range's top makes that line the first visible one and puts the bar
    // there too.
    SendMessage(h, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(hi, 0));
    pump();
    EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE, 0, 0), hi);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), hi);
}

TEST_F(EditTest, SetSelAndReplaceSel) {
    HWND h = make("Edit", "c:\\windows", ES_AUTOHSCROLL, 1, RECT{0, 0, 200, 20});
    // A start of 0 with an end of 0xFFFF reaches past the text, so all 10 characters of
    // "c:\windows" are selected.
    SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
    EXPECT_EQ(sel(h), std::make_pair(0, 10)); // select all
    // A start of 0xFFFF removes the selection, leaving start and end equal.
    SendMessage(h, EM_SETSEL, 0, MAKELPARAM(static_cast<WORD>(-1), 0));
    EXPECT_EQ(sel(h).first, sel(h).second); // selection removed
    SendMessage(h, EM_SETSEL, 0, MAKELPARAM(3, 10));
    // Positions 3 to 10 cover "windows"; afterwards the caret stands after the inserted "dos", at
    // 6.
    SendMessage(h, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("dos"));
    EXPECT_EQ(text_of(h), "c:\\dos");
    EXPECT_EQ(sel(h), std::make_pair(6, 6));
}

TEST_F(EditTest, LimitCaseAndReadOnly) {
    HWND h = make("Edit", "", ES_UPPERCASE, 110, RECT{0, 0, 200, 20});
    SendMessage(h, EM_LIMITTEXT, 2, 0);
    SetFocus(h);
    notices().clear();
    type("abc");
    // ES_UPPERCASE turns the letters to capitals, and the limit of 2 rejects the third one.
    EXPECT_EQ(text_of(h), "AB");
    EXPECT_EQ(codes().back(), EN_MAXTEXT);
    SendMessage(h, EM_SETREADONLY, TRUE, 0);
    // A read-only edit ignores the Backspace; the text keeps both letters.
    press(VK_BACK);
    EXPECT_EQ(text_of(h), "AB");
    // The program's own text is not cut to the limit.
    SetWindowText(h, "long text");
    EXPECT_EQ(text_of(h), "long text");
}

TEST_F(EditTest, MultiLineLinesAndGetLine) {
    HWND h = make("Edit", "", ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 420, RECT{0, 0, 200, 60});
    SetWindowText(h, "first\r\nsecond line\r\n\r\nlast");
    // The lines are "first", "second line", an empty one and "last".
    EXPECT_EQ(SendMessage(h, EM_GETLINECOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(h, EM_LINEINDEX, 1, 0), 7);
    EXPECT_EQ(SendMessage(h, EM_LINEINDEX, 3, 0), 22);
    // Four lines exist, so index 4 is out of range and answers -1.
    EXPECT_EQ(SendMessage(h, EM_LINEINDEX, 4, 0), -1);
    // EM_LINELENGTH takes a character index; 8 falls inside "second line", whose length is 11.
    EXPECT_EQ(SendMessage(h, EM_LINELENGTH, 8, 0), 11);
    EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, 22, 0), 3);
    char buf[32] = {};
    *reinterpret_cast<WORD*>(buf) = 6;
    // The buffer's first WORD gives its size, 6; the edit copies "second" over it without a
    // terminator and returns the count.
    EXPECT_EQ(SendMessage(h, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buf)), 6);
    EXPECT_EQ(std::string(buf, 6), "second");
    SendMessage(h, EM_LINESCROLL, 0, MAKELPARAM(2, 0));
    EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
    // Enter inserts a line break; Backspace removes CR LF whole.
    SetFocus(h);
    // Position 5 is the end of "first".
    SendMessage(h, EM_SETSEL, 0, MAKELPARAM(5, 5));
    press(VK_RETURN);
    EXPECT_EQ(SendMessage(h, EM_GETLINECOUNT, 0, 0), 5);
    // Backspace right after the new break takes both its characters, so one line goes away again.
    press(VK_BACK);
    EXPECT_EQ(SendMessage(h, EM_GETLINECOUNT, 0, 0), 4);
}

TEST_F(EditTest, WordWrapWithoutAutoHScroll) {
    // Without ES_AUTOHSCROLL the 80-pixel-wide edit wraps the text onto several lines.
    HWND h = make("Edit", "", ES_MULTILINE, 1, RECT{0, 0, 80, 200});
    SetWindowText(h, "one two three four five six seven eight");
    EXPECT_GT(SendMessage(h, EM_GETLINECOUNT, 0, 0), 2);
    // Lines break at blanks: every line after the first starts a word.
    std::string all = text_of(h);
    for (int i = 1; i < SendMessage(h, EM_GETLINECOUNT, 0, 0); ++i) {
        auto start = SendMessage(h, EM_LINEINDEX, static_cast<WPARAM>(i), 0);
        // The character just before each line's start must be a blank, so no word is split between
        // lines.
        EXPECT_EQ(all[static_cast<std::size_t>(start) - 1], ' ');
    }
}

TEST_F(EditTest, CutAndPasteThroughTheClipboard) {
    HWND a = make("Edit", "copy me", ES_AUTOHSCROLL, 1, RECT{0, 0, 200, 20});
    HWND b = make("Edit", "", ES_AUTOHSCROLL, 2, RECT{0, 30, 200, 50});
    SendMessage(a, EM_SETSEL, 0, MAKELPARAM(0, 4));
    SendMessage(a, WM_CUT, 0, 0);
    EXPECT_EQ(text_of(a), " me");
    SendMessage(b, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(b), "copy");
    HWND pw = make("Edit", "secret", ES_PASSWORD, 3, RECT{0, 60, 200, 80});
    SendMessage(pw, EM_SETSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
    SendMessage(pw, WM_COPY, 0, 0); // passwords are never copied
    SendMessage(b, EM_SETSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
    SendMessage(b, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(b), "copy");
    EXPECT_EQ(SendMessage(pw, EM_GETPASSWORDCHAR, 0, 0), '*');
}

TEST_F(EditTest, AMultiLineEditWrapsAfterBlanksAndBreaksWordsLongerThanALine) {
    HWND h = make("Edit", "", ES_MULTILINE, 1, RECT{0, 0, 120, 200});
    RECT client;
    GetClientRect(h, &client);
    HDC dc = GetDC(h);
    SelectObject(dc, static_cast<HFONT>(SendMessage(h, WM_GETFONT, 0, 0)));
    // Measures text in the edit's own font, with the same DC the edit's lines are checked against.
    auto width = [dc](const std::string& text) {
        SIZE size{};
        GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word" + std::to_string(i) + " ";
    // A long text without a blank must still lay out at once, a box width at a time.
    const std::string unbroken(20000, 'x');
    // Holds references to the two strings, which outlive the loop; blanks tells which checks
    // apply.
    struct Case {
        const std::string& text;
        bool blanks;
    };
    for (const Case& c : {Case{words, true}, Case{unbroken, false}}) {
        const std::string& text = c.text;
        SCOPED_TRACE(text.size());
        SetWindowText(h, text.c_str());
        const int lines = static_cast<int>(SendMessage(h, EM_GETLINECOUNT, 0, 0));
        ASSERT_GT(lines, 2);
        int expected_start = 0;
        for (int i = 0; i < lines; ++i) {
            const int start = static_cast<int>(SendMessage(h, EM_LINEINDEX, static_cast<WPARAM>(i), 0));
            // EM_LINELENGTH takes a character index, and the line's start is one that lies on that
            // line.
            const int length = static_cast<int>(SendMessage(h, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
            // Each line must begin where the one before ended, so the lines cover the text without
            // gaps or overlap.
            ASSERT_EQ(start, expected_start) << "line " << i;
            const std::string line =
                text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
            // Every line fits the client width less the 2-pixel left margin.
            EXPECT_LE(width(line), client.right - 2) << "line " << i;
            const bool last = i == lines - 1;
            if (!last && c.blanks) {
                EXPECT_EQ(line.back(), ' ') << "line " << i;
            } else if (!last) {
                // As many characters as fit.
                EXPECT_GT(width(line + 'x'), client.right - 2) << "line " << i;
            }
            // After the last line this must equal the text's length, as checked below.
            expected_start = start + length;
        }
        EXPECT_EQ(expected_start, static_cast<int>(text.size()));
    }
    ReleaseDC(h, dc);
}

} // namespace

// A multi-line edit expands a tab to the next stop, 8 average characters apart from the line's
// start, for drawing, the caret and the mouse alike; a single-line edit keeps it as a character.
TEST_F(EditTest, AMultiLineEditExpandsTabsToStopsOfEightAverageCharacters) {
    HWND h = make("Edit", "", ES_MULTILINE | ES_AUTOHSCROLL, 1, RECT{0, 0, 300, 60});
    SetWindowText(h, "ab\tX\r\n\tY");
    HDC dc = GetDC(h);
    SelectObject(dc, static_cast<HFONT>(SendMessage(h, WM_GETFONT, 0, 0)));
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SIZE ab{}, tab_char{};
    GetTextExtentPoint(dc, "ab", 2, &ab);
    GetTextExtentPoint(dc, "\t", 1, &tab_char);
    ReleaseDC(h, dc);
    // The first tab stop, 8 average character widths from the line's start.
    const int stop = 8 * tm.tmAveCharWidth;
    // "ab" must be narrower than one stop, or the tab would reach a later stop and the expected
    // positions would be wrong.
    ASSERT_LT(ab.cx, stop);

    SetFocus(h);
    POINT p{};
    for (auto [pos, x, y] :
         {std::tuple{3, stop, 0}, std::tuple{2, ab.cx, 0}, std::tuple{7, stop, tm.tmHeight}}) {
        SendMessage(h, EM_SETSEL, 0, MAKELPARAM(pos, pos));
        GetCaretPos(&p);
        EXPECT_EQ(p.x, 2 + x) << pos;
        EXPECT_EQ(p.y, y) << pos;
    }
    // Nothing is drawn between the text before the tab and the stop; the X stands at the stop.
    SetFocus(0);
    UpdateWindow(h);
    dc = GetDC(h);
    int inked_gap = 0, inked_x = 0;
    // The scan starts one pixel after "ab" and ends at the stop: any ink there would mean the tab
    // drew something.
    for (int x = 2 + ab.cx + 1; x < 2 + stop; ++x)
        for (int y = 0; y < tm.tmHeight; ++y)
            inked_gap += GetPixel(dc, x, y) != GetSysColor(COLOR_WINDOW);
    for (int x = 2 + stop; x < 2 + stop + tm.tmAveCharWidth; ++x)
        for (int y = 0; y < tm.tmHeight; ++y)
            inked_x += GetPixel(dc, x, y) != GetSysColor(COLOR_WINDOW);
    ReleaseDC(h, dc);
    EXPECT_EQ(inked_gap, 0);
    EXPECT_GT(inked_x, 0);

    // A click just past the stop puts the caret after the tab.
    SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 + stop + 1, 2));
    SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(2 + stop + 1, 2));
    EXPECT_EQ(sel(h), (std::pair<int, int>{3, 3}));

    HWND single = make("Edit", "", ES_AUTOHSCROLL, 2, RECT{0, 70, 300, 90});
    SetWindowText(single, "ab\tX");
    SetFocus(single);
    SendMessage(single, EM_SETSEL, 0, MAKELPARAM(3, 3));
    GetCaretPos(&p);
    // A single-line edit measures the tab as one character of the font instead of expanding it to
    // a stop.
    EXPECT_EQ(p.x, 2 + ab.cx + tab_char.cx);
}
