// Copy to Clipboard in ORVANTEX.EXE: the path of the selection (or of its directory only, with
// forward slashes on request) goes on the clipboard, and like every clipboard change it becomes
// the newest entry of the history, whose depth and numbering hold across copies.
#include "clipboard/clip_stack.h"
#include "program/program_fixture.h"

namespace program_test {
namespace {

// This command id is sent to the main window to copy the selection's path.
constexpr int kCopyToClipboard = 500;

// A program that keeps the clipboard open until its window is closed.
LRESULT HolderProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The clipboard, opened at startup, is closed only when the window is destroyed. Until then no
    // other program can empty it.
    if (msg == WM_DESTROY) {
        CloseClipboard();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, msg, wParam, lParam);
}

int HolderMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc{};
    wc.lpfnWndProc = HolderProc;
    wc.hInstance = instance;
    wc.lpszClassName = "Holder";
    RegisterClass(&wc);
    HWND window =
        CreateWindow("Holder", "Holder", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, instance, nullptr);
    OpenClipboard(window);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

class CopyPath : public ProgramRun {
  protected:
    // The file is written under the test drive, with its missing parent directories made first and
    // "x" as default content.
    void put(const std::string& relative, const std::string& content = "x") {
        fs::path p = drive / relative;
        fs::create_directories(p.parent_path());
        write_bytes(p, content);
    }
    // Control 307 is cleared before typing, so the typed path replaces the old text rather than
    // adding to it. Control 1 then submits it.
    void enter(const std::string& entry) {
        ASSERT_EQ(a.click(target("\"Orvantex\"/307")), "");
        SetDlgItemText(main, 307, "");
        ASSERT_EQ(a.type(entry), "");
        ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    }
    // What a program reading CF_TEXT gets.
    static std::string clipboard_text() {
        // If another program holds the clipboard open, a marker comes back in place of its text.
        if (!OpenClipboard(0)) return "<clipboard held open>";
        const char* p = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
        std::string text = p ? p : "<no text>";
        GlobalUnlock(GetClipboardData(CF_TEXT));
        CloseClipboard();
        return text;
    }
    // The history's visible entries, newest first: "text [source]".
    static std::vector<std::string> history() {
        // For each number from 1 to stackDepth, the list is scanned for the entry with that
        // number. This orders the output newest first and leaves out entry 0 and any number past
        // the depth.
        SettingsRecord& record = mainState().settings;
        std::vector<std::string> out;
        for (int n = 1; n <= record.stackDepth; ++n)
            for (ClipEntry* e = record.stackHead; e; e = e->next) {
                if (e->number != n) continue;
                // Both data and source are global handles to zero-ended text.
                std::string text = static_cast<const char*>(GlobalLock(e->data));
                text += std::string(" [") + static_cast<const char*>(GlobalLock(e->source)) + "]";
                GlobalUnlock(e->data);
                GlobalUnlock(e->source);
                out.push_back(text);
            }
        return out;
    }
};

TEST_F(CopyPath, TheClipboardGetsThePathAsTheOptionsAskAndTheHistoryKeepsIt) {
    put("WORK/SUB/README.TXT");
    start();
    enter("c:\\work\\sub");
    struct Case {
        INT16 pathOnly;
        INT16 slashes;
        const char* text;
    };
    // 8 serves as a nonzero flag value. Any nonzero value acts as on, as its "c:/work/sub" shows.
    for (const Case& c : {Case{0, 0, "c:\\work\\sub\\readme.txt"}, Case{1, 0, "c:\\work\\sub"},
                          Case{0, 1, "c:/work/sub/readme.txt"}, Case{8, 8, "c:/work/sub"}}) {
        mainState().settings.copyPathOnly = c.pathOnly;
        mainState().settings.slashConvert = c.slashes;
        ASSERT_EQ(a.advance(1000), ""); // a second click on the same name is no double click
        ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "readme.txt", false, false, false), "");
        ASSERT_EQ(a.command(target("\"Orvantex\""), kCopyToClipboard), "");
        EXPECT_EQ(clipboard_text(), c.text);
        ASSERT_FALSE(history().empty());
        // The main window owned the clipboard when it changed: its title is the source.
        EXPECT_EQ(history()[0], std::string(c.text) + " [Orvantex<<]");
        // minimizeOnUse is not set in this test, and the window stays restored after each copy.
        EXPECT_FALSE(IsIconic(main));
    }
    // Each of the four copies added one entry.
    EXPECT_EQ(history().size(), 4u);
    exit_program();
}

