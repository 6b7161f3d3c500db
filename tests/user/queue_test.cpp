// The message queue, timers on the virtual clock, and tasks exchanging messages.
#include <thread>

#include "core/memory.h"
#include "user_fixture.h"

namespace {

std::vector<UINT> drain(HWND filter = 0, UINT first = 0, UINT last = 0) {
    std::vector<UINT> out;
    MSG m;
    while (PeekMessage(&m, filter, first, last, PM_REMOVE | PM_NOYIELD)) {
        out.push_back(m.message);
        DispatchMessage(&m);
    }
    return out;
}

} // namespace

TEST_F(UserTest, PostedMessagesComeBeforePaintAndTimers) {
    HWND w = top("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    drain();
    SetTimer(w, 1, 100, nullptr);
    orv::core::advance_virtual_clock(150);
    InvalidateRect(w, nullptr, TRUE);
    PostMessage(w, WM_USER + 1, 0, 0);
    PostMessage(w, WM_USER + 2, 0, 0);
    PostQuitMessage(3);
    MSG m;
    std::vector<UINT> order;
    while (GetMessage(&m, 0, 0, 0)) {
        order.push_back(m.message);
        DispatchMessage(&m);
        if (order.size() > 10) break;
    }
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3);
    // The quit comes after the posted messages; painting and timers only once nothing else waits.
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(drain(), (std::vector<UINT>{WM_PAINT, WM_TIMER}));
}

TEST_F(UserTest, PeekMessageFiltersByRangeAndWindowTree) {
    HWND a = top("A");
    HWND kid = child(a, 1, {0, 0, 10, 10});
    HWND b = top("B");
    PostMessage(b, WM_USER + 1, 0, 0);
    PostMessage(kid, WM_USER + 2, 0, 0);
    PostMessage(a, WM_COMMAND, 7, 0);
    MSG m;
    // Not removed: seen again.
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD));
    EXPECT_EQ(m.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD));
    EXPECT_EQ(m.message, WM_USER + 1);
    // A window filter also takes the window's descendants.
    EXPECT_EQ(drain(a), (std::vector<UINT>{WM_USER + 2, WM_COMMAND}));
    EXPECT_EQ(drain(0, WM_COMMAND, WM_COMMAND), std::vector<UINT>{});
    EXPECT_EQ(drain(0, WM_USER, WM_USER + 5), (std::vector<UINT>{WM_USER + 1}));
    EXPECT_FALSE(PostMessage(0x7777, WM_USER, 0, 0));
}

TEST_F(UserTest, TimersFollowTheVirtualClockAndCoalesce) {
    HWND w = top("T");
    EXPECT_EQ(SetTimer(w, 1, 5000, nullptr), 1);
    EXPECT_TRUE(drain().empty());
    orv::core::advance_virtual_clock(4999);
    EXPECT_TRUE(drain().empty());
    orv::core::advance_virtual_clock(1);
    EXPECT_EQ(drain(), (std::vector<UINT>{WM_TIMER}));
    // Falling three periods behind gives one message, not three.
    orv::core::advance_virtual_clock(15000);
    EXPECT_EQ(drain(), (std::vector<UINT>{WM_TIMER}));
    orv::core::advance_virtual_clock(5000);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(m.hwnd, w);
    EXPECT_EQ(m.wParam, 1);
    EXPECT_TRUE(KillTimer(w, 1));
    EXPECT_FALSE(KillTimer(w, 1));
    orv::core::advance_virtual_clock(50000);
    EXPECT_TRUE(drain().empty());

    // Timers end with their window; when none is free SetTimer answers 0.
    SetTimer(w, 2, 10, nullptr);
    DestroyWindow(w);
    orv::core::advance_virtual_clock(100);
    EXPECT_TRUE(drain().empty());
    HWND v = top("V");
    orv::user::set_timer_limit(1);
    EXPECT_EQ(SetTimer(v, 1, 10, nullptr), 1);
    EXPECT_EQ(SetTimer(v, 2, 10, nullptr), 0);
    EXPECT_EQ(SetTimer(v, 1, 20, nullptr), 1); // the same id again only resets it
}

// ---- Two tasks -----------------------------------------------------------------------------------

