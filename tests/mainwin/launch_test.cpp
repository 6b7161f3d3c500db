// Starting programs from ORVANTEX.EXE as a user does: &Run on a program or a document with
// arguments typed after the name, the failure for a document that nothing opens, and the editor
// (Notepad by default) opening the selected file, whose saved edit the file list then shows.
#include <algorithm>

#include "program/program_fixture.h"
#include "programs/notepad/notepad_module.h"

namespace program_test {
namespace {

// The command lines a small recording program was started with, as it received them.
std::vector<std::string>& received_command_lines() {
    static std::vector<std::string> lines;
    return lines;
}

int RecordingMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    received_command_lines().push_back(commandLine ? commandLine : "");
    return 0;
}

// Notepad's File > Save.
constexpr int kNotepadSave = 103;

class Launch : public ProgramRun {
  protected:
    void SetUp() override {
        ProgramRun::SetUp();
        received_command_lines().clear();
        orv::session::ModuleInfo recorder;
        recorder.name = "RECORDER";
        recorder.entry = RecordingMain;
        orv::session::register_module(recorder);
        notepad::RegisterNotepadModule();
        orv::session::prepare_session(); // their stubs in C:\WINDOWS
    }
    void put(const std::string& relative, const std::string& content = "x") {
        fs::path p = drive / relative;
        fs::create_directories(p.parent_path());
        write_bytes(p, content);
    }
    // A program file in a folder of drive C: that starts the recording program.
    void put_program(const std::string& relative) {
        put(relative, "[Orvantex program]\r\nmodule=RECORDER\r\n");
    }
    std::string text(int id) const {
        char buffer[128] = {};
        GetDlgItemText(main, id, buffer, sizeof buffer);
        return buffer;
    }
    // Types into the File box and presses OK.
    void enter(const std::string& entry) {
        ASSERT_EQ(a.click(target("\"Orvantex\"/307")), "");
        SetDlgItemText(main, 307, "");
        ASSERT_EQ(a.type(entry), "");
        ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    }
    // Picks `name` in the file list, then types `arguments` behind it in the File box.
    void pick_with_arguments(const std::string& name, const std::string& arguments) {
        ASSERT_EQ(a.item(target("\"Orvantex\"/302"), name, false, false, false), "");
        ASSERT_EQ(text(307), name);
        ASSERT_EQ(a.click(target("\"Orvantex\"/307")), "");
        ASSERT_EQ(a.key("End"), "");
        ASSERT_EQ(a.type(arguments), "");
        ASSERT_EQ(text(307), name + arguments);
    }
    static std::string last_exec() {
        const auto& log = orv::session::exec_log();
        return log.empty() ? std::string() : log.back().command_line;
    }
    bool enabled(int id) const { return IsWindowEnabled(GetDlgItem(main, id)); }
    bool menu_grayed(int id) const {
        return (GetMenuState(GetMenu(main), static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
    static bool has(const std::vector<UINT>& beeps, UINT value) {
        return std::find(beeps.begin(), beeps.end(), value) != beeps.end();
    }
};

TEST_F(Launch, RunStartsProgramsAndDocumentsWithTheArgumentsTypedAfterTheName) {
    put_program("WORK/TOOL.EXE");
    put("WORK/NOTES.TXT", "notes");
    put("WORK/OTHER.TXT");
    ASSERT_TRUE(WriteProfileString("Extensions", "txt", "recorder.exe ^.txt"));
    start();
    enter("c:\\work");

    struct Case {
        const char* name;
        const char* arguments;
        const char* commandLine; // as WinExec gets it
        const char* received;    // as the started program gets it
    };
    for (const Case& c : {Case{"tool.exe", " -x one", "c:\\work\\tool.exe -x one", "-x one"},
                          Case{"notes.txt", " /p two", "recorder.exe c:\\work\\notes.txt /p two",
                               "c:\\work\\notes.txt /p two"}}) {
        received_command_lines().clear();
        pick_with_arguments(c.name, c.arguments);
        ASSERT_EQ(a.click(target("\"Orvantex\"/335")), "") << c.name;
        EXPECT_EQ(last_exec(), c.commandLine);
        EXPECT_EQ(orv::session::exec_log().back().show, static_cast<UINT>(SW_SHOWNORMAL));
        EXPECT_GE(orv::session::exec_log().back().result, 32u);
        ASSERT_EQ(received_command_lines().size(), 1u) << c.name;
        EXPECT_EQ(received_command_lines()[0], c.received);
        // Afterwards nothing is selected: the File box is empty and the buttons that need a
        // selection are off.
        EXPECT_EQ(text(307), "");
        for (int id : {345, 330, 332, 335, 783})
            EXPECT_FALSE(enabled(id)) << id;
        for (int id : {3783, 513, 512, 530, 511})
            EXPECT_TRUE(menu_grayed(id)) << id;
        EXPECT_EQ(SendDlgItemMessage(main, 302, LB_GETSELCOUNT, 0, 0), 0);
    }
    EXPECT_EQ(boxes_saying("Can't Run Application"), 0);
    exit_program();
}

TEST_F(Launch, ADocumentNothingOpensCannotBeRun) {
    put("WORK/DATA.XYZ");
    start();
    enter("c:\\work");
    orv::user::take_beeps();
    const std::size_t starts = orv::session::exec_log().size();
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "data.xyz", false, false, false), "");
    // The button stays off for such a name; the menu's Run is what a user can still choose.
    EXPECT_FALSE(enabled(335));
    ASSERT_EQ(a.command(target("\"Orvantex\""), 513), "");
    ASSERT_EQ(boxes_saying("Can't Run Application"), 1);
    const auto& box = orv::user::message_box_log().back();
    EXPECT_EQ(box.caption, "Orvantex");
    EXPECT_EQ(box.owner, main);
    EXPECT_TRUE(box.toolkit);
    EXPECT_EQ(box.style, static_cast<UINT>(MB_SYSTEMMODAL | MB_ICONEXCLAMATION));
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_TRUE(has(orv::user::take_beeps(), MB_ICONEXCLAMATION));
    EXPECT_EQ(orv::session::exec_log().size(), starts);
    EXPECT_EQ(text(307), "");
    EXPECT_TRUE(program_running());
    exit_program();
}

TEST_F(Launch, AnAssociationWithNoPlaceToCutStartsNothing) {
    put("WORK/PLAN.ABC");
    ASSERT_TRUE(WriteProfileString("Extensions", "abc", "recorder.exe"));
    start();
    enter("c:\\work");
    const std::size_t starts = orv::session::exec_log().size();
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "plan.abc", false, false, false), "");
    ASSERT_EQ(a.click(target("\"Orvantex\"/335")), "");
    EXPECT_EQ(orv::session::exec_log().size(), starts);
    EXPECT_EQ(boxes_saying("Can't Run Application"), 1);
    ASSERT_EQ(a.answer("OK"), "");
    exit_program();
}

