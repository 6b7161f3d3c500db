// NOTEPAD.EXE run headless: the command line, editing and saving, Save As, the question before
// changes are dropped, Find, a file too large for it, and two copies at once.
#include <algorithm>

#include "dos/faults.h"
#include "notepad_fixture.h"
#include "programs/notepad/text_file.h"
#include "session/session_end.h"

namespace notepad_test {
namespace {

// Tests count message boxes whose text equals this string exactly, so the wording must match the
// question Notepad shows before changes are dropped, with the document name (or "(Untitled)") put
// in.
const std::string kSaveQuestion(const std::string& name) {
    return "The text in the " + name + " file has changed.\n\nDo you want to save the changes?";
}

// Every test gets a fresh drive C:, virtual clock and prepared session from NotepadRun's SetUp,
// and everything is reset again in TearDown.
class Notepad : public NotepadRun {};

TEST_F(Notepad, OpensTheFileOnItsCommandLineAfterTheEditorSettingsBlanks) {
    write_bytes(drive / "X.TXT", "first line\r\nsecond line\r\n");
    // Two blanks stand between the program name and the path; both must be skipped for the title
    // to come out as X.TXT.
    HWND w = start("notepad.exe  C:\\X.TXT");
    ASSERT_NE(w, 0);
    EXPECT_EQ(text_of(w), "Notepad - X.TXT");
    EXPECT_EQ(text_of(edit_of(w)), "first line\r\nsecond line\r\n");
    // A freshly loaded file counts as unchanged, so closing or New would not ask the save
    // question.
    EXPECT_FALSE(SendMessage(edit_of(w), EM_GETMODIFY, 0, 0));
    EXPECT_EQ(GetFocus(), edit_of(w));
}

TEST_F(Notepad, WinIniTxtAssociationFindsAndStartsIt) {
    write_bytes(drive / "NOTES.TXT", "associated");
    char program[144] = {};
    // FindExecutable reports success with a value above 32; the program it found through the txt
    // association starts the file just as a typed command line would.
    ASSERT_GT(FindExecutable("C:\\NOTES.TXT", nullptr, program), 32);
    HWND w = start(std::string(program) + " C:\\NOTES.TXT");
    ASSERT_NE(w, 0);
    EXPECT_EQ(text_of(w), "Notepad - NOTES.TXT");
    EXPECT_EQ(text_of(edit_of(w)), "associated");
}

TEST_F(Notepad, StartsUntitledWithoutAFile) {
    HWND w = start("NOTEPAD.EXE");
    ASSERT_NE(w, 0);
    EXPECT_EQ(text_of(w), "Notepad - (Untitled)");
    EXPECT_EQ(text_of(edit_of(w)), "");
    // The edit fills the client area.
    RECT client, edit;
    GetClientRect(w, &client);
    GetWindowRect(edit_of(w), &edit);
    EXPECT_EQ(edit.right - edit.left, client.right - client.left);
    EXPECT_EQ(edit.bottom - edit.top, client.bottom - client.top);
}

// Answering Yes only names the document; the file stays absent until the first Save writes it.
TEST_F(Notepad, AMissingFileOnTheCommandLineMayBeCreated) {
    HWND w = start("notepad.exe C:\\NEW.TXT");
    ASSERT_NE(w, 0);
    answer("Yes");
    EXPECT_EQ(boxes_saying("Cannot find the NEW.TXT file.\n\nDo you want to create a new file?"), 1);
    EXPECT_EQ(text_of(w), "Notepad - NEW.TXT");
    EXPECT_FALSE(fs::exists(drive / "NEW.TXT"));
    type("hello");
    command(w, CMD_SAVE);
    EXPECT_EQ(read_bytes(drive / "NEW.TXT"), "hello");
}

TEST_F(Notepad, EditAndSaveWritesTheFileAndClearsTheChange) {
    write_bytes(drive / "X.TXT", "text");
    HWND w = start("notepad.exe C:\\X.TXT");
    ASSERT_NE(w, 0);
    // End puts the caret after "text"; the typed carriage return is saved as a CR LF pair, so
    // "text" + "ual\rnext" becomes "textual\r\nnext".
    ASSERT_EQ(a.key("End"), "");
    type("ual\rnext");
    EXPECT_TRUE(SendMessage(edit_of(w), EM_GETMODIFY, 0, 0));
    command(w, CMD_SAVE);
    EXPECT_EQ(read_bytes(drive / "X.TXT"), "textual\r\nnext");
    EXPECT_EQ(text_of(w), "Notepad - X.TXT");
    EXPECT_FALSE(SendMessage(edit_of(w), EM_GETMODIFY, 0, 0));
    // Closing now asks nothing.
    PostMessage(w, WM_CLOSE, 0, 0);
    a.idle();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(notepads_running(), 0);
    EXPECT_TRUE(orv::user::message_box_log().empty());
}

TEST_F(Notepad, AFailedSaveSaysSoAndKeepsTheFileAndTheChange) {
    write_bytes(drive / "X.TXT", "old");
    HWND w = start("notepad.exe C:\\X.TXT");
    ASSERT_NE(w, 0);
    // The caret starts at 0 after loading, so the typed text goes in front: the edit now holds
    // "new old".
    type("new ");
    // The next write fails as if the disk were full; the save must leave the old bytes on disk and
    // keep the modified flag set.
    orv::dos::inject_fault({orv::dos::FaultKind::DiskFull, "", 1});
    command(w, CMD_SAVE);
    answer("OK");
    EXPECT_EQ(boxes_saying("Cannot save the X.TXT file. The disk may be full or write-protected.\n\n"
                           "The file on the disk was not changed."),
              1);
    EXPECT_EQ(read_bytes(drive / "X.TXT"), "old");
    EXPECT_TRUE(SendMessage(edit_of(w), EM_GETMODIFY, 0, 0));
}

TEST_F(Notepad, SaveAsWritesTheNewFileAndRetitles) {
    write_bytes(drive / "X.TXT", "same");
    fs::create_directories(drive / "DOCS");
    HWND w = start("notepad.exe C:\\X.TXT");
    ASSERT_NE(w, 0);
    command(w, CMD_SAVE_AS);
    type("C:\\DOCS\\COPY"); // ".TXT" is added
    // Confirms the Save As dialog; the first file must stay untouched and the title follows the
    // new name.
    answer("OK");
    EXPECT_EQ(read_bytes(drive / "DOCS" / "COPY.TXT"), "same");
    EXPECT_EQ(read_bytes(drive / "X.TXT"), "same");
    EXPECT_EQ(text_of(w), "Notepad - COPY.TXT");

    // Over an existing file it asks first; No leaves both alone.
    type("changed ");
    command(w, CMD_SAVE_AS);
    type("C:\\X.TXT");
    answer("OK");
    // The first OK confirms the name, and this No answers the replace question.
    answer("No");
    EXPECT_EQ(boxes_saying("X.TXT already exists.\n\nDo you want to replace it?"), 1);
    EXPECT_EQ(read_bytes(drive / "X.TXT"), "same");
    EXPECT_EQ(text_of(w), "Notepad - COPY.TXT");
}

// Open lists only .txt files, in lower case, plus directories in brackets, so c.ini must be absent
// and [windows] present.
TEST_F(Notepad, OpenListsTheDirectoryAndLoadsTheChosenFile) {
    write_bytes(drive / "A.TXT", "alpha");
    write_bytes(drive / "B.TXT", "beta");
    write_bytes(drive / "C.INI", "x");
    HWND w = start("NOTEPAD.EXE");
    ASSERT_NE(w, 0);
    command(w, CMD_OPEN);
    HWND dialog = GetActiveWindow();
    ASSERT_NE(dialog, w);
    HWND list = GetDlgItem(dialog, ID_FILE_LIST);
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char item[64] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        items.emplace_back(item);
    }
    EXPECT_NE(std::find(items.begin(), items.end(), "b.txt"), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), "c.ini"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "[windows]"), items.end())
        << ::testing::PrintToString(items);
    // A double-clicked directory is listed, with its parent; a file chosen there opens.
    write_bytes(drive / "WINDOWS" / "SETUP.TXT", "setup");
    ASSERT_EQ(a.item(target("\"Open\"/102"), "[windows]", true, false, false), "");
    EXPECT_EQ(text_of(GetDlgItem(dialog, ID_FILE_PATH)), "c:\\windows");
    // LB_FINDSTRINGEXACT gives an index of 0 or more only if "[..]" is in the list, so the parent
    // entry is listed after entering c:\windows.
    EXPECT_GE(
        SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[..]")), 0);
    ASSERT_EQ(a.item(target("\"Open\"/102"), "setup.txt", true, false, false), "");
    EXPECT_EQ(text_of(w), "Notepad - SETUP.TXT");
    EXPECT_EQ(text_of(edit_of(w)), "setup");

    // A name typed relative to the directory listed last.
    command(w, CMD_OPEN);
    // Resolved against c:\windows, "..\b" reaches C:\B, and the missing extension becomes .TXT,
    // giving B.TXT.
    type("..\\b");
    answer("OK");
    EXPECT_EQ(text_of(w), "Notepad - B.TXT");
    EXPECT_EQ(text_of(edit_of(w)), "beta");
}