namespace {

struct Shared {
    HWND program_window = 0;
    HTASK program_task = 0;
    std::thread::id program_thread;
    std::thread::id handled_on;
    HTASK handled_in = 0;
    HWND driver_window = 0;
    LRESULT answer_from_driver = 0;
    std::vector<UINT> program_got;
    HGLOBAL block = 0;
    bool leave_windows_open = false;
    bool went_on_after_reply = false;
    LRESULT second_reply = -1;
};
Shared* shared = nullptr;

LRESULT program_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= WM_USER) {
        shared->program_got.push_back(msg);
        shared->handled_on = std::this_thread::get_id();
        shared->handled_in = GetCurrentTask();
        // A send back to the waiting driver is handled while it waits.
        if (msg == WM_USER + 1 && shared->driver_window)
            shared->answer_from_driver = SendMessage(shared->driver_window, WM_USER + 50, 0, 0);
        if (msg == WM_USER + 9) PostQuitMessage(0);
        if (msg == WM_USER + 5) {
            // Answers early; the sender goes on with 77 while this procedure is still running.
            ReplyMessage(77);
            shared->went_on_after_reply = true;
            return 5; // dropped: the sender has its answer
        }
        return static_cast<LRESULT>(msg - WM_USER + 100);
    }
    if (msg == WM_DESTROY) shared->program_got.push_back(WM_DESTROY);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT driver_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 50) return 4242;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

int program_main() {
    shared->program_thread = std::this_thread::get_id();
    shared->program_task = GetCurrentTask();
    shared->block = GlobalAlloc(0, 100);
    shared->program_window = CreateWindow("Program", "Program", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0,
                                          UserTest::kInstance, nullptr);
    SetTimer(shared->program_window, 1, 1000, nullptr);
    if (shared->leave_windows_open) {
        MSG m;
        GetMessage(&m, 0, 0, 0); // one message, then return without cleaning up
        return 5;
    }
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return static_cast<int>(m.wParam);
}

class TwoTasks : public UserTest {
  protected:
    Shared s;
    void SetUp() override {
        UserTest::SetUp();
        shared = &s;
        register_class("Program", 0, program_proc);
        register_class("Driver", 0, driver_proc);
    }
    orv::user::Task* start() { return orv::user::start_task("PROGRAM", 0x55, 0x56, program_main); }
};

} // namespace

TEST_F(TwoTasks, SentMessagesAreHandledInTheOwnersTaskBeforeTheSendReturns) {
    s.driver_window = CreateWindow("Driver", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, kInstance, nullptr);
    orv::user::Task* t = start();
    ASSERT_NE(t, nullptr);
    // The program ran until it waited: its window exists when the start returns.
    ASSERT_TRUE(IsWindow(s.program_window));
    EXPECT_EQ(GetWindowTask(s.program_window), s.program_task);
    EXPECT_NE(s.program_task, GetCurrentTask());

    EXPECT_EQ(SendMessage(s.program_window, WM_USER + 1, 0, 0), 101);
    EXPECT_EQ(s.handled_on, s.program_thread);
    EXPECT_NE(s.handled_on, std::this_thread::get_id());
    EXPECT_EQ(s.handled_in, s.program_task);
    EXPECT_EQ(s.answer_from_driver, 4242);

    // Posted messages wait until the program runs.
    PostMessage(s.program_window, WM_USER + 2, 0, 0);
    EXPECT_EQ(s.program_got, (std::vector<UINT>{WM_USER + 1}));
    orv::user::idle();
    EXPECT_EQ(s.program_got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));

    // Its timer fires on the virtual clock when the driver lets it run.
    PostMessage(s.program_window, WM_USER + 9, 0, 0);
    orv::user::idle();
    EXPECT_EQ(t->state, orv::user::TaskState::Finished);
    EXPECT_FALSE(IsWindow(s.program_window));
}

TEST_F(TwoTasks, ATaskEndingWithWindowsOpenLosesThemAndItsMemory) {
    s.leave_windows_open = true;
    orv::user::Task* t = start();
    HWND w = s.program_window;
    ASSERT_TRUE(IsWindow(w));
    ASSERT_NE(GlobalSize(s.block), 0u);
    PostMessage(w, WM_USER + 3, 0, 0);
    orv::user::idle();
    EXPECT_EQ(t->state, orv::user::TaskState::Finished);
    EXPECT_EQ(t->exit_code, 5);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(s.program_got.back(), WM_DESTROY); // the window was destroyed, not just forgotten
    EXPECT_EQ(GlobalSize(s.block), 0u);
    EXPECT_EQ(orv::user::next_timer_due(), UINT64_MAX);
}

