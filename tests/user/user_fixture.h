// A fresh window manager per test, and a message recorder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/core_state.h"
#include "gdi/state.h"
#include "session/modules.h"
#include "user/module.h"
#include "user/task.h"
#include "win16/session.h"
#include "win16/windows.h"

// One record per message that reached a recording window, with its arguments as they arrived.
struct Received {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every recording window appends here; noisy messages of the mouse and painting are left out.
inline std::vector<Received>& received() {
    // A function-local static in an inline function gives one log shared by every test file that
    // includes this header. It lasts for the whole run, which is why reset_all clears it.
    static std::vector<Received> log;
    return log;
}

// Leaving these out keeps the sequence tables independent of pointer moves and repaints.
// WM_ERASEBKGND and WM_PAINT are among them, so paint tests count those messages themselves.
inline bool noisy(UINT msg) {
    return msg == WM_NCHITTEST || msg == WM_SETCURSOR || msg == WM_NCPAINT || msg == WM_ERASEBKGND ||
           msg == WM_PAINT || msg == WM_NCMOUSEMOVE || msg == WM_MOUSEMOVE || msg == WM_GETTEXT ||
           msg == WM_GETTEXTLENGTH || msg == WM_CTLCOLOR;
}

inline LRESULT recording_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The record is made before DefWindowProc runs, so messages that DefWindowProc sends on in
    // turn are logged after this one.
    if (!noisy(msg)) received().push_back(Received{hwnd, msg, wParam, lParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The messages one window received, in order.
inline std::vector<UINT> messages_of(HWND hwnd) {
    // Keeps log order and matches on the handle alone.
    std::vector<UINT> out;
    for (auto& r : received())
        if (r.hwnd == hwnd) out.push_back(r.msg);
    return out;
}

// Needed where the handle is unknown, such as a failed creation that returns 0.
inline std::vector<UINT> all_messages() {
    std::vector<UINT> out;
    for (auto& r : received())
        out.push_back(r.msg);
    return out;
}

class UserTest : public ::testing::Test {
  public:
    // Every class and window in the tests is registered and created under this one instance
    // handle.
    static constexpr HINSTANCE kInstance = 0x4321;

  protected:
    void SetUp() override {
        // Resetting in SetUp as well as TearDown lets a test start clean even after one that
        // stopped part way.
        reset_all();
        // A fixed virtual clock makes anything driven by time repeat the same way in every run.
        orv::core::set_virtual_clock(orv::core::LocalTime{2024, 5, 1, 12, 0, 0, 0, 0});
        // "Rec" is the default class for top and child, and it accepts double clicks; "Plain"
        // records the same way without them.
        register_class("Rec", CS_DBLCLKS, recording_proc);
        register_class("Plain", 0, recording_proc);
    }
    void TearDown() override { reset_all(); }

    static void reset_all() {
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::core::reset_module();
        received().clear();
    }

    // Returns RegisterClass's atom; only the fields set here come from the caller.
    static ATOM register_class(const char* name, UINT style, WNDPROC proc, int wnd_extra = 0,
                               int cls_extra = 0, HBRUSH brush = 0) {
        WNDCLASS wc;
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.hInstance = kInstance;
        wc.lpszClassName = name;
        wc.cbWndExtra = wnd_extra;
        wc.cbClsExtra = cls_extra;
        wc.hbrBackground = brush;
        return RegisterClass(&wc);
    }

    // The rectangle is given as edges and turned into width and height; the default {100, 100,
    // 300, 250} gives a 200 x 150 window at (100, 100). The owner goes in the parent argument.
    static HWND top(const char* title, DWORD style = WS_OVERLAPPEDWINDOW, RECT r = {100, 100, 300, 250},
                    HWND owner = 0, const char* cls = "Rec") {
        return CreateWindow(cls, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner, 0,
                            kInstance, nullptr);
    }
    static HWND child(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE,
                      const char* cls = "Rec") {
        // For a child, the menu argument carries the control id, which GetDlgCtrlID and GetDlgItem
        // later read back.
        return CreateWindow(cls, "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                            static_cast<HMENU>(id), kInstance, nullptr);
    }

    // Takes every message waiting for the driver and dispatches it (with translation).
    static void pump() {
        MSG m;
        // PM_NOYIELD keeps the driver from handing control to other tasks while it drains; the
        // loop stops as soon as the queue is empty.
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
};
