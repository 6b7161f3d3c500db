// The automation engine's shell lines: dropping files on a window, and the clipboard in scripts and
// in the JSON dump.
#include <sstream>
#include <string>
#include <vector>

#include "display/compositor.h"
#include "session/automation.h"
#include "user/clipboard.h"
#include "user_fixture.h"
#include "win16/shell.h"

using orv::session::Automation;

namespace {

struct DropSeen {
    HWND hwnd;
    std::vector<std::string> paths;
    POINT point;
    BOOL in_client;
};

std::vector<DropSeen>& drops() {
    static std::vector<DropSeen> d;
    return d;
}

// Reads a drop as a program does: count, then each path by its length, then the point.
LRESULT drop_reader_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DROPFILES) {
        HDROP drop = static_cast<HDROP>(wParam);
        DropSeen seen{hwnd, {}, {}, FALSE};
        UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            UINT len = DragQueryFile(drop, i, nullptr, 0);
            std::string path(len + 1, '\0');
            UINT copied = DragQueryFile(drop, i, path.data(), len + 1);
            path.resize(copied);
            seen.paths.push_back(path);
        }
        seen.in_client = DragQueryPoint(drop, &seen.point);
        DragFinish(drop);
        drops().push_back(seen);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class AutomationShellTest : public UserTest {
  protected:
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    Automation a{&compositor};

    void SetUp() override {
        UserTest::SetUp();
        drops().clear();
        register_class("DropReader", 0, drop_reader_proc);
    }
    std::string script(const std::string& text) {
        std::istringstream in(text);
        std::string error;
        return a.run_script(in, &error) ? std::string() : error;
    }
};

} // namespace

TEST_F(AutomationShellTest, DropLineDeliversTheBlockThatDragQueryFileReads) {
    HWND w = top("Drop Here", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250}, 0, "DropReader");
    DragAcceptFiles(w, TRUE);
    EXPECT_EQ(script("drop \"Drop Here\" \"C:\\\\WINDOWS\\\\WIN.INI\" \"D:\\\\LONG NAME.TXT\""), "");
    pump(); // the driver's window: its loop is the test
    ASSERT_EQ(drops().size(), 1u);
    EXPECT_EQ(drops()[0].hwnd, w);
    EXPECT_EQ(drops()[0].paths, (std::vector<std::string>{"C:\\WINDOWS\\WIN.INI", "D:\\LONG NAME.TXT"}));
    // The point is the centre of the window, in client coordinates, inside the client area.
    RECT wr, cr;
    GetWindowRect(w, &wr);
    GetClientRect(w, &cr);
    POINT centre{(wr.left + wr.right) / 2, (wr.top + wr.bottom) / 2};
    ScreenToClient(w, &centre);
    EXPECT_EQ(drops()[0].point.x, centre.x);
    EXPECT_EQ(drops()[0].point.y, centre.y);
    EXPECT_TRUE(drops()[0].in_client);
}

TEST_F(AutomationShellTest, DropOnAControlGoesToTheParentThatAcceptsFiles) {
    HWND w = top("Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300}, 0, "DropReader");
    child(w, 7, {10, 10, 60, 40});
    DragAcceptFiles(w, TRUE);
    EXPECT_EQ(script("drop \"Parent\"/7 \"A:\\\\X.TXT\""), "");
    pump();
    ASSERT_EQ(drops().size(), 1u);
    EXPECT_EQ(drops()[0].hwnd, w);
    POINT expected{35, 25}; // the control's centre in the parent's client area
    EXPECT_EQ(drops()[0].point.x, expected.x);
    EXPECT_EQ(drops()[0].point.y, expected.y);
}

TEST_F(AutomationShellTest, DropFailsOnAWindowThatDoesNotAcceptFiles) {
    top("Closed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250}, 0, "DropReader");
    EXPECT_EQ(script("drop \"Closed\" \"C:\\\\A.TXT\""), "line 1: the window does not accept dropped files");
    EXPECT_EQ(script("drop \"Nobody\" \"C:\\\\A.TXT\""), "line 1: no window \"Nobody\"");
    pump();
    EXPECT_TRUE(drops().empty());
}

TEST_F(AutomationShellTest, ClipTextPutsTextAsAnotherProgramAndTheViewerHears) {
    HWND viewer = top("Viewer");
    SetClipboardViewer(viewer);
    pump();
    received().clear();
    EXPECT_EQ(script("clip-text \"Caf\xC3\xA9 au lait\""), ""); // UTF-8 in the script, ANSI on the clipboard
    pump();
    EXPECT_EQ(messages_of(viewer), (std::vector<UINT>{WM_DRAWCLIPBOARD}));
    // A program reads it the ordinary way; nobody owns it (no window put it there).
    ASSERT_TRUE(OpenClipboard(viewer));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, 0);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "Caf\xE9 au lait");
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), 0);
    // A second line replaces the text.
    EXPECT_EQ(script("clip-text \"two\""), "");
    EXPECT_EQ(orv::user::clipboard_text(), "two");
}

TEST_F(AutomationShellTest, DumpShowsTheClipboardFormatsAndText) {
    EXPECT_NE(a.dump_json().find(",\"clipboard\":{\"formats\":[],\"text\":null}}"), std::string::npos);
    EXPECT_EQ(script("clip-text \"Caf\xC3\xA9 \\\"quoted\\\"\""), "");
    std::string json = a.dump_json();
    // CF_TEXT as set, then CF_OEMTEXT the clipboard can make from it; the text back in UTF-8.
    EXPECT_NE(json.find(",\"clipboard\":{\"formats\":[1,7],\"text\":\"Caf\xC3\xA9 \\\"quoted\\\"\"}}"),
              std::string::npos)
        << json;
    // A clipboard holding no text: the format numbers and a null text.
    HWND w = top("Owner");
    ASSERT_TRUE(OpenClipboard(w));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 4);
    SetClipboardData(CF_DIF, block);
    CloseClipboard();
    json = a.dump_json();
    EXPECT_NE(json.find(",\"clipboard\":{\"formats\":[" + std::to_string(CF_DIF) + "],\"text\":null}}"),
              std::string::npos)
        << json;
}

TEST_F(AutomationShellTest, MalformedClipTextLinesFail) {
    EXPECT_EQ(script("clip-text"), "line 1: clip-text: a quoted string is expected");
    EXPECT_EQ(script("clip-text hello"), "line 1: clip-text: a quoted string is expected");
    EXPECT_EQ(script("clip-text \"a\" \"b\""), "line 1: clip-text: one quoted string expected");
}