TEST_F(TwoTasks, EndingATaskFromOutsideUnwindsIt) {
    orv::user::Task* t = start();
    HWND w = s.program_window;
    orv::user::end_task(*t);
    EXPECT_EQ(t->state, orv::user::TaskState::Finished);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(SendMessage(w, WM_USER + 1, 0, 0), 0);
}

TEST_F(TwoTasks, ReplyMessageAnswersTheSenderBeforeTheProcedureReturns) {
    start();
    EXPECT_EQ(SendMessage(s.program_window, WM_USER + 5, 0, 0), 77);
    EXPECT_FALSE(s.went_on_after_reply) << "the sender ran on first";
    orv::user::idle();
    EXPECT_TRUE(s.went_on_after_reply);
    // The program is back in its loop and answers the next send normally.
    EXPECT_EQ(SendMessage(s.program_window, WM_USER + 2, 0, 0), 102);
    // Outside a message sent by another task it does nothing.
    ReplyMessage(1);
    EXPECT_EQ(SendMessage(s.program_window, WM_USER + 3, 0, 0), 103);
}

namespace {

std::vector<UINT> other_got;

LRESULT other_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= WM_USER) other_got.push_back(msg);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND other_window = 0;
int other_main() {
    other_window =
        CreateWindow("Other", "Other", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, UserTest::kInstance, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

} // namespace

TEST_F(TwoTasks, ASendGoesStraightToTheOwnerAndBackPastOtherReadyTasks) {
    register_class("Other", 0, other_proc);
    other_got.clear();
    start();
    orv::user::start_task("OTHER", 0x57, 0x58, other_main);
    // Both programs wait; the other one has a message to take, so it could run.
    PostMessage(other_window, WM_USER + 7, 0, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SendMessage(s.program_window, WM_USER + 2, 0, 0), 102);
    EXPECT_TRUE(other_got.empty()) << "the baton went to a task the message was not for";
    orv::user::idle();
    EXPECT_EQ(other_got, (std::vector<UINT>{WM_USER + 7}));
}

// WM_PAINT under a window filter: only the filter window and its descendants, parents first; none
// below a minimized window.
TEST_F(UserTest, PaintUnderAWindowFilterTakesTheFiltersTreeParentsFirst) {
    HWND a = top("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND kid = child(a, 1, {0, 0, 10, 10});
    HWND grandchild = child(kid, 2, {0, 0, 5, 5});
    HWND b = top("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    drain();
    InvalidateRect(b, nullptr, TRUE);
    InvalidateRect(grandchild, nullptr, TRUE);
    InvalidateRect(a, nullptr, TRUE);
    MSG m;
    std::vector<HWND> painted;
    while (PeekMessage(&m, kid, WM_PAINT, WM_PAINT, PM_REMOVE | PM_NOYIELD)) {
        painted.push_back(m.hwnd);
        DispatchMessage(&m);
    }
    EXPECT_EQ(painted, (std::vector<HWND>{kid, grandchild}));
    ASSERT_TRUE(PeekMessage(&m, a, WM_PAINT, WM_PAINT, PM_NOREMOVE | PM_NOYIELD));
    EXPECT_EQ(m.hwnd, a);
    drain(a);
    EXPECT_FALSE(PeekMessage(&m, a, WM_PAINT, WM_PAINT, PM_NOREMOVE | PM_NOYIELD));
    ASSERT_TRUE(PeekMessage(&m, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE | PM_NOYIELD));
    EXPECT_EQ(m.hwnd, b);

    InvalidateRect(grandchild, nullptr, TRUE);
    ShowWindow(a, SW_MINIMIZE);
    EXPECT_FALSE(PeekMessage(&m, kid, WM_PAINT, WM_PAINT, PM_NOREMOVE | PM_NOYIELD));
    EXPECT_FALSE(PeekMessage(&m, 0x7777, WM_PAINT, WM_PAINT, PM_NOREMOVE | PM_NOYIELD));
}