TEST_F(Launch, AProgramThatCannotStartGivesTheSameMessage) {
    put_program("WORK/TOOL.EXE");
    orv::session::set_module_refusal("RECORDER", 8);
    start();
    enter("c:\\work");
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "tool.exe", false, false, false), "");
    ASSERT_EQ(a.click(target("\"Orvantex\"/335")), "");
    EXPECT_EQ(last_exec(), "c:\\work\\tool.exe");
    EXPECT_LT(orv::session::exec_log().back().result, 32u);
    EXPECT_EQ(boxes_saying("Can't Run Application"), 1);
    ASSERT_EQ(a.answer("OK"), "");
    orv::session::set_module_refusal("RECORDER", 0);
    exit_program();
}

TEST_F(Launch, TheEditorOpensTheFileAndItsSavedEditShowsInTheList) {
    put("WORK/README.TXT", "hello");
    start();
    enter("c:\\work");
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "readme.txt", false, false, false), "");
    EXPECT_EQ(text(889), "5 Bytes");
    // The default editor "notepad.exe  " keeps its two blanks, and one more comes before the path.
    ASSERT_EQ(a.command(target("\"Orvantex\""), 992), "");
    EXPECT_EQ(last_exec(), "notepad.exe   c:\\work\\readme.txt");
    HWND notepad = FindWindow("Notepad", nullptr);
    ASSERT_NE(notepad, 0);
    HWND edit = GetDlgItem(notepad, 1);
    char content[64] = {};
    GetWindowText(edit, content, sizeof content);
    EXPECT_STREQ(content, "hello");
    // The lists are left alone by the editor command.
    EXPECT_EQ(text(307), "readme.txt");

    ASSERT_EQ(a.click(target("class=Notepad/1")), "");
    ASSERT_EQ(a.key("End"), "");
    ASSERT_EQ(a.type(", world and more"), "");
    ASSERT_EQ(a.command(target("class=Notepad"), kNotepadSave), "");
    EXPECT_EQ(read_bytes(drive / "WORK" / "README.TXT"), "hello, world and more");
    ASSERT_EQ(a.command(target("class=Notepad"), 105), ""); // File > Exit
    EXPECT_EQ(FindWindow("Notepad", nullptr), 0);

    // Back in the main window, the directory listed again shows the new size.
    enter("c:\\work");
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "readme.txt", false, false, false), "");
    EXPECT_EQ(text(889), "21 Bytes");
    exit_program();
}

TEST_F(Launch, TheEditorLineTakesTheEditorPathAsTheSettingsHoldIt) {
    put("README.TXT", "root file");
    put_program("TOOLS/ED.EXE");
    start();
    struct Case {
        const char* editor;
        const char* commandLine;
        const char* received;
    };
    for (const Case& c :
         {Case{"c:\\tools\\ed.exe", "c:\\tools\\ed.exe c:\\readme.txt", "c:\\readme.txt"},
          Case{"c:\\tools\\ed.exe /r ", "c:\\tools\\ed.exe /r  c:\\readme.txt", "/r  c:\\readme.txt"}}) {
        received_command_lines().clear();
        std::snprintf(mainState().settings.editorPath, sizeof mainState().settings.editorPath, "%s",
                      c.editor);
        enter("c:\\");
        ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "readme.txt", false, false, false), "");
        ASSERT_EQ(a.command(target("\"Orvantex\""), 992), "");
        EXPECT_EQ(last_exec(), c.commandLine);
        ASSERT_EQ(received_command_lines().size(), 1u);
        EXPECT_EQ(received_command_lines()[0], c.received);
    }
    exit_program();
}

TEST_F(Launch, AnEditorThatCannotStartSaysSo) {
    put("WORK/README.TXT");
    start();
    std::snprintf(mainState().settings.editorPath, sizeof mainState().settings.editorPath, "%s",
                  "noedit.exe");
    enter("c:\\work");
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "readme.txt", false, false, false), "");
    orv::user::take_beeps();
    ASSERT_EQ(a.command(target("\"Orvantex\""), 992), "");
    EXPECT_EQ(boxes_saying("Can't Run Application"), 1);
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_TRUE(has(orv::user::take_beeps(), MB_ICONEXCLAMATION));
    // The selection stays, unlike after &Run.
    EXPECT_EQ(text(307), "readme.txt");
    exit_program();
}

} // namespace
} // namespace program_test
