// A window manager with the test resources attached, and small stand-ins for the button, edit
// and static classes that answer WM_GETDLGCODE and the check messages as the controls do.
#pragma once

#include <orvrc/dialogs.h>

#include "core/resource_table.h"
#include "ids.h"
#include "user/dialog.h"
#include "user_fixture.h"

namespace dialog_test {

// The 16-bit button messages that read and set the check state: WM_USER plus 0 and plus 1.
inline constexpr UINT kBmGetCheck = WM_USER + 0;
inline constexpr UINT kBmSetCheck = WM_USER + 1;

// Button styles of the target, low four bits.
inline UINT button_kind(HWND h) {
    // Kinds used below: 0 push button, 1 default push button, 3 auto check box, 4 radio, 9 auto
    // radio.
    return static_cast<UINT>(GetWindowLong(h, GWL_STYLE)) & 0x0F;
}

// Logs every message that noisy() lets through, then answers as a button would; the check state
// lives in the first extra word, which register_global sizes to two bytes.
inline LRESULT test_button(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!noisy(msg)) received().push_back(Received{h, msg, wParam, lParam});
    UINT kind = button_kind(h);
    bool radio = kind == 4 || kind == 9;
    switch (msg) {
        case WM_GETDLGCODE:
            if (kind == 0) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            if (kind == 1) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            return radio ? DLGC_BUTTON | DLGC_RADIOBUTTON : DLGC_BUTTON;
        case kBmGetCheck: return GetWindowWord(h, 0);
        case kBmSetCheck: SetWindowWord(h, 0, wParam); return 0;
        case WM_LBUTTONUP: {
            HWND parent = GetParent(h);
            if (kind == 3) SetWindowWord(h, 0, GetWindowWord(h, 0) ? 0 : 1); // auto check box
            if (kind == 9) { // auto radio: checks itself, clears the rest of its group
                // Walks the group forward from the button, clearing each other member, and stops
                // when the walk comes back to it or yields no window.
                for (HWND s = GetNextDlgGroupItem(parent, h, FALSE); s && s != h;
                     s = GetNextDlgGroupItem(parent, s, FALSE))
                    SetWindowWord(s, 0, 0);
                SetWindowWord(h, 0, 1);
            }
            // Every release sends the parent WM_COMMAND with the id in wParam, the handle in
            // lParam's low word and notification 0 in its high word, for check boxes and push
            // buttons alike.
            SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(h)), MAKELPARAM(h, 0));
            return 0;
        }
        default: return DefWindowProc(h, msg, wParam, lParam);
    }
}

inline LRESULT test_edit(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!noisy(msg)) received().push_back(Received{h, msg, wParam, lParam});
    // Asking for characters and arrows keeps plain letters and arrow keys in the edit, instead of
    // letting them act as mnemonics or move the focus.
    if (msg == WM_GETDLGCODE) return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    return DefWindowProc(h, msg, wParam, lParam);
}

inline LRESULT test_static(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // DLGC_STATIC lets an Alt+mnemonic on a label move the focus to the control that follows it.
    if (msg == WM_GETDLGCODE) return DLGC_STATIC;
    return DefWindowProc(h, msg, wParam, lParam);
}

class DialogTest : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        // The reset comes before attaching, so no template or dialog state from an earlier test
        // remains under kInstance.
        orv::user::reset_dialog_module();
        orv::core::reset_resources();
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::dialogs()));
        register_global("button", test_button, 2);
        register_global("edit", test_edit);
        register_global("static", test_static);
    }
    void TearDown() override {
        UserTest::TearDown();
        orv::user::reset_dialog_module();
        orv::core::reset_resources();
    }
    static void register_global(const char* name, WNDPROC proc, int extra = 0) {
        WNDCLASS wc;
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = proc;
        wc.hInstance = kInstance;
        wc.lpszClassName = name;
        wc.cbWndExtra = extra;
        RegisterClass(&wc);
    }
    // Queues a key press and release as the keyboard gives them.
    static void press(int vk, bool shift = false, bool alt = false) {
        // Modifiers go down before the key and come up after it, in reverse order, as a real
        // keyboard sends them.
        if (shift) orv::user::key_event(VK_SHIFT, true);
        if (alt) orv::user::key_event(VK_MENU, true);
        orv::user::key_event(vk, true);
        orv::user::key_event(vk, false);
        if (alt) orv::user::key_event(VK_MENU, false);
        if (shift) orv::user::key_event(VK_SHIFT, false);
    }
};

} // namespace dialog_test
