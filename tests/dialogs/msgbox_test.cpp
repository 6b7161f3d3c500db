// Message boxes: button sets, default buttons, Escape, modality, the log, and an answer given
// through the automation engine while a program waits in the box.
#include <strings.h>

#include "dialog_fixture.h"
#include "session/automation.h"
#include "session/modules.h"
#include "user/msgbox.h"

using dialog_test::DialogTest;

namespace {

// The program's inputs and results live in globals because its entry point is called by the
// automation engine and shares nothing else with the test. g_style is set before each run.
UINT g_style = 0;
// -100 means no answer yet, since no button id is negative.
int g_answer = -100;
BOOL g_main_enabled_after = FALSE;
HWND g_main = 0;

// A program that shows its main window and one message box owned by it.
int box_program(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // MessageBox blocks here until the box is answered, and only then is the owner's enabled state
    // recorded.
    g_main = CreateWindow("BoxMain", "Boxed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, 0, 0,
                          instance, nullptr);
    g_answer = MessageBox(g_main, "Delete the file?", nullptr, g_style);
    g_main_enabled_after = IsWindowEnabled(g_main);
    DestroyWindow(g_main);
    return 0;
}

// Registers BOXPROG with box_program as its entry, and the BoxMain class, so each test can start
// the program and answer its box through a.
class MessageBoxTest : public DialogTest {
  protected:
    orv::session::Automation a;
    void SetUp() override {
        DialogTest::SetUp();
        orv::session::ModuleInfo info;
        info.name = "BOXPROG";
        info.entry = box_program;
        orv::session::register_module(info);
        register_global("BoxMain", DefWindowProc);
        g_answer = -100;
    }
    // The box the program waits in: the newest enabled top-level popup.
    static HWND open_box() { return FindWindow(nullptr, "Error"); }
    // Walks the box's children in window order and keeps the texts of button-class windows only,
    // compared without regard to case.
    static std::vector<std::string> button_texts(HWND box) {
        std::vector<std::string> out;
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[16];
            GetClassName(c, cls, sizeof cls);
            if (strcasecmp(cls, "button") != 0) continue; // the text and the icon are statics
            char t[32];
            GetWindowText(c, t, sizeof t);
            out.push_back(t);
        }
        return out;
    }
};

} // namespace

// a.run returns "" while the program still waits in its box, so the box and the disabled owner can
// be inspected before answering.
TEST_F(MessageBoxTest, AutomationAnswersTheBoxWhileTheOwnerIsDisabled) {
    g_style = MB_YESNO | MB_ICONQUESTION;
    ASSERT_EQ(a.run("BOXPROG"), "");
    HWND box = open_box();
    ASSERT_NE(box, 0) << "no caption gives \"Error\"";
    ASSERT_TRUE(IsWindow(g_main));
    EXPECT_EQ(button_texts(box), (std::vector<std::string>{"&Yes", "&No"}));
    EXPECT_FALSE(IsWindowEnabled(g_main)) << "application-modal: the owner is disabled";
    // Answering "No" lets MessageBox return IDNO, and the program records that its owner is
    // enabled again.
    EXPECT_EQ(a.answer("No"), "");
    EXPECT_EQ(g_answer, IDNO);
    EXPECT_TRUE(g_main_enabled_after);
    // Exactly one log entry, holding the null caption as "Error".
    const auto& log = orv::user::message_box_log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Delete the file?");
    EXPECT_EQ(log[0].caption, "Error");
    EXPECT_EQ(log[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(log[0].answer, IDNO);
}

// In the DEFBUTTON2 row, Escape does nothing without a Cancel button and Return picks the default
// No. In the task-modal row, Tab moves focus to No. 'I' picks Ignore by mnemonic.
TEST_F(MessageBoxTest, ButtonSetsDefaultsAndEscape) {
    struct Row {
        UINT style;
        std::vector<std::string> buttons;
        std::vector<int> keys;
        int answer;
    } rows[] = {
        {MB_OK | MB_ICONHAND, {"OK"}, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL, {"OK", "Cancel"}, {VK_ESCAPE}, IDCANCEL},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, {"OK", "Cancel"}, {VK_RETURN}, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, {"&Yes", "&No"}, {VK_ESCAPE, VK_RETURN}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {"&Yes", "&No", "Cancel"}, {VK_RETURN}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"}, {'I'}, IDIGNORE},
        {MB_RETRYCANCEL | MB_ICONASTERISK | MB_SYSTEMMODAL, {"&Retry", "Cancel"}, {VK_RETURN}, IDRETRY},
        {MB_YESNO | MB_TASKMODAL, {"&Yes", "&No"}, {VK_TAB, VK_RETURN}, IDNO},
    };
    for (const Row& r : rows) {
        g_style = r.style;
        g_answer = -100;
        ASSERT_EQ(a.run("BOXPROG"), "") << r.style;
        HWND box = open_box();
        ASSERT_NE(box, 0) << r.style;
        EXPECT_EQ(button_texts(box), r.buttons) << r.style;
        // The engine idles after each key so the box handles it before the next one.
        for (int vk : r.keys) {
            press(vk);
            a.idle();
        }
        EXPECT_EQ(g_answer, r.answer) << r.style;
        // If no key answered, the first button is clicked so the program ends before the next row
        // starts.
        if (g_answer == -100) a.answer(r.buttons[0]); // let the program finish
    }
}

// The box has no owner, yet MB_TASKMODAL must still disable the task's main window until the box
// closes.
TEST_F(MessageBoxTest, TaskModalBoxWithoutOwnerDisablesTheTasksWindows) {
    // The program's main window is not the owner here; the task-modal box still disables it.
    struct Local {
        static int program(HINSTANCE instance, HINSTANCE, LPSTR, int) {
            g_main = CreateWindow("BoxMain", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, 0, 0,
                                  instance, nullptr);
            g_answer = MessageBox(0, "Setup", "Install", MB_TASKMODAL | MB_ICONINFORMATION | MB_OK);
            g_main_enabled_after = IsWindowEnabled(g_main);
            return 0;
        }
    };
    orv::session::ModuleInfo info;
    info.name = "TASKBOX";
    info.entry = Local::program;
    orv::session::register_module(info);
    ASSERT_EQ(a.run("TASKBOX"), "");
    ASSERT_NE(FindWindow(nullptr, "Install"), 0);
    EXPECT_FALSE(IsWindowEnabled(g_main));
    EXPECT_EQ(a.answer("OK"), "");
    EXPECT_EQ(g_answer, IDOK);
    EXPECT_TRUE(g_main_enabled_after);
}
