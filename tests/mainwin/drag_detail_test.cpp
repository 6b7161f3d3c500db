// Dragging from the detail window: its list's selected entries (a directory under its bracketed
// name), and a press on the window's own area below the list.
#include "detail/window/detail_state.h"
#include "mainwin/drag_fixture.h"

namespace drag_test {

namespace {

class DetailDragTest : public DragTest {
  protected:
    // Opens the detail window through the main window's IDC_DETAIL command and takes its handle
    // from the detail state. It then moves the sink to the screen's lower right corner, so that
    // drag_to_sink can reach it without crossing either window.
    void open_detail() {
        ASSERT_EQ(a.command(target("\"Orvantex\""), IDC_DETAIL), "");
        detail = detailState().window;
        ASSERT_NE(detail, 0);
        detailList = GetDlgItem(detail, IDC_DETAIL_LIST);
        ASSERT_NE(detailList, 0);
        // The sink where neither window is.
        SetWindowPos(sink, HWND_TOP, 800 - 160, 600 - 130, 150, 120, SWP_NOACTIVATE);
        a.idle();
        RECT r;
        GetWindowRect(sink, &r);
        // The sink's centre must hit-test to the sink itself, because the automation's move ends
        // on that centre and the drop only lands if no window covers it.
        ASSERT_EQ(WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), sink);
    }
    // Matches the entry by the name stored in its item data, not by the listbox text, and compares
    // exactly. It returns a screen point 20 pixels into that row and halfway down it. If nothing
    // matches, it records a non-fatal failure and returns (0,0), so the test goes on.
    POINT entry_point(const std::string& name) const {
        const LRESULT n = SendMessage(detailList, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            const DetailEntry* e =
                EntryOf(SendMessage(detailList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
            if (!e || name != e->name) continue;
            RECT r{};
            SendMessage(detailList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            POINT p{r.left + 20, (r.top + r.bottom) / 2};
            ClientToScreen(detailList, &p);
            return p;
        }
        ADD_FAILURE() << "no entry " << name;
        return POINT{0, 0};
    }
    // Ctrl goes down before the button and comes up only after it, so the list sees Ctrl held
    // through both halves of the click.
    void button(POINT at, bool down, bool ctrl = false) {
        orv::user::mouse_move(at.x, at.y);
        if (ctrl && down) orv::user::key_event(VK_CONTROL, true);
        orv::user::mouse_button(orv::user::MouseButton::Left, down);
        if (ctrl && !down) orv::user::key_event(VK_CONTROL, false);
        a.idle();
    }
    void click(const std::string& name, bool ctrl = false) {
        pause();
        // The entry is looked up again for the release, so each event goes to the row where the
        // entry currently is.
        button(entry_point(name), true, ctrl);
        button(entry_point(name), false, ctrl);
    }
    // A press at `from`, a move onto the sink, the release there.
    void drag_to_sink(POINT from) {
        pause();
        button(from, true);
        ASSERT_EQ(a.move(sink_target(), "", false, false), "");
        // The press was a raw button event, so the release is raw too. pump then delivers the
        // WM_DROPFILES to the sink.
        orv::user::mouse_button(orv::user::MouseButton::Left, false);
        pump();
    }

    HWND detail = 0;
    HWND detailList = 0;
};

// Clicking [sub] and then Ctrl-clicking y.txt selects both, and the drag starts on y.txt. The drop
// carries lower-case full paths, with the directory keeping its brackets.
TEST_F(DetailDragTest, TheDetailListDragsItsEntriesADirectoryInBrackets) {
    put("WORK/SUB/X.TXT");
    put("WORK/Y.TXT");
    put("WORK/Z.TXT");
    start("C:\\WORK");
    open_detail();
    click("[sub]");
    click("y.txt", true);
    drag_to_sink(entry_point("y.txt"));
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].paths, (std::vector<std::string>{"c:\\work\\[sub]", "c:\\work\\y.txt"}));
    EXPECT_EQ(mainState().pendingDropRefresh, 1);
}

TEST_F(DetailDragTest, APressBelowTheListDragsTheSelectedEntries) {
    put("WORK/Y.TXT");
    start("C:\\WORK");
    open_detail();
    click("y.txt");
    RECT list;
    GetWindowRect(detailList, &list);
    RECT client;
    GetClientRect(detail, &client);
    // The point lies 2 pixels above the bottom of the detail window's client area. The two checks
    // confirm it is below the list and belongs to the detail window itself.
    POINT below{client.right / 2, client.bottom - 2};
    ClientToScreen(detail, &below);
    ASSERT_GE(below.y, list.bottom);
    ASSERT_EQ(WindowFromPoint(below), detail);
    drag_to_sink(below);
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].paths, std::vector<std::string>{"c:\\work\\y.txt"});
}

} // namespace

} // namespace drag_test
