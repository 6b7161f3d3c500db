// The DDE conversation with Program Manager: initiate (starting the server when none answers),
// one execute at a time with its acknowledgement, and the terminate.
#include "installer/dde_client.h"

#include <cstring>
#include <optional>
#include <string>

#include "installer/install_state.h"
#include "installer/script/pm_commands.h"
#include "win16/dde.h"
#include "win16/program.h"

namespace install {

namespace {

constexpr int kServerWord = 0;
constexpr UINT kWaitTimer = 1;

// Set while the initiate broadcast runs: only then does an acknowledgement name a server.
bool initiating = false;

HWND ServerOf(HWND client) {
    return static_cast<HWND>(GetWindowWord(client, kServerWord));
}

void Broadcast(HWND client, LPARAM atoms) {
    initiating = true;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, atoms);
    initiating = false;
}

LRESULT OnNcCreate(HWND hwnd, LPARAM lParam) {
    const LRESULT made = DefWindowProc(hwnd, WM_NCCREATE, 0, lParam);
    if (!made) return made;
    SetWindowWord(hwnd, kServerWord, 0);
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    const auto atoms = static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(create->lpCreateParams));
    Broadcast(hwnd, atoms);
    if (!ServerOf(hwnd)) {
        char program[101] = {};
        GlobalGetAtomName(LOWORD(atoms), program, sizeof program);
        WinExec(program, SW_RESTORE);
        Broadcast(hwnd, atoms);
    }
    return made;
}

void OnAck(HWND hwnd, HWND sender, LPARAM lParam) {
    if (!initiating) return; // a late answer to a command that timed out
    GlobalDeleteAtom(LOWORD(lParam));
    GlobalDeleteAtom(HIWORD(lParam));
    if (!ServerOf(hwnd))
        SetWindowWord(hwnd, kServerWord, sender);
    else
        PostMessage(sender, WM_DDE_TERMINATE, hwnd, 0); // one conversation only
}

// Waits for the client's next message of `wanted` from `server`, at most `timeoutMs`. Other DDE
// messages to the client are handled meanwhile (a terminate from a window that lost the initiate
// among them). Returns the message, or nothing on time-out, the server's terminate or quit.
std::optional<MSG> WaitFor(HWND hwnd, UINT wanted, HWND server, UINT timeoutMs) {
    SetTimer(hwnd, kWaitTimer, timeoutMs, nullptr);
    std::optional<MSG> got;
    MSG m;
    for (;;) {
        if (!GetMessage(&m, hwnd, WM_TIMER, WM_DDE_ACK)) {
            PostQuitMessage(static_cast<int>(m.wParam)); // for the loop that waits for it
            break;
        }
        if (m.message == WM_TIMER && m.wParam == kWaitTimer) break;
        const bool fromServer = static_cast<HWND>(m.wParam) == server;
        if (m.message == wanted && fromServer) {
            got = m;
            break;
        }
        DispatchMessage(&m);
        if (m.message == WM_DDE_TERMINATE && fromServer) break;
    }
    KillTimer(hwnd, kWaitTimer);
    return got;
}

LRESULT OnExecute(HWND hwnd, LPARAM lParam) {
    const HWND server = ServerOf(hwnd);
    if (!server || !PostMessage(server, WM_DDE_EXECUTE, hwnd, lParam)) return 0;
    const std::optional<MSG> ack = WaitFor(hwnd, WM_DDE_ACK, server, kAckTimeoutMs);
    if (!ack) {
        DebugTrace("dde", "installer: no acknowledgement in time");
        return 0;
    }
    return (LOWORD(ack->lParam) & DDE_FACK) ? 1 : 0;
}

// Only the server's terminate ends the conversation; a window that lost the initiate answers the
// terminate it was sent, and that answer changes nothing.
void OnTerminate(HWND hwnd, HWND sender) {
    if (const HWND server = ServerOf(hwnd); server && sender == server) {
        PostMessage(server, WM_DDE_TERMINATE, hwnd, 0);
        SetWindowWord(hwnd, kServerWord, 0);
    }
}

