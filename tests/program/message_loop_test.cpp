// The loop's routing of one message: the accelerator everywhere but on the detail window frame,
// Tab from the detail window's button bar into the detail list, and the modeless dialogs.
#include <orvrc/orvantex.h>

#include <vector>

#include "core/resource_table.h"
#include "frame/entry/message_loop.h"
#include "frame/window_registry.h"
#include "program_fixture.h"

using namespace orvantex; // the program under test

namespace program_test {
namespace {

constexpr HINSTANCE kInstance = 0x0480;

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Seen>& seen() {
    static std::vector<Seen> log;
    return log;
}

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND || msg == WM_SYSCHAR || msg == WM_KEYDOWN || msg == WM_CHAR)
        seen().push_back(Seen{hwnd, msg, wParam, lParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class LoopRouting : public ProgramRun {
  protected:
    void SetUp() override {
        ProgramRun::SetUp();
        seen().clear();
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::orvantex()));
        WNDCLASS wc;
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "Recorder";
        ASSERT_NE(RegisterClass(&wc), 0);
        FrameState& f = frameState();
        f.appInstance = kInstance;
        f.mainWindow = make("Orvantex", 0, 0);
        detail_window = make("Detail", 0, 0);
        list = make("", detail_window, 509);
        button_bar = make("", detail_window, 508);
        // What the main window and the detail window register as they are made.
        AddModelessDialog(f.mainWindow);
        AddModelessDialog(button_bar);
        KeepAcceleratorsOff(detail_window);
        ForwardTab(button_bar, list);
        accelerators = LoadAccelerators(kInstance, MAKEINTRESOURCE(80));
        ASSERT_NE(accelerators, 0);
    }

    HWND make(const char* title, HWND parent, int id) {
        DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        return CreateWindow("Recorder", title, style, 0, 0, 100, 100, parent, static_cast<HMENU>(id),
                            kInstance, nullptr);
    }
    // Alt+A as the keyboard delivers it: the character under Alt.
    void alt_a(HWND to) {
        MSG m;
        m.hwnd = to;
        m.message = WM_SYSCHAR;
        m.wParam = 'a';
        m.lParam = 0x20000001; // context bit: Alt is down
        RouteMessage(m, accelerators);
    }
    bool main_got_select_all() const {
        for (const Seen& s : seen())
            if (s.hwnd == frameState().mainWindow && s.msg == WM_COMMAND && s.wParam == 3490) return true;
        return false;
    }

    HWND detail_window = 0;
    HWND button_bar = 0;
    HWND list = 0;
    HACCEL accelerators = 0;
};

TEST_F(LoopRouting, AltAReachesTheMainWindowUnlessTheDetailFrameHoldsTheFocus) {
    struct Case {
        const char* where;
        HWND focus;
        bool select_all;
    };
    FrameState& f = frameState();
    Case cases[] = {
        {"main window", f.mainWindow, true},
        {"detail list", list, true},
        {"detail button bar", button_bar, true},
        {"detail window frame", detail_window, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        seen().clear();
        SetFocus(c.focus);
        ASSERT_EQ(GetFocus(), c.focus);
        alt_a(c.focus);
        EXPECT_EQ(main_got_select_all(), c.select_all);
        if (!c.select_all) {
            // Not translated: the character goes on to the window it was for.
            ASSERT_EQ(seen().size(), 1u);
            EXPECT_EQ(seen()[0].msg, WM_SYSCHAR);
            EXPECT_EQ(seen()[0].hwnd, c.focus);
        }
    }
}

TEST_F(LoopRouting, TabOnTheButtonBarLeadsIntoTheDetailList) {
    FrameState& f = frameState();
    SetFocus(button_bar);
    MSG tab;
    tab.hwnd = button_bar;
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    RouteMessage(tab, accelerators);
    EXPECT_EQ(GetFocus(), list);

    // Tab in any other window leaves the focus where the dialogs put it.
    SetFocus(f.mainWindow);
    tab.hwnd = f.mainWindow;
    RouteMessage(tab, accelerators);
    EXPECT_EQ(GetFocus(), f.mainWindow);
}

} // namespace
} // namespace program_test
