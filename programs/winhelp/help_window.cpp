/*
 * Runs WINHELP's frame window: its WM_CREATE makes the shared state with MakeHelp, then the
 * buttons and the topic view, whose own WM_CREATE needs that state to exist. Button clicks and
 * menu commands go to the topic moves of help_state, WM_WINHELP requests go to HandleRequest, and
 * messages queued during a request are shown later when kShowPendingMessage arrives. WM_NCDESTROY
 * releases the state, so FrameProc sends every message for another window, or arriving when no
 * state exists, to DefWindowProc.
 */
#include "help_window.h"

#include "help_state.h"
#include "topic_view.h"
#include "winhelp_ids.h"

namespace winhelp {

namespace {

struct ButtonText {
    int id;
    const char* text;
};
// The order of this table is the left-to-right order of the button bar.
constexpr ButtonText kButtons[] = {
    {ID_CONTENTS, "&Contents"}, {ID_SEARCH, "&Search"}, {ID_BACK, "&Back"},
    {ID_PREVIOUS, "<<"},        {ID_NEXT, ">>"},
};
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 22;
constexpr int kBarGap = 4;

bool OnCreate(HWND frame, const CREATESTRUCT* cs) {
    // The state must exist before CreateTopicView, because the view records itself in it during
    // its own WM_CREATE.
    HelpWindow& h = MakeHelp();
    h.instance = cs->hInstance;
    h.frame = frame;
    for (const ButtonText& b : kButtons)
        if (!CreateWindow("BUTTON", b.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, frame,
                          static_cast<HMENU>(b.id), cs->hInstance, nullptr))
            return false;
    if (!CreateTopicView(frame, cs->hInstance)) return false;
    SetWindowText(frame, LoadText(h.instance, STR_APP_NAME).c_str());
    UpdateButtons(h);
    return true;
}

void OnSize(HelpWindow& h, int width, int height) {
    // Buttons sit at x = 4, 72, 140, 208 and 276, and the topic view starts at y = 22 + 8 = 30.
    int x = kBarGap;
    for (const ButtonText& b : kButtons) {
        MoveWindow(GetDlgItem(h.frame, b.id), x, kBarGap, kButtonWidth, kButtonHeight, TRUE);
        x += kButtonWidth + kBarGap;
    }
    const int top = kButtonHeight + 2 * kBarGap;
    // A frame 30 pixels high or less leaves the view with no height rather than a negative one.
    MoveWindow(h.topicView, 0, top, width, height > top ? height - top : 0, TRUE);
}

void OnCommand(HelpWindow& h, WPARAM id) {
    switch (id) {
        case ID_CONTENTS: ShowContents(h); break;
        case ID_SEARCH: SearchCommand(); break;
        case ID_BACK: GoBack(h); break;
        case ID_PREVIOUS: Browse(h, -1); break;
        case ID_NEXT: Browse(h, 1); break;
        case CMD_OPEN: OpenCommand(); break;
        // The window is closing, so focus is not moved.
        case CMD_EXIT: PostMessage(h.frame, WM_CLOSE, 0, 0); return;
        case CMD_HELP_ON_HELP:
            if (OpenHelpFile(h, "WINHELP.HLP", h.frame)) ShowContents(h);
            break;
        default: return;
    }
    // A button leaves the keys with the topic, where Tab and the arrows work.
    if (Help() && IsWindow(h.topicView)) SetFocus(h.topicView);
}

void ShowPendingMessage(HelpWindow& h) {
    if (h.pendingMessage.empty()) return;
    // The text is taken out before the box because its modal loop may let another request queue a
    // new message, which then survives.
    const std::string text = std::move(h.pendingMessage);
    h.pendingMessage.clear();
    // Only the saved handle is used after the box, since the state may be freed while the box is
    // up.
    const HWND frame = h.frame;
    MessageBox(frame, text.c_str(), LoadText(h.instance, STR_APP_NAME).c_str(), MB_OK | MB_ICONEXCLAMATION);
    // The layer's message box leaves no window active when it goes.
    if (IsWindow(frame) && IsWindowVisible(frame) && GetActiveWindow() == 0) SetActiveWindow(frame);
}

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Creation is handled before Help() is consulted, since the state does not exist yet;
    // returning -1 makes CreateWindow fail.
    if (msg == WM_CREATE) return OnCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
    HelpWindow* h = Help();
    if (!h || h->frame != hwnd) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_SIZE: OnSize(*h, LOWORD(lParam), HIWORD(lParam)); return 0;
        case WM_SETFOCUS: SetFocus(h->topicView); return 0;
        case WM_COMMAND: OnCommand(*h, wParam); return 0;
        case WM_WINHELP: return lParam ? HandleRequest(*reinterpret_cast<const HELPREQUEST*>(lParam)) : FALSE;
        case kShowPendingMessage: ShowPendingMessage(*h); return 0;
        // Ends the message loop.
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_NCDESTROY: ForgetHelp(); return DefWindowProc(hwnd, msg, wParam, lParam);
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

bool RegisterHelpClasses(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    // The system-colour-plus-one value is the usual way to give a class a system colour brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszMenuName = MAKEINTRESOURCE(WINHELP_MENU);
    wc.lpszClassName = HELP_WINDOW_CLASS;
    // Both classes are needed, because the frame's creation makes a topic view.
    return RegisterClass(&wc) != 0 && RegisterTopicClass(instance);
}

HWND CreateHelpWindow(HINSTANCE instance) {
    // Created without WS_VISIBLE, 480 by 400, with the class menu.
    return CreateWindow(HELP_WINDOW_CLASS, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 480, 400, 0, 0,
                        instance, nullptr);
}

} // namespace winhelp
