// The installer's Program Manager conversation against small DDE servers made here: programs of
// the session that answer the initiate for PROGMAN, log every command they read, and acknowledge
// it positively, negatively or never. The installer runs whole; its final message tells the result.
#include <array>

#include "installer/dde_client.h"
#include "installer_fixture.h"
#include "win16/dde.h"
#include "win16/program.h"

namespace install_test {
namespace {

// Tests the installer's DDE conversation with Program Manager using small server programs
// registered in the session. Each server's window procedure answers an initiate whose application
// and topic are both PROGMAN, logs every execute string it reads, and acknowledges it according to
// its Answer: always positive, negative to the first command only, or never. Server state lives in
// the global servers array, indexed by the template Slot and cleared in SetUp before any server
// runs. Each test starts some servers or none, runs the installer to its final message, then
// checks the commands, the terminates and the message text.
enum class Answer { Positive, NegativeToFirst, Never };

// What one server saw, read by the tests after the installer finishes; ServerMain sets window and
// ServerProc fills the rest.
struct Server {
    Answer answer = Answer::Positive;
    HWND window = 0;
    std::vector<std::string> commands;
    // Counts WM_DDE_TERMINATE messages received; a contacted server is expected to see exactly
    // one.
    int terminates = 0;
    bool disabled_while_executing = false; // the installer disables Program Manager's window
};
// One entry per slot: 0 is the PROGMAN-class server the installer may start, 1 and 2 are run by
// name as PMONE and PMTWO. It is global because the window procedures reach their state only
// through the template slot.
std::array<Server, 3> servers;

// Returns a global atom's name so the initiate's application and topic can be compared as strings.
std::string AtomText(ATOM atom) {
    char name[101] = {};
    GlobalGetAtomName(atom, name, sizeof name);
    return name;
}

template <int Slot> LRESULT ServerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Server& s = servers[Slot];
    switch (msg) {
        case WM_DDE_INITIATE:
            // A matching initiate is answered by a sent, not posted, acknowledgement carrying new
            // atoms for both names. Any other initiate gets no reply, so the installer cannot pick
            // this server for it.
            if (AtomText(LOWORD(lParam)) == "PROGMAN" && AtomText(HIWORD(lParam)) == "PROGMAN")
                SendMessage(wParam, WM_DDE_ACK, hwnd,
                            MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
            return 0;
        case WM_DDE_EXECUTE: {
            // The command block's handle travels in the high word of lParam; the same handle goes
            // back in the acknowledgement below.
            const HGLOBAL block = HIWORD(lParam);
            const char* text = static_cast<const char*>(GlobalLock(block));
            // A block that cannot be locked is logged as an empty command, so the log still counts
            // every execute received.
            s.commands.push_back(text ? text : "");
            GlobalUnlock(block);
            // Overwritten on each execute, so the value left describes the window during the last
            // command.
            s.disabled_while_executing = !IsWindowEnabled(hwnd);
            // Never: the command is logged but no acknowledgement is posted, so the installer must
            // rely on its own timeout.
            if (s.answer == Answer::Never) return 0;
            // NegativeToFirst rejects only while the log holds one command; from the second on it
            // acknowledges positively. Example: CreateGroup arrives, size is 1, the ack is
            // negative.
            const bool positive = s.answer == Answer::Positive || s.commands.size() > 1;
            // DDE_FACK in the low word marks a positive acknowledgement; zero marks a negative
            // one.
            PostMessage(wParam, WM_DDE_ACK, hwnd, MAKELPARAM(positive ? DDE_FACK : 0, block));
            return 0;
        }
        case WM_DDE_TERMINATE:
            ++s.terminates;
            // A Never server does not answer the terminate either, so the installer has to finish
            // with its terminate wait.
            if (s.answer != Answer::Never) PostMessage(wParam, WM_DDE_TERMINATE, hwnd, 0);
            return 0;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// A server program; its window class is PROGMAN for slot 0 (the one the installer starts and
// restores), its own name otherwise.
template <int Slot> int ServerMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const char* cls = Slot == 0 ? "PROGMAN" : (Slot == 1 ? "TestPmOne" : "TestPmTwo");
    WNDCLASS wc;
    wc.lpfnWndProc = ServerProc<Slot>;
    wc.hInstance = instance;
    wc.lpszClassName = cls;
    RegisterClass(&wc);
    servers[Slot].window =
        CreateWindow(cls, "Program Manager", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, instance, nullptr);
    // Started minimized, so the slot 0 test can see that the installer restores the window.
    ShowWindow(servers[Slot].window, SW_SHOWMINIMIZED);
    MSG m;
    // Dispatches until GetMessage returns zero, so the server keeps answering for as long as the
    // test lasts.
    while (GetMessage(&m, 0, 0, 0))
        DispatchMessage(&m);
    return 0;
}

// Registers an entry point under this name so that a.run(name) can start it as a separate program.
void Register(const char* name, ProgramEntry entry) {
    ProgramModule module;
    module.name = name;
    module.entry = entry;
    RegisterProgram(module);
}

class DdeConversation : public InstallerTest {
  protected:
    void SetUp() override {
        InstallerTest::SetUp();
        // Clears the logs and answers an earlier test left; tests set answer after this and before
        // running the server.
        servers = {};
        // Registering starts nothing; each test runs PMONE or PMTWO itself when it needs it.
        Register("PMONE", ServerMain<1>);
        Register("PMTWO", ServerMain<2>);
    }
    // Installs a one-file application whose group has one item, up to the final message.
    void install(const std::string& application = "") {
        // A single item keeps the expected command list to exactly kGroup followed by kItem.
        write_diskettes(SampleScript(application, "Program one, ONE.EXE, 0, 1, N\r\n"));
        start();
        accept_destination();
    }
    void finish() {
        // Dismisses the final message; closing the README window then ends the installer.
        answer("OK");
        close_readme();
        EXPECT_FALSE(installer_running());
    }
    // The commands expected for SampleScript's Test Group and its ONE.EXE item, in the order sent.
    static constexpr const char* kGroup = "[CreateGroup(\"Test Group\",\"TEST.GRP\")]";
    static constexpr const char* kItem =
        "[AddItem(\"C:\\WINDOWS\\APP\\ONE.EXE\",\"One\",\"C:\\WINDOWS\\APP\\ONE.EXE\",0)]";
};

TEST_F(DdeConversation, WithTwoServersTheFirstToAnswerConversesAndTheOtherIsTerminated) {
    ASSERT_EQ(a.run("PMONE"), "");
    ASSERT_EQ(a.run("PMTWO"), "");
    install();
    EXPECT_EQ(last_box(), kWithGroup);
    finish();
    // Either server may answer first, so the test finds which one received commands and checks
    // both by role.
    const bool one_served = !servers[1].commands.empty();
    const Server& chosen = servers[one_served ? 1 : 2];
    const Server& other = servers[one_served ? 2 : 1];
    EXPECT_EQ(chosen.commands, (std::vector<std::string>{kGroup, kItem}));
    EXPECT_TRUE(other.commands.empty());
    EXPECT_EQ(other.terminates, 1) << "terminated at once";
    EXPECT_EQ(chosen.terminates, 1) << "terminated at the end";
}

TEST_F(DdeConversation, WithoutProgramManagerTheInstallerStartsIt) {
    Register("PROGMAN", ServerMain<0>);
    // Level 0 lets the session start the PROGMAN module that the fixture's SetUp blocked with
    // level 2.
    orv::session::set_module_refusal("PROGMAN", 0);
    install();
    EXPECT_EQ(last_box(), kWithGroup);
    ASSERT_TRUE(IsWindow(servers[0].window));
    EXPECT_EQ(servers[0].commands, (std::vector<std::string>{kGroup, kItem}));
    // Program Manager is restored, disabled while the commands run and enabled again.
    EXPECT_TRUE(servers[0].disabled_while_executing);
    EXPECT_TRUE(IsWindowEnabled(servers[0].window));
    EXPECT_FALSE(IsIconic(servers[0].window));
    finish();
}

// No server runs, so no initiate is answered and the install ends with kNoGroup.
TEST_F(DdeConversation, WithNoServerAtAllTheGroupIsNotAdded) {
    install();
    EXPECT_EQ(last_box(), kNoGroup);
    finish();
}

TEST_F(DdeConversation, ANegativeAcknowledgementStopsTheItems) {
    servers[1].answer = Answer::NegativeToFirst;
    ASSERT_EQ(a.run("PMONE"), "");
    install();
    EXPECT_EQ(last_box(), kNoGroup);
    // Only CreateGroup arrives: after its negative acknowledgement AddItem is never sent.
    EXPECT_EQ(servers[1].commands, (std::vector<std::string>{kGroup}));
    finish();
}

TEST_F(DdeConversation, AServerThatNeverAnswersIsLeftAfterItsTimeOuts) {
    servers[1].answer = Answer::Never;
    ASSERT_EQ(a.run("PMONE"), "");
    install();
    EXPECT_EQ(servers[1].commands, (std::vector<std::string>{kGroup}));
    EXPECT_TRUE(boxes().empty()) << "still waiting for the acknowledgement";
    // One millisecond short of the acknowledgement timeout nothing happens; the next millisecond
    // brings the terminate.
    ASSERT_EQ(a.advance(install::kAckTimeoutMs - 1), "");
    EXPECT_TRUE(boxes().empty());
    ASSERT_EQ(a.advance(1), "");
    EXPECT_EQ(servers[1].terminates, 1);
    EXPECT_TRUE(boxes().empty()) << "waiting for the terminate";
    // The server never returns the terminate, so the final message comes only after the full
    // terminate wait.
    ASSERT_EQ(a.advance(install::kTerminateWaitMs), "");
    EXPECT_EQ(last_box(), kNoGroup);
    finish();
}

TEST_F(DdeConversation, NamesAreQuotedAndANameWithAQuoteIsNotSent) {
    ASSERT_EQ(a.run("PMONE"), "");
    // Commas, parentheses and brackets in the group name are passed inside the quotes unchanged.
    install("DefPMGroup = TEST.GRP, Tools, Inc. (new) [1]\r\n");
    EXPECT_EQ(last_box(), kWithGroup);
    finish();
    ASSERT_FALSE(servers[1].commands.empty());
    EXPECT_EQ(servers[1].commands[0], "[CreateGroup(\"Tools, Inc. (new) [1]\",\"TEST.GRP\")]");

    // Clears the log and message boxes so the second install is judged on its own.
    servers[1].commands.clear();
    orv::user::reset_message_boxes();
    // A double quote in the name cannot be quoted, so nothing is sent and the result is kNoGroup.
    install("DefPMGroup = TEST.GRP, The \"best\" tools\r\n");
    EXPECT_EQ(last_box(), kNoGroup);
    EXPECT_TRUE(servers[1].commands.empty());
    finish();
}

} // namespace
} // namespace install_test
