// A DDE conversation between two tasks: the initiate broadcast answered while it runs, an execute
// with its command block read by the server's task and acknowledged, data passed back in a block
// that outlives the server, and the terminate both ways.
#include <cstring>

#include "core/memory.h"
#include "shell_fixture.h"
#include "win16/shell.h"

namespace orv::shell::test {
namespace {

struct Conversation {
    HWND server = 0;
    HTASK server_task = 0;
    std::vector<std::string> commands; // as the server read them, in its own task
    std::vector<HTASK> read_in;
    HGLOBAL data_block = 0; // sent by the server with WM_DDE_DATA
    bool terminated = false;
    bool refuse = false;
};
Conversation* conv = nullptr;

std::string atom_name(ATOM atom) {
    char name[101];
    GlobalGetAtomName(atom, name, sizeof name);
    return name;
}

LRESULT server_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_DDE_INITIATE: {
            if (atom_name(LOWORD(lParam)) != "PROGMAN" || atom_name(HIWORD(lParam)) != "PROGMAN") return 0;
            // The answer is sent while the client's broadcast is still running; the atoms are the
            // server's own references.
            ATOM app = GlobalAddAtom("PROGMAN");
            ATOM topic = GlobalAddAtom("PROGMAN");
            SendMessage(wParam, WM_DDE_ACK, hwnd, MAKELPARAM(app, topic));
            return 0;
        }
        case WM_DDE_EXECUTE: {
            HGLOBAL block = HIWORD(lParam);
            const char* text = static_cast<const char*>(GlobalLock(block));
            conv->commands.push_back(text ? text : "");
            conv->read_in.push_back(user::current_task().htask);
            GlobalUnlock(block);
            WORD status = conv->refuse ? 0 : DDE_FACK;
            PostMessage(wParam, WM_DDE_ACK, hwnd, MAKELPARAM(status, block));
            // Unasked data for the client, in a block the client will keep.
            conv->data_block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 4 + 6);
            auto* d = static_cast<BYTE*>(GlobalLock(conv->data_block));
            DDEDATA_HEADER header;
            header.flags = DDE_FRELEASE;
            header.cfFormat = CF_TEXT;
            std::memcpy(d, &header, sizeof header);
            std::memcpy(d + 4, "Group", 6);
            GlobalUnlock(conv->data_block);
            PostMessage(wParam, WM_DDE_DATA, hwnd, MAKELPARAM(conv->data_block, GlobalAddAtom("Groups")));
            return 0;
        }
        case WM_DDE_TERMINATE:
            PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0);
            conv->terminated = true;
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

int server_main() {
    conv->server_task = user::current_task().htask;
    conv->server = CreateWindow("Progman", "Program Manager", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0,
                                ShellTest::kInstance, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

struct ClientLog {
    std::vector<HWND> acks_during_initiate;
    bool initiating = false;
};
ClientLog* client_log = nullptr;

LRESULT client_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DDE_ACK && client_log->initiating) {
        client_log->acks_during_initiate.push_back(wParam);
        GlobalDeleteAtom(LOWORD(lParam));
        GlobalDeleteAtom(HIWORD(lParam));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class Dde : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        conv = &c;
        client_log = &log;
        register_class("Progman", server_proc);
        register_class("Client", client_proc);
        client = top("Client", "Installer");
        server_task = user::start_task("PROGMAN", 0x55, 0x56, server_main);
        ASSERT_NE(server_task, nullptr);
        ASSERT_TRUE(IsWindow(c.server));
    }

    // The servers that answered an initiate for application and topic, by the time it returned.
    std::vector<HWND> initiate(const char* app_name, const char* topic_name) {
        ATOM app = GlobalAddAtom(app_name);
        ATOM topic = GlobalAddAtom(topic_name);
        log.acks_during_initiate.clear();
        log.initiating = true;
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client, MAKELPARAM(app, topic));
        log.initiating = false;
        GlobalDeleteAtom(app);
        GlobalDeleteAtom(topic);
        return log.acks_during_initiate;
    }

    // Waits for the next DDE message to the client, letting the server run.
    MSG next_dde_message() {
        MSG m{};
        for (int tries = 0; tries < 10; ++tries) {
            if (PeekMessage(&m, client, WM_DDE_FIRST, WM_DDE_LAST, PM_REMOVE | PM_NOYIELD)) return m;
            user::idle();
        }
        ADD_FAILURE() << "no DDE message came";
        return m;
    }

    HGLOBAL command_block(const char* text) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(std::strlen(text) + 1));
        std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
        GlobalUnlock(h);
        return h;
    }

    Conversation c;
    ClientLog log;
    HWND client = 0;
    user::Task* server_task = nullptr;
};

TEST_F(Dde, NoServerAnswersAnInitiateForAnotherApplication) {
    EXPECT_TRUE(initiate("EXCEL", "SYSTEM").empty());
    EXPECT_EQ(initiate("PROGMAN", "PROGMAN"), std::vector<HWND>{c.server});
}

TEST_F(Dde, ExecuteIsReadByTheServersTaskAndAcknowledgedWithTheBlock) {
    ASSERT_EQ(initiate("PROGMAN", "PROGMAN").size(), 1u);
    HGLOBAL cmd = command_block("[CreateGroup(Orvantex)]");
    ASSERT_TRUE(PostMessage(c.server, WM_DDE_EXECUTE, client, MAKELPARAM(0, cmd)));
    EXPECT_TRUE(c.commands.empty()); // posted: the server has not run yet

    MSG ack = next_dde_message();
    ASSERT_EQ(ack.message, WM_DDE_ACK);
    EXPECT_EQ(ack.wParam, c.server);
    EXPECT_TRUE(LOWORD(ack.lParam) & DDE_FACK);
    EXPECT_EQ(HIWORD(ack.lParam), cmd);
    EXPECT_EQ(c.commands, std::vector<std::string>{"[CreateGroup(Orvantex)]"});
    EXPECT_EQ(c.read_in, std::vector<HTASK>{c.server_task});
    GlobalFree(cmd); // the client frees its command block after the answer

    // The data block comes with an item atom; the client keeps the block, which survives the server.
    MSG data = next_dde_message();
    ASSERT_EQ(data.message, WM_DDE_DATA);
    HGLOBAL block = LOWORD(data.lParam);
    EXPECT_EQ(block, c.data_block);
    EXPECT_EQ(atom_name(HIWORD(data.lParam)), "Groups");
    EXPECT_TRUE(core::give_block(block, user::current_task().htask));
    GlobalDeleteAtom(HIWORD(data.lParam));

    PostMessage(c.server, WM_DDE_TERMINATE, client, 0);
    MSG term = next_dde_message();
    EXPECT_EQ(term.message, WM_DDE_TERMINATE);
    EXPECT_EQ(term.wParam, c.server);
    user::idle();
    EXPECT_EQ(server_task->state, user::TaskState::Finished);
    ASSERT_EQ(GlobalSize(block), 10u);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 4), "Group");
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(Dde, ARefusedCommandIsAcknowledgedWithoutThePositiveBit) {
    c.refuse = true;
    HGLOBAL cmd = command_block("[Bogus()]");
    PostMessage(c.server, WM_DDE_EXECUTE, client, MAKELPARAM(0, cmd));
    MSG ack = next_dde_message();
    ASSERT_EQ(ack.message, WM_DDE_ACK);
    EXPECT_EQ(LOWORD(ack.lParam) & DDE_FACK, 0);
    EXPECT_EQ(HIWORD(ack.lParam), cmd);
}

} // namespace
} // namespace orv::shell::test
