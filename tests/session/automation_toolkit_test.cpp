// The automation engine on what a program's toolkit dialogs, message boxes, combo boxes and menu
// bar show: answers pressing the toolkit's buttons, a combo pick the owner hears, checks of the
// toolkit's boxes, a message box's text and icon as statics, and the menu bar in the dump.
#include <sstream>

#include <orvrc/resprog.h>

#include "session/automation.h"
#include "session/modules.h"
#include "user_fixture.h"

using orv::session::Automation;

namespace {

// The combo box's child id. Scripts address the combo as "Tool"/100, and the owner's log records
// notifications under this id.
constexpr int kComboId = 100;
constexpr int kOpenOptions = 301; // also the menu's "&Open"
constexpr int kToolkitBox = 305;
constexpr int kPlainBox = 306;

// Records what the main window's procedure observed. It is global because the window procedure
// cannot reach the fixture, and SetUp resets it for each test. Its initial values cannot be real
// results, so an unchanged field shows the event never happened.
struct Seen {
    std::vector<std::pair<int, WORD>> commands; // id, notification code
    LRESULT combo_selection = -2;               // CB_GETCURSEL when CBN_SELCHANGE came
    int dialog_result = -100;
    int box_answer = -100;
};
Seen seen;
// Saved by tool_main so that tool_proc can pass it to DialogBox.
HINSTANCE tool_instance = 0;

// Checks box 201 when the dialog opens, which is why the dump shows check 1 for it. OK or Cancel
// ends the dialog with that button's id as the dialog result, and other messages return FALSE to
// get the default dialog handling.
BOOL options_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG: CheckDlgButton(hwnd, 201, 1); return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(hwnd, static_cast<int>(wParam));
            return TRUE;
        default: return FALSE;
    }
}

LRESULT tool_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND: {
            int id = static_cast<int>(wParam);
            // Every WM_COMMAND is logged as the pair of its id and its notification code, which is
            // HIWORD of lParam; LOWORD holds the control's handle.
            seen.commands.emplace_back(id, HIWORD(lParam));
            if (id == kComboId && HIWORD(lParam) == CBN_SELCHANGE)
                seen.combo_selection = SendMessage(static_cast<HWND>(LOWORD(lParam)), CB_GETCURSEL, 0, 0);
            if (id == kOpenOptions)
                seen.dialog_result = DialogBox(tool_instance, MAKEINTRESOURCE(8), hwnd, options_proc);
            if (id == kToolkitBox)
                seen.box_answer = BWCCMessageBox(hwnd, "Replace A&B?", "Confirm",
                                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
            if (id == kPlainBox) seen.box_answer = MessageBox(hwnd, "Plain text", "Plain", MB_OK);
            return 0;
        }
        // Posting quit ends the message loop in tool_main, which ends the module.
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// A main window "Tool" with the fixture's menu bar and a drop-down list of drives.
int tool_main(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    tool_instance = instance;
    BWCCGetVersion();
    WNDCLASS wc;
    wc.lpfnWndProc = tool_proc;
    wc.hInstance = instance;
    wc.lpszClassName = "ToolMain";
    RegisterClass(&wc);
    HWND main = CreateWindow("ToolMain", "Tool", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0,
                             LoadMenu(instance, MAKEINTRESOURCE(9)), instance, nullptr);
    HWND combo = CreateWindow("ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 10,
                              100, 100, main, static_cast<HMENU>(kComboId), instance, nullptr);
    for (const char* d : {"[-a-]", "[-c-]", "[-d-]"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d));
    // Index 1 makes "[-c-]" the current item before any script runs.
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

// Registers TOOLPROG with tool_main as its entry point and the compiled resources, then starts it.
// Each test begins with the Tool window open, and SetUp asserts that the start succeeded.
class ToolkitAutomation : public UserTest {
  protected:
    Automation a;
    void SetUp() override {
        UserTest::SetUp();
        seen = Seen{};
        orv::session::ModuleInfo info;
        info.name = "TOOLPROG";
        info.entry = tool_main;
        info.resource_blob = orv::resources::resprog();
        info.resources = info.resource_blob.data();
        orv::session::register_module(info);
        ASSERT_EQ(a.run("TOOLPROG"), "");
    }
    std::string script(const std::string& text) {
        std::istringstream in(text);
        std::string error;
        return a.run_script(in, &error) ? std::string() : error;
    }
    // A plain substring test over the dump.
    static bool has(const std::string& json, const std::string& part) {
        return json.find(part) != std::string::npos;
    }
};

} // namespace

TEST_F(ToolkitAutomation, ComboItemIsAPickTheOwnerHears) {
    EXPECT_EQ(script("item \"Tool\"/100 \"[-d-]\""), "");
    // "[-d-]" is at index 2, and the owner must see that selection during CBN_SELCHANGE. It must
    // also get exactly one notification.
    EXPECT_EQ(seen.combo_selection, 2);
    EXPECT_EQ(seen.commands, (std::vector<std::pair<int, WORD>>{{kComboId, CBN_SELCHANGE}}));
    EXPECT_TRUE(has(a.dump_json(), "\"items\":[\"[-a-]\",\"[-c-]\",\"[-d-]\"],\"current\":2"));
    EXPECT_EQ(script("item \"Tool\"/100 \"[-z-]\""), "line 1: no item \"[-z-]\" in the combo box");
    // An item that is not in the list is refused without notifying the owner, so the log still has
    // one entry.
    EXPECT_EQ(seen.commands.size(), 1u);
}

TEST_F(ToolkitAutomation, AnswerPressesToolkitButtonsAndTheDumpShowsToolkitChecks) {
    EXPECT_EQ(script("command \"Tool\" 301"), "");
    // Command 301 opens dialog resource 8. The caption "Toolkit options" is how the test finds the
    // dialog.
    HWND dialog = FindWindow(nullptr, "Toolkit options");
    ASSERT_NE(dialog, 0);
    std::string json = a.dump_json();
    EXPECT_TRUE(has(json, "\"class\":\"BorCheck\",\"text\":\"Copy &hidden files\",\"id\":201,")) << json;
    std::size_t check = json.find("\"id\":201,");
    std::size_t radio = json.find("\"id\":202,");
    ASSERT_NE(check, std::string::npos);
    ASSERT_NE(radio, std::string::npos);
    // Position arithmetic: the first "check" field after id 201 must be the one with value 1. This
    // stops a later control's check:1 from satisfying the test.
    EXPECT_EQ(json.find("\"check\":1", check), json.find("\"check\":", check)) << json;
    EXPECT_EQ(json.find("\"check\":0", radio), json.find("\"check\":", radio)) << json;
    EXPECT_EQ(script("answer \"cancel\""), "");
    EXPECT_EQ(seen.dialog_result, IDCANCEL);
    EXPECT_FALSE(IsWindow(dialog));
    // A command and the answer to the dialog it opens can sit in one script. The answer then ends
    // the modal dialog with IDOK.
    EXPECT_EQ(script("command \"Tool\" 301\nanswer \"OK\""), "");
    EXPECT_EQ(seen.dialog_result, IDOK);
}

TEST_F(ToolkitAutomation, MessageBoxTextAndIconAreStaticsOfTheBox) {
    struct Row {
        int command;
        const char* caption;
        const char* text;
        bool icon;
        const char* button;
        int answer;
    } rows[] = {
        {kToolkitBox, "Confirm", "Replace A&B?", true, "Yes", IDYES},
        {kPlainBox, "Plain", "Plain text", false, "OK", IDOK},
    };
    for (const Row& r : rows) {
        // Target{false, "Tool", {}} matches by caption, with no id path.
        ASSERT_EQ(a.command(orv::session::Target{false, "Tool", {}}, r.command), "");
        HWND box = FindWindow(nullptr, r.caption);
        ASSERT_NE(box, 0) << r.caption;
        int statics = 0;
        HWND text = 0;
        // Only children of class Static are counted. The one that reports no icon through
        // STM_GETICON is taken as the text static.
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[32];
            GetClassName(c, cls, sizeof cls);
            if (std::string(cls) != "Static") continue;
            ++statics;
            // Every static in the box carries id 0xFFFF, which the dump prints as 65535.
            EXPECT_EQ(GetDlgCtrlID(c), 0xFFFF) << r.caption;
            if (SendMessage(c, STM_GETICON, 0, 0) == 0) text = c;
        }
        EXPECT_EQ(statics, r.icon ? 2 : 1) << r.caption;
        ASSERT_NE(text, 0) << r.caption;
        char buf[64];
        GetWindowText(text, buf, sizeof buf);
        EXPECT_STREQ(buf, r.text);
        std::string json = a.dump_json();
        EXPECT_TRUE(has(json, "\"class\":\"Static\",\"text\":\"" + std::string(r.text) + "\",\"id\":65535,"))
            << json;
        // The text's "&" is shown, not a mnemonic: B does not take the focus from the default
        // button to the first one after the text.
        HWND focus = GetFocus();
        // Because '&' is shown literally, pressing B must leave the focus on the default button.
        EXPECT_EQ(a.key("B"), "");
        EXPECT_EQ(GetFocus(), focus) << r.caption;
        // The button is pressed by its text, and the box's return value must reach the owner.
        EXPECT_EQ(a.answer(r.button), "");
        EXPECT_EQ(seen.box_answer, r.answer) << r.caption;
        EXPECT_FALSE(IsWindow(box));
    }
}