TEST_F(Notepad, ChangedTextAsksBeforeClosing) {
    // One row per answer to the close question: whether the window must stay open, and what the
    // file holds afterwards.
    const struct {
        const char* button;
        bool stays_open;
        const char* file_after;
    } cases[] = {
        {"Cancel", true, "old"},
        {"No", false, "old"},
        {"Yes", false, "new old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The file is rewritten each round because the Yes row saves "new old" into it.
        write_bytes(drive / "X.TXT", "old");
        HWND w = start("notepad.exe C:\\X.TXT");
        ASSERT_NE(w, 0);
        type("new ");
        PostMessage(w, WM_CLOSE, 0, 0);
        a.idle();
        answer(c.button);
        EXPECT_EQ(boxes_saying(kSaveQuestion("X.TXT")), 1);
        EXPECT_EQ(IsWindow(w) != FALSE, c.stays_open);
        EXPECT_EQ(read_bytes(drive / "X.TXT"), c.file_after);
        if (IsWindow(w)) {
            EXPECT_EQ(text_of(edit_of(w)), "new old");
            // Clearing the modified flag lets this second close go through without a question, so
            // no Notepad is left for the next round.
            SendMessage(edit_of(w), EM_SETMODIFY, FALSE, 0);
            PostMessage(w, WM_CLOSE, 0, 0);
            a.idle();
        }
        EXPECT_EQ(notepads_running(), 0);
        // The box log is emptied so that each round's count of exactly one question is checked on
        // its own.
        orv::user::reset_message_boxes();
    }
}

TEST_F(Notepad, NewAndOpenAskTooAndUntitledTextIsSavedAs) {
    HWND w = start("NOTEPAD.EXE");
    ASSERT_NE(w, 0);
    type("draft");
    command(w, CMD_NEW);
    // Cancel on the question stops New, so the draft stays in the edit.
    answer("Cancel");
    EXPECT_EQ(boxes_saying(kSaveQuestion("(Untitled)")), 1);
    EXPECT_EQ(text_of(edit_of(w)), "draft");
    // Yes on untitled text asks for a name.
    command(w, CMD_NEW);
    // With untitled text, Yes leads on to Save As; once DRAFT.TXT is written, New goes ahead with
    // an empty untitled document.
    answer("Yes");
    type("DRAFT.TXT");
    answer("OK");
    EXPECT_EQ(read_bytes(drive / "DRAFT.TXT"), "draft");
    EXPECT_EQ(text_of(w), "Notepad - (Untitled)");
    EXPECT_EQ(text_of(edit_of(w)), "");
}

TEST_F(Notepad, SessionEndAsksAndCancelRefusesIt) {
    write_bytes(drive / "X.TXT", "old");
    HWND w = start("notepad.exe C:\\X.TXT");
    ASSERT_NE(w, 0);
    type("new ");
    // end_session shows the question at once, so its answer is set in advance; Cancel makes
    // end_session return false and the window lives on.
    orv::user::answer_next_message_box(IDCANCEL);
    EXPECT_FALSE(orv::session::end_session(false));
    EXPECT_TRUE(IsWindow(w));
    EXPECT_EQ(boxes_saying(kSaveQuestion("X.TXT")), 1);
    orv::user::answer_next_message_box(IDYES);
    // Yes saves the change, and the session can then end.
    EXPECT_TRUE(orv::session::end_session(false));
    EXPECT_EQ(read_bytes(drive / "X.TXT"), "new old");
}

TEST_F(Notepad, FindSelectsTheMatchAndFindNextMovesOn) {
    // Without Match Case all three spellings match: "One" at 0–3, "one" at 11–14 ("One apple, " is
    // 11 characters) and "ONE" at 21–24.
    write_bytes(drive / "X.TXT", "One apple, one pear, ONE plum");
    HWND w = start("notepad.exe C:\\X.TXT");
    ASSERT_NE(w, 0);
    command(w, CMD_FIND);
    type("one");
    answer("Find Next");
    EXPECT_EQ(selection_of(w), std::make_pair(0, 3));
    command(w, CMD_FIND_NEXT);
    EXPECT_EQ(selection_of(w), std::make_pair(11, 14));
    ASSERT_EQ(a.key("F3"), ""); // the accelerator
    EXPECT_EQ(selection_of(w), std::make_pair(21, 24));
    // A fourth search finds nothing after offset 24, so it shows a box and keeps the last match
    // selected.
    command(w, CMD_FIND_NEXT);
    answer("OK");
    EXPECT_EQ(boxes_saying("Cannot find \"one\"."), 1);
    EXPECT_EQ(selection_of(w), std::make_pair(21, 24));

    // Match Case from the start finds only the lower-case word.
    SendMessage(edit_of(w), EM_SETSEL, 0, MAKELPARAM(0, 0));
    command(w, CMD_FIND);
    ASSERT_EQ(a.key("Alt+C"), "");
    answer("Find Next");
    EXPECT_EQ(selection_of(w), std::make_pair(11, 14));
}

TEST_F(Notepad, AFileTooLargeForTheEditIsRefusedWithAMessage) {
    // 70000 bytes lies beyond what the edit takes; the load is refused, the title stays untitled
    // and the file on disk is left alone.
    const std::string big(70000, 'x');
    write_bytes(drive / "BIG.TXT", big);
    HWND w = start("notepad.exe C:\\BIG.TXT");
    ASSERT_NE(w, 0);
    answer("OK");
    EXPECT_EQ(
        boxes_saying("The BIG.TXT file is too large for Notepad.\n\nUse another editor to edit the file."),
        1);
    EXPECT_EQ(text_of(w), "Notepad - (Untitled)");
    EXPECT_EQ(text_of(edit_of(w)), "");
    EXPECT_EQ(read_bytes(drive / "BIG.TXT"), big);

    // Typing at the limit adds nothing and beeps.
    orv::user::take_beeps();
    SetWindowText(edit_of(w), std::string(notepad::kTextLimit, 'y').c_str());
    SendMessage(edit_of(w), EM_SETSEL, 0, MAKELPARAM(0, 0));
    // The edit is already at kTextLimit, so the "z" at position 0 is refused: the length stays the
    // same and one beep sounds.
    type("z");
    EXPECT_EQ(GetWindowTextLength(edit_of(w)), static_cast<int>(notepad::kTextLimit));
    EXPECT_EQ(orv::user::take_beeps().size(), 1u);
    SetWindowText(edit_of(w), "");

    // Through Open, the document that was open stays.
    type("kept");
    // Marking "kept" unchanged keeps the save question from coming up before Open; the first OK
    // confirms the dialog and the second dismisses the too-large box, whose count is now 2 in all.
    SendMessage(edit_of(w), EM_SETMODIFY, FALSE, 0);
    command(w, CMD_OPEN);
    type("BIG.TXT");
    answer("OK");
    answer("OK");
    EXPECT_EQ(
        boxes_saying("The BIG.TXT file is too large for Notepad.\n\nUse another editor to edit the file."),
        2);
    EXPECT_EQ(text_of(edit_of(w)), "kept");
}

TEST_F(Notepad, EditMenuOffersOnlyWhatWouldDoSomething) {
    write_bytes(drive / "X.TXT", "some text");
    HWND w = start("notepad.exe C:\\X.TXT");
    ASSERT_NE(w, 0);
    HMENU edit_menu = GetSubMenu(GetMenu(w), 1);
    ASSERT_NE(edit_menu, 0);
    // WM_INITMENUPOPUP is sent before each read so the menu's grayed states are worked out afresh
    // from the edit's current selection and undo state.
    auto offered = [&](UINT id) {
        SendMessage(w, WM_INITMENUPOPUP, edit_menu, MAKELPARAM(1, 0));
        return !(GetMenuState(edit_menu, id, MF_BYCOMMAND) & MF_GRAYED);
    };
    // Nothing is selected and nothing has changed yet, so Undo, Cut, Copy and Delete are all
    // grayed.
    EXPECT_FALSE(offered(CMD_UNDO));
    EXPECT_FALSE(offered(CMD_CUT));
    EXPECT_FALSE(offered(CMD_COPY));
    EXPECT_FALSE(offered(CMD_DELETE));
    command(w, CMD_SELECT_ALL);
    EXPECT_EQ(selection_of(w), std::make_pair(0, 9));
    EXPECT_TRUE(offered(CMD_CUT));
    EXPECT_TRUE(offered(CMD_COPY));
    EXPECT_TRUE(offered(CMD_DELETE));
    command(w, CMD_CUT);
    EXPECT_EQ(text_of(edit_of(w)), "");
    // After the cut there is something to undo and something on the clipboard to paste.
    EXPECT_TRUE(offered(CMD_UNDO));
    EXPECT_TRUE(offered(CMD_PASTE));
    command(w, CMD_PASTE);
    command(w, CMD_PASTE);
    EXPECT_EQ(text_of(edit_of(w)), "some textsome text");
    // Undo takes back only the second paste, so "some textsome text" goes back to "some text".
    command(w, CMD_UNDO);
    EXPECT_EQ(text_of(edit_of(w)), "some text");
}

TEST_F(Notepad, TwoCopiesRunIndependently) {
    write_bytes(drive / "ONE.TXT", "one");
    write_bytes(drive / "TWO.TXT", "two");
    HWND first = start("notepad.exe C:\\ONE.TXT");
    HWND second = start("notepad.exe C:\\TWO.TXT");
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_NE(first, second);
    EXPECT_EQ(notepads_running(), 2);
    EXPECT_EQ(text_of(first), "Notepad - ONE.TXT");
    EXPECT_EQ(text_of(second), "Notepad - TWO.TXT");
    // Typing goes to the focus window, the second copy's edit, so only that copy changes.
    type("2");
    EXPECT_EQ(text_of(edit_of(second)), "2two");
    EXPECT_EQ(text_of(edit_of(first)), "one");
    // The unchanged first copy closes without a question; the second goes on.
    PostMessage(first, WM_CLOSE, 0, 0);
    a.idle();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
    EXPECT_EQ(notepads_running(), 1);
    command(second, CMD_SAVE);
    EXPECT_EQ(read_bytes(drive / "TWO.TXT"), "2two");
    // An empty log shows that neither the close of the unchanged copy nor the save brought up any
    // box.
    EXPECT_TRUE(orv::user::message_box_log().empty());
}

} // namespace
} // namespace notepad_test
