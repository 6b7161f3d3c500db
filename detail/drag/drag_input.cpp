/*
 * Turns the message queue into the DragInput stream that a watched press or a drag reads.
 * NextDragInput takes messages without yielding and dispatches every message that is neither mouse
 * nor key. It sets key messages aside and returns the first mouse message as a DragInput. An empty
 * queue ends in a made-up release when the left button is already up; otherwise it waits in
 * GetMessage.
 */
#include "detail/drag/drag_input.h"

namespace orvantex {

namespace {

// The non-client mouse messages run from WM_NCMOUSEMOVE to the middle button's double click.
constexpr UINT kLastNonClientMouse = 0x00A9;

bool IsClientMouse(UINT m) {
    return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}
bool IsNonClientMouse(UINT m) {
    return m >= WM_NCMOUSEMOVE && m <= kLastNonClientMouse;
}
bool IsKey(UINT m) {
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

bool Down(int vkey) {
    return GetAsyncKeyState(vkey) < 0;
}

WORD AsyncKeys() {
    WORD keys = 0;
    if (Down(VK_LBUTTON)) keys |= MK_LBUTTON;
    if (Down(VK_RBUTTON)) keys |= MK_RBUTTON;
    if (Down(VK_MBUTTON)) keys |= MK_MBUTTON;
    if (Down(VK_SHIFT)) keys |= MK_SHIFT;
    if (Down(VK_CONTROL)) keys |= MK_CONTROL;
    return keys;
}

DragInput FromMessage(const MSG& m) {
    DragInput in;
    in.message = m;
    in.screen = m.pt;
    // Non-client messages carry a hit-test code instead of the key flags.
    in.keys = IsClientMouse(m.message) ? static_cast<WORD>(m.wParam) : AsyncKeys();
    switch (m.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE: in.kind = DragInput::Move; break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP: in.kind = DragInput::Release; break;
        // Every other mouse message, including a left press, a double click and right or middle
        // button ups, counts as another button.
        default: in.kind = DragInput::OtherButton; break;
    }
    return in;
}

// The release is built as a client-area WM_LBUTTONUP for `releaseTo` at the current pointer, so
// that posting it again delivers it there with the right point.
DragInput MadeUpRelease(HWND releaseTo) {
    DragInput in;
    in.kind = DragInput::Release;
    GetCursorPos(&in.screen);
    in.keys = AsyncKeys();
    POINT client = in.screen;
    ScreenToClient(releaseTo, &client);
    in.message.hwnd = releaseTo;
    in.message.message = WM_LBUTTONUP;
    in.message.wParam = in.keys;
    in.message.lParam = MAKELPARAM(client.x, client.y);
    in.message.pt = in.screen;
    return in;
}

} // namespace

DragInput NextDragInput(HWND releaseTo, std::vector<MSG>* setAside) {
    for (;;) {
        MSG m;
        if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            // An empty queue with the left button up means no release message will arrive, so one
            // is made up instead of waiting for ever.
            if (!Down(VK_LBUTTON)) return MadeUpRelease(releaseTo);
            if (!GetMessage(&m, 0, 0, 0)) {
                // GetMessage returns 0 for WM_QUIT; the quit is posted again with its exit code,
                // so the program's own loop still ends.
                PostQuitMessage(static_cast<int>(m.wParam));
                DragInput quit = MadeUpRelease(releaseTo);
                quit.kind = DragInput::Quit;
                return quit;
            }
        }
        // Mouse messages return whatever window they were addressed to, client or non-client.
        if (IsClientMouse(m.message) || IsNonClientMouse(m.message)) return FromMessage(m);
        if (IsKey(m.message)) {
            if (setAside) setAside->push_back(m);
            continue;
        }
        DispatchMessage(&m);
    }
}

} // namespace orvantex
