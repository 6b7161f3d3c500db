// The viewer's window: its place in the clipboard viewer chain, the scroll bars, the menus.
#include <algorithm>
#include <memory>

#include "clipbrd_ids.h"
#include "viewer_state.h"
#include "viewer_window.h"

namespace clipbrd {

namespace {

// The single Viewer is owned here: MakeViewer replaces it and ForgetViewer frees it.
std::unique_ptr<Viewer>& Slot() {
    static std::unique_ptr<Viewer> v;
    return v;
}

// A new content starts at its top-left corner and is measured again.
void Refresh(Viewer& v) {
    // Scrolling is reset before measuring, so UpdateScrollBars places both bars at 0.
    v.scrollX = v.scrollY = 0;
    UpdateScrollBars(v);
    InvalidateRect(v.frame, nullptr, TRUE);
}

void ScrollTo(Viewer& v, int bar, int position) {
    RECT client;
    GetClientRect(v.frame, &client);
    // How far the content overhangs the window along this bar; it is negative when the content
    // fits.
    const int extent = bar == SB_HORZ ? v.content.cx - client.right : v.content.cy - client.bottom;
    // With content 600 high in a 400-high client the extent is 200, so a request for 250 lands on
    // 200 and one for -14 on 0.
    const int to = std::clamp(position, 0, std::max(0, extent));
    int& current = bar == SB_HORZ ? v.scrollX : v.scrollY;
    // Nothing is repainted when the clamped position equals the current one.
    if (to == current) return;
    current = to;
    SetScrollPos(v.frame, bar, to, TRUE);
    InvalidateRect(v.frame, nullptr, TRUE);
}

void OnScroll(Viewer& v, int bar, WPARAM code, LPARAM lParam) {
    RECT client;
    GetClientRect(v.frame, &client);
    const int line = 14;
    // A page is the client size less one line, which keeps one line of overlap, but never less
    // than a line: a 300-high client pages by 286.
    const int page = std::max(line, static_cast<int>(bar == SB_HORZ ? client.right : client.bottom) - line);
    const int now = bar == SB_HORZ ? v.scrollX : v.scrollY;
    switch (code) {
        case SB_LINEUP: ScrollTo(v, bar, now - line); break;
        case SB_LINEDOWN: ScrollTo(v, bar, now + line); break;
        case SB_PAGEUP: ScrollTo(v, bar, now - page); break;
        case SB_PAGEDOWN: ScrollTo(v, bar, now + page); break;
        case SB_THUMBPOSITION:
        // The thumb position arrives in the low word of lParam.
        case SB_THUMBTRACK: ScrollTo(v, bar, LOWORD(lParam)); break;
        case SB_TOP: ScrollTo(v, bar, 0); break;
        // A large position that ScrollTo clamps to the end of the range.
        case SB_BOTTOM: ScrollTo(v, bar, 0x7FFF); break;
        default: break;
    }
}

// The Display menu offers the formats the clipboard has and marks the one asked for.
void OnInitDisplayMenu(const Viewer& v, HMENU menu) {
    struct Choice {
        UINT id, format;
    };
    constexpr Choice kChoices[] = {{CMD_DISPLAY_AUTO, 0},
                                   {CMD_DISPLAY_TEXT, CF_TEXT},
                                   {CMD_DISPLAY_BITMAP, CF_BITMAP},
                                   {CMD_DISPLAY_PICTURE, CF_METAFILEPICT}};
    for (const Choice& c : kChoices) {
        // Auto is always enabled; each other item is enabled only while the clipboard has its
        // format.
        const bool available = c.format == 0 || IsClipboardFormatAvailable(c.format);
        EnableMenuItem(menu, c.id, MF_BYCOMMAND | (available ? MF_ENABLED : MF_GRAYED));
        // Only the item whose format equals chosen is checked, which is Auto when chosen is 0.
        CheckMenuItem(menu, c.id, MF_BYCOMMAND | (c.format == v.chosen ? MF_CHECKED : MF_UNCHECKED));
    }
}

void OnInitMenu(const Viewer& v, HMENU menu) {
    // Popups are told apart by the command id of their first item: Display, Edit or File.
    switch (GetMenuItemID(menu, 0)) {
        case CMD_DISPLAY_AUTO: OnInitDisplayMenu(v, menu); break;
        case CMD_DELETE:
            EnableMenuItem(menu, CMD_DELETE,
                           MF_BYCOMMAND | (CountClipboardFormats() > 0 ? MF_ENABLED : MF_GRAYED));
            break;
        case CMD_OPEN:
            EnableMenuItem(menu, CMD_SAVE_AS,
                           MF_BYCOMMAND | (CountClipboardFormats() > 0 ? MF_ENABLED : MF_GRAYED));
            break;
        default: break;
    }
}

void OnCommand(Viewer& v, WPARAM id) {
    switch (id) {
        case CMD_OPEN: OpenCommand(v); break;
        case CMD_SAVE_AS: SaveAsCommand(v); break;
        // Exit goes through WM_CLOSE, so the window is destroyed and leaves the viewer chain in
        // WM_DESTROY.
        case CMD_EXIT: PostMessage(v.frame, WM_CLOSE, 0, 0); break;
        case CMD_DELETE: DeleteCommand(v); break;
        case CMD_DISPLAY_AUTO:
            // Each Display choice resets scrolling, remeasures and repaints through Refresh.
            v.chosen = 0;
            Refresh(v);
            break;
        case CMD_DISPLAY_TEXT:
            v.chosen = CF_TEXT;
            Refresh(v);
            break;
        case CMD_DISPLAY_BITMAP:
            v.chosen = CF_BITMAP;
            Refresh(v);
            break;
        case CMD_DISPLAY_PICTURE:
            v.chosen = CF_METAFILEPICT;
            Refresh(v);
            break;
        default: break;
    }
}

void OnPaint(Viewer& v) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(v.frame, &ps);
    RECT client;
    GetClientRect(v.frame, &client);
    PaintClipboard(v, dc, client);
    EndPaint(v.frame, &ps);
}

LRESULT ViewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The Viewer is made first, so the WM_DRAWCLIPBOARD that joining the chain sends already finds
    // it.
    if (msg == WM_CREATE) {
        Viewer& v = MakeViewer();
        v.instance = reinterpret_cast<const CREATESTRUCT*>(lParam)->hInstance;
        v.frame = hwnd;
        // Joining sends WM_DRAWCLIPBOARD at once; the window that was first follows this one.
        v.next = SetClipboardViewer(hwnd);
        return 0;
    }
    Viewer* v = TheViewer();
    // Messages before WM_CREATE, after WM_NCDESTROY, or for any other window get default handling.
    if (!v || v->frame != hwnd) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_DRAWCLIPBOARD:
            Refresh(*v);
            // Forwarding the message lets every window further down the chain see the change.
            if (v->next) SendMessage(v->next, WM_DRAWCLIPBOARD, wParam, lParam);
            return 0;
        case WM_CHANGECBCHAIN:
            // The window leaving is the next one: the one after it follows this window now.
            if (static_cast<HWND>(wParam) == v->next)
                v->next = static_cast<HWND>(LOWORD(lParam));
            else if (v->next)
                SendMessage(v->next, WM_CHANGECBCHAIN, wParam, lParam);
            return 0;
        case WM_PAINT: OnPaint(*v); return 0;
        case WM_SIZE:
            // A new size changes how much the content overhangs, and text rewraps and pictures
            // refit, so both the bars and the whole window are redone.
            UpdateScrollBars(*v);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_HSCROLL: OnScroll(*v, SB_HORZ, wParam, lParam); return 0;
        case WM_VSCROLL: OnScroll(*v, SB_VERT, wParam, lParam); return 0;
        case WM_INITMENUPOPUP: OnInitMenu(*v, static_cast<HMENU>(wParam)); return 0;
        case WM_COMMAND: OnCommand(*v, wParam); return 0;
        case WM_DESTROY:
            // The window leaves the chain, handing over its successor, before the message loop
            // ends.
            ChangeClipboardChain(hwnd, v->next);
            PostQuitMessage(0);
            return 0;
        // The Viewer is freed last, so every earlier message still finds it.
        case WM_NCDESTROY: ForgetViewer(); return DefWindowProc(hwnd, msg, wParam, lParam);
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

Viewer* TheViewer() {
    return Slot().get();
}

Viewer& MakeViewer() {
    Slot() = std::make_unique<Viewer>();
    return *Slot();
}

void ForgetViewer() {
    Slot().reset();
}

bool RegisterViewerClass(HINSTANCE instance) {
    WNDCLASS wc;
    // The whole window is redrawn when its width or height changes, because text wraps and
    // pictures fit to the size.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ViewerProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = MAKEINTRESOURCE(CLIPBRD_MENU);
    wc.lpszClassName = kViewerClass;
    return RegisterClass(&wc) != 0;
}

HWND CreateViewerWindow(HINSTANCE instance) {
    // The window is 420 by 320 pixels at a default position, with both scroll bars.
    return CreateWindow(kViewerClass, LoadText(instance, STR_APP_NAME).c_str(),
                        WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, CW_USEDEFAULT, 0, 420, 320, 0, 0,
                        instance, nullptr);
}

} // namespace clipbrd
