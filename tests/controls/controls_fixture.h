// A fresh window manager with the control classes per test, a parent window that records the
// notifications and owner-draw requests its controls send, and input helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/state.h"
#include "core/clock.h"
#include "core/core_state.h"
#include "gdi/state.h"
#include "session/modules.h"
#include "user/module.h"
#include "win16/controls.h"
#include "win16/windows.h"

// One message the parent received from a control, as parent_proc unpacks it.
struct Notice {
    UINT msg;
    // The control's id, which make() passes as the child's menu handle.
    WPARAM id;
    WORD code; // WM_COMMAND: the notification code
    // Taken from the low word of lParam, where a WM_COMMAND carries the control's handle.
    HWND control;
};

// A function-local static that lasts for the whole process, so SetUp and reset_all must clear it
// between tests.
inline std::vector<Notice>& notices() {
    static std::vector<Notice> log;
    return log;
}

// What the parent answers to WM_MEASUREITEM and WM_COMPAREITEM, and what WM_DRAWITEM received.
struct OwnerLog {
    UINT item_height = 16;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<DELETEITEMSTRUCT> deleted;
    // For owner-drawn combos this records each itemID in the order the requests came.
    std::vector<UINT> measured; // item ids asked
    int compares = 0;
};
// Like notices(), one instance shared by all tests; SetUp and reset_all assign a fresh OwnerLog to
// it.
inline OwnerLog& owner_log() {
    static OwnerLog log;
    return log;
}

inline LRESULT parent_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            // WM_COMMAND here has the control id in wParam, the control handle in lParam's low
            // word and the notification code in its high word.
            notices().push_back(Notice{msg, wParam, HIWORD(lParam), static_cast<HWND>(LOWORD(lParam))});
            return 0;
        case WM_DRAWITEM: {
            auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // The struct is copied, because lParam points at data that only lasts for the call.
            owner_log().drawn.push_back(*di);
            return TRUE;
        }
        case WM_MEASUREITEM: {
            auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            owner_log().measured.push_back(mi->itemID);
            // Every measure request gets the same height, so a test sets item_height before
            // creating the control.
            mi->itemHeight = owner_log().item_height;
            return TRUE;
        }
        case WM_DELETEITEM:
            owner_log().deleted.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_COMPAREITEM: {
            // Items without strings are numbers in their data; ties keep the protocol's order.
            auto* ci = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
            ++owner_log().compares;
            // Returns -1, 0 or 1 by comparing the item data as numbers; equal data answers 0.
            return ci->itemData1 < ci->itemData2 ? -1 : ci->itemData1 > ci->itemData2 ? 1 : 0;
        }
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            notices().push_back(Notice{msg, wParam, 0, static_cast<HWND>(LOWORD(lParam))});
            // A return of -1 asks the list box for its own default handling of the key, so a test
            // sees the default behaviour and the Notice as well; code stays 0 because these are
            // not WM_COMMAND.
            return -1;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

class ControlsTest : public ::testing::Test {
  public:
    static constexpr HINSTANCE kInstance = 0x4321;

  protected:
    void SetUp() override {
        // The previous test's module state is discarded before anything is registered or created.
        reset_all();
        // A fixed virtual clock, so that anything taking the time sees the same value in every
        // run.
        orv::core::set_virtual_clock(orv::core::LocalTime{2024, 5, 1, 12, 0, 0, 0, 0});
        // The control classes must be registered before make() creates any "Edit", "ListBox" or
        // "ComboBox".
        orv::controls::register_classes();
        WNDCLASS wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = parent_proc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "Parent";
        RegisterClass(&wc);
        parent = CreateWindow("Parent", "Parent", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400,
                              300, 0, 0, kInstance, nullptr);
        // Creating the parent may already have logged messages; clearing here leaves each test an
        // empty log.
        notices().clear();
        owner_log() = OwnerLog{};
    }
    void TearDown() override { reset_all(); }

    static void reset_all() {
        orv::session::reset_module();
        orv::controls::reset_module();
        orv::gdi::reset_module();
        orv::core::reset_module();
        notices().clear();
        owner_log() = OwnerLog{};
    }

    HWND make(const char* cls, const char* text, DWORD style, int id, RECT r) {
        // Every control is a visible child of the parent; the RECT's corners become a position and
        // a size, for example {10, 10, 150, 110} gives 140 by 100 at (10, 10).
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, parent, static_cast<HMENU>(id), kInstance, nullptr);
    }

    // Notification codes the parent received from WM_COMMAND, in order.
    static std::vector<WORD> codes() {
        // Entries from WM_VKEYTOITEM and WM_CHARTOITEM are skipped, since they carry no
        // notification code.
        std::vector<WORD> out;
        for (auto& n : notices())
            if (n.msg == WM_COMMAND) out.push_back(n.code);
        return out;
    }

    static void pump() {
        MSG m;
        // Drains the queue until it is empty; TranslateMessage turns the queued key events into
        // WM_CHAR messages for the controls.
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }

    // A click at a point of the control's client area, delivered as hardware input.
    static void click(HWND hwnd, int x, int y, bool twice = false) {
        POINT p{x, y};
        // The input functions take screen coordinates, so the client point is moved by the
        // control's position first.
        ClientToScreen(hwnd, &p);
        orv::user::mouse_move(p.x, p.y);
        // With twice set, two press-and-release pairs are queued before the single pump, so they
        // arrive together as a double click.
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            orv::user::mouse_button(orv::user::MouseButton::Left, true);
            orv::user::mouse_button(orv::user::MouseButton::Left, false);
        }
        pump();
    }
    static void press(int vkey) {
        orv::user::key_event(vkey, true);
        orv::user::key_event(vkey, false);
        pump();
    }
    // Sends only one edge of the key, so a modifier such as Shift can stay down across later
    // presses.
    static void hold(int vkey, bool down) {
        orv::user::key_event(vkey, down);
        pump();
    }
    static void type(const std::string& text) {
        for (char c : text) {
            unsigned char u = static_cast<unsigned char>(c);
            bool upper = u >= 'A' && u <= 'Z';
            // Lower-case letters map to their upper-case code, which equals the virtual key, for
            // example 'a' gives 'A'; any other character is sent as its own byte value, unchanged.
            int vk = (u >= 'a' && u <= 'z') ? u - 32 : u;
            if (upper) orv::user::key_event(VK_SHIFT, true);
            orv::user::key_event(vk, true);
            orv::user::key_event(vk, false);
            if (upper) orv::user::key_event(VK_SHIFT, false);
        }
        // All characters are queued before a single pump, so their messages are handled in order
        // afterwards.
        pump();
    }

    HWND parent = 0;
};
