// ORVANTEX.EXE as a user drives it: typing into the file list opens File List Zoom, whose choice
// selects names in the main list; a file another program makes appears when the window comes
// back; and pictures of the window browsing a real tree in both layouts.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "detail/tile_state.h"

#include "gdi/bitmap.h"
#include "program/program_fixture.h"

namespace program_test {
namespace {

using Strings = std::vector<std::string>;

class Browse : public ProgramRun {
  protected:
    std::vector<std::string> list(int id) const {
        Strings out;
        HWND l = GetDlgItem(main, id);
        LRESULT n = SendMessage(l, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char buffer[128] = {};
            SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }
    Strings selected(int id) const {
        Strings out;
        HWND l = GetDlgItem(main, id);
        LRESULT n = SendMessage(l, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            if (SendMessage(l, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
            char buffer[128] = {};
            SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    }
    std::string text(int id) const {
        char buffer[128] = {};
        GetDlgItemText(main, id, buffer, sizeof buffer);
        return buffer;
    }
    void put(const std::string& relative, const std::string& content = "x") {
        fs::path p = drive / relative;
        fs::create_directories(p.parent_path());
        write_bytes(p, content);
    }
    // Types into the File box and presses OK.
    void enter(const std::string& entry) {
        ASSERT_EQ(a.click(target("\"Orvantex\"/307")), "");
        ASSERT_EQ(a.key("Ctrl+A"), ""); // no effect on a single-line edit on every platform; clear below
        SetDlgItemText(main, 307, "");
        ASSERT_EQ(a.type(entry), "");
        ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    }
};

TEST_F(Browse, TypingIntoTheFileListOpensTheZoomWhoseChoiceSelectsInTheMainList) {
    for (const char* name : {"REPORT1.TXT", "REPORT2.TXT", "READ.ME", "BUDGET.XLS"})
        put(std::string("DOCS/") + name);
    // Names before and after, so that the list can scroll its report to the top.
    for (int i = 0; i < 10; ++i) {
        put("DOCS/A0" + std::to_string(i) + ".TXT");
        put("DOCS/S0" + std::to_string(i) + ".TXT");
    }
    start();
    enter("c:\\docs");
    ASSERT_EQ(list(302).size(), 24u);
    // A name already selected stays selected: the zoom adds to the selection.
    ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "budget.xls", false, false, false), "");
    ASSERT_EQ(a.type("r"), "");
    HWND zoom = FindWindow(nullptr, "File List Zoom");
    ASSERT_NE(zoom, 0);
    auto zoom_items = [&] {
        Strings out;
        HWND l = GetDlgItem(zoom, 101);
        for (LRESULT i = 0, n = SendMessage(l, LB_GETCOUNT, 0, 0); i < n; ++i) {
            char buffer[64] = {};
            SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            out.emplace_back(buffer);
        }
        return out;
    };
    EXPECT_EQ(zoom_items(), (Strings{"read.me", "report1.txt", "report2.txt"}));
    // More letters narrow the list; a dot lists every extension of the typed start.
    ASSERT_EQ(a.type("ep"), "");
    {
        char typed[32] = {};
        GetDlgItemText(zoom, 102, typed, sizeof typed);
        EXPECT_STREQ(typed, "rep");
    }
    EXPECT_EQ(zoom_items(), (Strings{"report1.txt", "report2.txt"}));
    ASSERT_EQ(a.item(target("\"File List Zoom\"/101"), "report1.txt", false, false, false), "");
    ASSERT_EQ(a.item(target("\"File List Zoom\"/101"), "report2.txt", false, true, false), "");
    ASSERT_EQ(a.click(target("\"File List Zoom\"/1")), "");
    EXPECT_FALSE(IsWindow(zoom));
    EXPECT_EQ(selected(302), (Strings{"budget.xls", "report1.txt", "report2.txt"}));
    // The main list scrolled to the first name with the typed start, and the selection lines
    // were read again.
    EXPECT_EQ(SendDlgItemMessage(main, 302, LB_GETTOPINDEX, 0, 0), 12);
    EXPECT_EQ(text(888), "3 Files Selected.");
}

TEST_F(Browse, AFileMadeWhileTheWindowWasInactiveAppearsWhenItIsActivatedAgain) {
    put("WORK/FIRST.TXT");
    start();
    enter("c:\\work");
    ASSERT_EQ(list(302), (Strings{"first.txt"}));
    // Another window takes the activation; meanwhile a file appears.
    HWND other = CreateWindow("button", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 120, 60, 0, 0, 0,
                              nullptr);
    ASSERT_NE(other, 0);
    SetActiveWindow(other);
    a.idle();
    put("WORK/SECOND.TXT");
    EXPECT_EQ(list(302), (Strings{"first.txt"}));
    ASSERT_EQ(a.click(target("\"Orvantex\"/305")), "");
    EXPECT_EQ(list(302), (Strings{"first.txt", "second.txt"}));
    DestroyWindow(other);
}

// Browsing C:\WINDOWS, where the desktop's own programs lie with their icons. With the variable
// ORV_DOC_IMAGES set to a folder, the pictures are written there for the documentation.
TEST_F(Browse, ScreenshotsOfBothLayoutsShowProgramIcons) {
    struct Layout {
        int height;
        const char* file;
    } layouts[] = {{480, "browse-411.png"}, {600, "browse-48.png"}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.file);
        reset_all();
        fs::remove_all(drive);
        SetUp();
        screen(640, l.height);
        put("WINDOWS/SYSTEM/README.TXT");
        put("WINDOWS/TEMP/A.TMP");
        put("WINDOWS/NOTES.TXT", "notes");
        put("WINDOWS/SETUP.DAT");
        start();
        enter("c:\\windows");
        ASSERT_EQ(a.item(target("\"Orvantex\"/302"), "notes.txt", false, false, false), "");
        a.idle();
        const char* folder = std::getenv("ORV_DOC_IMAGES");
        fs::path shot = folder ? fs::path(folder) / l.file : tmp.path() / l.file;
        ASSERT_EQ(a.screenshot(shot), "");
        EXPECT_GT(fs::file_size(shot), 1000u);
        // The programs of C:\WINDOWS are in the list, drawn with pictures from the icon cache:
        // a listed program holds a cache slot that the drawing used.
        Strings programs;
        for (const std::string& name : list(302))
            if (name.size() > 4 && name.substr(name.size() - 4) == ".exe") programs.push_back(name);
        ASSERT_FALSE(programs.empty());
        Strings drawn;
        for (const orvantex::IconSlot& slot : orvantex::tileState().slots) {
            if (slot.useCount <= 0) continue;
            std::string name = slot.name;
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (std::find(programs.begin(), programs.end(), name) != programs.end()) drawn.push_back(name);
        }
        EXPECT_FALSE(drawn.empty()) << "no listed program has an icon in the cache";
        exit_program();
    }
}

} // namespace
} // namespace program_test