TEST_F(CopyPath, AClipboardHeldOpenByAnotherProgramCannotBeEmptied) {
    orv::session::ModuleInfo holder;
    holder.name = "HOLDER";
    holder.entry = HolderMain;
    orv::session::register_module(holder);
    // The module is registered before the session is prepared, so a.run can start HOLDER.EXE.
    orv::session::prepare_session();
    put("WORK/README.TXT");
    start();
    enter("c:\\work");
    ASSERT_EQ(a.clip_text("before"), "");
    ASSERT_EQ(a.run("HOLDER.EXE"), "");
    ASSERT_NE(FindWindow("Holder", nullptr), 0);
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "readme.txt", false, false, false), "");
    ASSERT_EQ(a.command(target("\"Orvantex\""), kCopyToClipboard), "");
    // Emptying fails while the holder keeps the clipboard open. A single stop-icon box owned by
    // the main window reports it.
    ASSERT_EQ(boxes_saying("Problem Emptying Clipboard"), 1);
    const auto& box = orv::user::message_box_log().back();
    EXPECT_EQ(box.owner, main);
    EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONSTOP);
    ASSERT_EQ(a.answer("OK"), "");
    // The clipboard kept what it had, so the history did not change either.
    EXPECT_EQ(history(), (std::vector<std::string>{"before [Unknown]"}));

    // Closing the holder runs its WM_DESTROY, which closes the clipboard, and "before" is still on
    // it.
    PostMessage(FindWindow("Holder", nullptr), WM_CLOSE, 0, 0);
    a.idle();
    EXPECT_EQ(FindWindow("Holder", nullptr), 0);
    EXPECT_EQ(clipboard_text(), "before");
    ASSERT_EQ(a.advance(1000), "");
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "readme.txt", false, false, false), "");
    ASSERT_EQ(a.command(target("\"Orvantex\""), kCopyToClipboard), "");
    // With the clipboard free, the same copy now succeeds and adds one entry, giving 2.
    EXPECT_EQ(clipboard_text(), "c:\\work\\readme.txt");
    EXPECT_EQ(history().size(), 2u);
    exit_program();
}

TEST_F(CopyPath, MinimizeOnUseMinimizesTheWindowAfterTheCopy) {
    put("WORK/README.TXT");
    start();
    enter("c:\\work");
    // With minimizeOnUse set, the copy ends by minimizing the main window.
    mainState().settings.minimizeOnUse = 1;
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "readme.txt", false, false, false), "");
    ASSERT_EQ(a.command(target("\"Orvantex\""), kCopyToClipboard), "");
    EXPECT_EQ(clipboard_text(), "c:\\work\\readme.txt");
    EXPECT_TRUE(IsIconic(main));
    exit_program();
}

TEST_F(CopyPath, TheHistoryRenumbersAndKeepsItsDepthAcrossCopiesFromEverywhere) {
    put("WORK/A.TXT");
    put("WORK/B.TXT");
    start();
    // A depth of 3 is set before any copy, so the fourth clipboard change pushes the oldest entry
    // out of view.
    mainState().settings.stackDepth = 3;
    enter("c:\\work");
    // Text put on the clipboard from outside gets the source "Unknown".
    ASSERT_EQ(a.clip_text("from another program"), "");
    for (const char* name : {"a.txt", "b.txt"}) {
        ASSERT_EQ(a.item(target("\"Orvantex\"/302"), name, false, false, false), "");
        ASSERT_EQ(a.command(target("\"Orvantex\""), kCopyToClipboard), "");
    }
    EXPECT_EQ(history(),
              (std::vector<std::string>{"c:\\work\\b.txt [Orvantex<<]", "c:\\work\\a.txt [Orvantex<<]",
                                        "from another program [Unknown]"}));
    ASSERT_EQ(a.clip_text("newest"), "");
    // Each newer entry renumbers the others. "from another program" is now past depth 3 and no
    // longer listed.
    EXPECT_EQ(history(), (std::vector<std::string>{"newest [Unknown]", "c:\\work\\b.txt [Orvantex<<]",
                                                   "c:\\work\\a.txt [Orvantex<<]"}));
    // Entry 0 is never in the stack.
    orv::user::reset_message_boxes();
    // The answer is queued before the call because the "Illegal Entry Number" box appears during
    // EntryByNumber. With no entry numbered 0, the call returns nullptr.
    orv::user::answer_next_message_box(IDOK);
    EXPECT_EQ(EntryByNumber(ClipStackOf(mainState().settings), 0), nullptr);
    EXPECT_EQ(boxes_saying("Illegal Entry Number"), 1);
    exit_program();
}

} // namespace
} // namespace program_test
