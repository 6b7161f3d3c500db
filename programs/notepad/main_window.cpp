/*
 * Runs Notepad's main window: its class registration, its creation and its messages. WM_CREATE
 * attaches the Notepad record and makes the edit, and WM_NCDESTROY detaches the record. Every
 * message in between looks up the record through NotepadOf, and gets the default handling while
 * the record or the edit is missing. Menu and accelerator commands go through on_command to the
 * document, edit and search commands. The Edit popup's items are enabled or grayed just before it
 * opens.
 */
#include "main_window.h"

#include "commands.h"
#include "notepad_ids.h"
#include "notepad_state.h"
#include "text_file.h"

namespace notepad {

namespace {

// ES_NOHIDESEL keeps the selection shown while the Find dialog or a message box has the focus, so
// a found match stays visible; ES_AUTOHSCROLL lets lines run past the right edge instead of
// wrapping.
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                             ES_AUTOHSCROLL | ES_NOHIDESEL;

// Returning false makes WM_CREATE answer -1, so CreateWindow fails. The edit starts at zero size
// and gets its size from the first WM_SIZE.
bool on_create(HWND frame, const CREATESTRUCT* cs) {
    Notepad* np = AttachNotepad(frame);
    if (!np) return false;
    np->instance = cs->hInstance;
    np->edit = CreateWindow("EDIT", "", kEditStyle, 0, 0, 0, 0, frame, static_cast<HMENU>(ID_EDIT),
                            cs->hInstance, nullptr);
    if (!np->edit) return false;
    SendMessage(np->edit, EM_LIMITTEXT, static_cast<WPARAM>(kTextLimit), 0);
    UpdateTitle(*np);
    return true;
}

// Undo, Cut, Copy, Delete and Paste are offered only when they would do something.
void on_init_edit_menu(const Notepad& np, HMENU menu) {
    // LOWORD is the selection's start and HIWORD its end; equal values mean there is only a caret,
    // so Cut, Copy and Delete are grayed.
    const auto selection = static_cast<DWORD>(SendMessage(np.edit, EM_GETSEL, 0, 0));
    const bool selected = LOWORD(selection) != HIWORD(selection);
    auto offer = [menu](UINT id, bool on) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    offer(CMD_UNDO, SendMessage(np.edit, EM_CANUNDO, 0, 0) != 0);
    offer(CMD_CUT, selected);
    offer(CMD_COPY, selected);
    offer(CMD_DELETE, selected);
    offer(CMD_PASTE, IsClipboardFormatAvailable(CF_TEXT));
}

void on_command(Notepad& np, WPARAM id) {
    switch (id) {
        case CMD_NEW: NewDocument(np); break;
        case CMD_OPEN: OpenCommand(np); break;
        case CMD_SAVE: SaveDocument(np); break;
        case CMD_SAVE_AS: SaveDocumentAs(np); break;
        case CMD_EXIT: PostMessage(np.frame, WM_CLOSE, 0, 0); break;
        case CMD_UNDO: SendMessage(np.edit, WM_UNDO, 0, 0); break;
        case CMD_CUT: SendMessage(np.edit, WM_CUT, 0, 0); break;
        case CMD_COPY: SendMessage(np.edit, WM_COPY, 0, 0); break;
        case CMD_PASTE: SendMessage(np.edit, WM_PASTE, 0, 0); break;
        case CMD_DELETE: SendMessage(np.edit, WM_CLEAR, 0, 0); break;
        // The range 0 to 0xFFFF runs past any end the limited edit can have, so it selects the
        // whole text.
        case CMD_SELECT_ALL: SendMessage(np.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF)); break;
        case CMD_FIND: FindCommand(np); break;
        case CMD_FIND_NEXT: FindNextCommand(np); break;
        default: break;
    }
}

LRESULT main_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return on_create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)) ? 0 : -1;
    if (msg == WM_NCDESTROY) {
        DetachNotepad(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    Notepad* np = NotepadOf(hwnd);
    // Messages that arrive before WM_CREATE has made the record and the edit, such as WM_NCCREATE,
    // get the default handling.
    if (!np || !np->edit) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_SIZE: MoveWindow(np->edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
        case WM_SETFOCUS: SetFocus(np->edit); return 0;
        case WM_ACTIVATE:
            // Back from a dialog or message box, typing goes on in the text.
            if (wParam != WA_INACTIVE && !HIWORD(lParam)) SetFocus(np->edit);
            return 0;
        case WM_INITMENUPOPUP:
            // The Edit popup is recognised by Undo being its first item; other popups are left as
            // they are.
            if (GetMenuItemID(static_cast<HMENU>(wParam), 0) == CMD_UNDO)
                on_init_edit_menu(*np, static_cast<HMENU>(wParam));
            return 0;
        case WM_COMMAND:
            // The edit's notifications come as WM_COMMAND with ID_EDIT in wParam, and they are
            // kept away from on_command.
            if (wParam == ID_EDIT) {
                // Typing or pasting past what the edit holds: the rest is not added, and the user hears it.
                if (HIWORD(lParam) == EN_MAXTEXT) MessageBeep(0);
                return 0;
            }
            on_command(*np, wParam);
            return 0;
        case WM_CLOSE:
            // When QuerySave returns false the window stays open, and a FALSE answer to
            // WM_QUERYENDSESSION keeps the session from ending.
            if (QuerySave(*np)) DestroyWindow(hwnd);
            return 0;
        case WM_QUERYENDSESSION: return QuerySave(*np) ? TRUE : FALSE;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

bool RegisterMainClass(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = main_proc;
    // These extra bytes hold the handle of the Notepad block at kNotepadWord.
    wc.cbWndExtra = kWindowExtraBytes;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = MAKEINTRESOURCE(NOTEPAD_MENU);
    wc.lpszClassName = kMainClass;
    return RegisterClass(&wc) != 0;
}

HWND CreateMainWindow(HINSTANCE instance) {
    return CreateWindow(kMainClass, "Notepad", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0,
                        instance, nullptr);
}

} // namespace notepad