TEST_F(ToolkitAutomation, DumpShowsTheMenuBarWithMarks) {
    std::string json = a.dump_json();
    // The exact string pins the menu shape: the items in order, a separator written with an empty
    // text and "separator":true, 302 grayed, 303 checked, and Help as a top-level item with no
    // submenu.
    EXPECT_TRUE(has(json,
                    "\"menu\":[{\"id\":0,\"text\":\"&File\",\"checked\":false,\"grayed\":false,\"items\":["
                    "{\"id\":301,\"text\":\"&Open\\tEnter\",\"checked\":false,\"grayed\":false},"
                    "{\"id\":302,\"text\":\"&Delete\",\"checked\":false,\"grayed\":true},"
                    "{\"id\":0,\"text\":\"\",\"checked\":false,\"grayed\":false,\"separator\":true},"
                    "{\"id\":303,\"text\":\"&Tree\",\"checked\":true,\"grayed\":false}]},"
                    "{\"id\":304,\"text\":\"&Help\",\"checked\":false,\"grayed\":false}],"))
        << json;
    // Marks change with the menu calls; child windows have no menu field.
    HWND tool = FindWindow("ToolMain", "Tool");
    // After these calls the dump must show 303 unchecked and 302 no longer grayed, so the marks
    // are read again at each dump.
    CheckMenuItem(GetMenu(tool), 303, MF_UNCHECKED);
    EnableMenuItem(GetMenu(tool), 302, MF_ENABLED);
    json = a.dump_json();
    EXPECT_TRUE(has(json, "{\"id\":302,\"text\":\"&Delete\",\"checked\":false,\"grayed\":false}")) << json;
    EXPECT_TRUE(has(json, "{\"id\":303,\"text\":\"&Tree\",\"checked\":false,\"grayed\":false}")) << json;
    // Searching past the first "menu" field must find no other. Only the main window carries a
    // menu field.
    EXPECT_EQ(json.find("\"menu\":", json.find("\"menu\":") + 1), std::string::npos);
}