void OnData(HWND hwnd, HWND sender, LPARAM lParam) {
    if (sender == ServerOf(hwnd)) return;
    if (const HGLOBAL block = LOWORD(lParam)) GlobalFree(block);
    if (const ATOM item = HIWORD(lParam)) GlobalDeleteAtom(item);
}

// Ends the conversation: the terminate to the server and the wait for its answer.
void EndConversation(HWND hwnd) {
    const HWND server = ServerOf(hwnd);
    if (!server) return;
    PostMessage(server, WM_DDE_TERMINATE, hwnd, 0);
    SetWindowWord(hwnd, kServerWord, 0);
    WaitFor(hwnd, WM_DDE_TERMINATE, server, kTerminateWaitMs);
}

// One command in a shareable block, sent to the client window; the block is freed afterwards.
BOOL Execute(HWND client, const std::optional<std::string>& command) {
    if (!command) {
        DebugTrace("dde", "installer: a name with a double quote cannot be sent");
        return FALSE;
    }
    const HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, static_cast<DWORD>(command->size() + 1));
    if (!block) return FALSE;
    char* text = static_cast<char*>(GlobalLock(block));
    std::memcpy(text, command->c_str(), command->size() + 1);
    GlobalUnlock(block);
    const LRESULT result = SendMessage(client, DDEClientExecute, 0, MAKELPARAM(0, block));
    GlobalFree(block);
    return result == 1;
}

std::string ItemPath(const InstallScript& script, const std::string& fileName) {
    return JoinPath(installState().destinationDir, script.DirPathOfFileName(fileName), fileName);
}

} // namespace

ATOM RegisterDdeClientClass(HINSTANCE instance) {
    WNDCLASS wc;
    wc.lpfnWndProc = DdeClientProc;
    wc.cbWndExtra = 2;
    wc.hInstance = instance;
    wc.lpszClassName = kDdeClientClass;
    return RegisterClass(&wc);
}

BOOL UpdateProgramManager(HINSTANCE instance) {
    const ATOM app = GlobalAddAtom("PROGMAN");
    const ATOM topic = GlobalAddAtom("PROGMAN");
    const auto atoms = static_cast<std::uintptr_t>(MAKELPARAM(app, topic));
    const HWND client =
        CreateWindow(kDdeClientClass, "", 0, 0, 0, 0, 0, 0, 0, instance, reinterpret_cast<LPVOID>(atoms));
    GlobalDeleteAtom(app);
    GlobalDeleteAtom(topic);
    if (!client) return FALSE;

    const HWND progman = FindWindow("PROGMAN", nullptr);
    if (progman) {
        ShowWindow(progman, SW_RESTORE);
        EnableWindow(progman, FALSE);
    }
    const InstallScript& script = installState().script;
    BOOL result = Execute(client, CreateGroupCommand(script.groupName, script.groupFile));
    for (int i = 0; result && i < static_cast<int>(script.items.size()); ++i) {
        const ItemEntry& item = script.items[static_cast<std::size_t>(i)];
        const std::string icon = script.ItemIconFile(i);
        result = Execute(client, AddItemCommand(ItemPath(script, item.file), item.title,
                                                ItemPath(script, icon), item.iconIndex));
    }
    EndConversation(client);
    DestroyWindow(client);
    if (progman && IsWindow(progman)) EnableWindow(progman, TRUE);
    return result;
}

LRESULT DdeClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCCREATE: return OnNcCreate(hwnd, lParam);
        case WM_DDE_ACK: OnAck(hwnd, static_cast<HWND>(wParam), lParam); return 0;
        case DDEClientExecute: return OnExecute(hwnd, lParam);
        case WM_DDE_TERMINATE: OnTerminate(hwnd, static_cast<HWND>(wParam)); return 0;
        case WM_DDE_DATA: OnData(hwnd, static_cast<HWND>(wParam), lParam); return 0;
        case WM_DESTROY: EndConversation(hwnd); return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace install
