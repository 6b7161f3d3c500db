// Program Manager's DDE server, conversed with as the installer does, and its groups on disk.
#include <strings.h>

#include "programs_fixture.h"

namespace programs_test {
namespace {

// Adds nothing to ProgramsRun: each test starts Program Manager itself, then talks to it through
// the fixture's client window, whose replies land in clientLog().
class ProgmanDde : public ProgramsRun {};

TEST_F(ProgmanDde, AnswersTheInitiateForItsServiceAndTopicOnly) {
    HWND frame = start_progman();
    ASSERT_NE(frame, 0);
    char title[64] = {};
    GetWindowText(frame, title, sizeof title);
    EXPECT_STREQ(title, "Program Manager");

    struct Case {
        const char* service;
        const char* topic;
        bool answered;
    };
    // A null service or topic makes initiate() broadcast atom 0, which the server must take as
    // "any". Names differing only in case are still answered. A wrong topic or a wrong service
    // gets no answer at all.
    const Case cases[] = {
        {"PROGMAN", "PROGMAN", true}, {"progman", "Progman", true}, {nullptr, nullptr, true},
        {"PROGMAN", "SYSTEM", false}, {"EXCEL", "PROGMAN", false},
    };
    for (const Case& c : cases) {
        // answered and ackNames only grow with each acknowledgement, so the log is cleared per
        // case; otherwise an earlier case's answer would be counted again.
        clientLog() = ClientLog{};
        initiate(c.service, c.topic);
        const std::string what =
            std::string(c.service ? c.service : "(any)") + "/" + (c.topic ? c.topic : "(any)");
        if (!c.answered) {
            EXPECT_TRUE(clientLog().answered.empty()) << what;
            continue;
        }
        ASSERT_EQ(clientLog().answered.size(), 1u) << what;
        // Exactly one window answers, the frame found by its title, so execute() later posts to
        // it.
        EXPECT_EQ(clientLog().answered[0], frame) << what;
        // Atoms compare without case: the answer may name the client's own atom back.
        EXPECT_EQ(strcasecmp(clientLog().ackNames[0].c_str(), "PROGMAN|PROGMAN"), 0) << what;
    }
}

TEST_F(ProgmanDde, CreatesAGroupWithItsItemsInOneExecuteAndKeepsItInAFile) {
    ASSERT_NE(start_progman(), 0);
    initiate();
    ASSERT_EQ(clientLog().answered.size(), 1u);
    // Three commands go in one block and are acknowledged once. The quoted title keeps its comma
    // and parentheses. The last AddItem gives only a command, and the expected file shows the
    // defaults: title CLIPBRD from the program's name, an empty IconPath, IconIndex 0.
    EXPECT_EQ(
        execute("[CreateGroup(\"Orvantex Tools\",\"ORVTOOLS.GRP\")]"
                "[AddItem(\"C:\\WINDOWS\\NOTEPAD.EXE\",\"Read Me, (first)\",\"C:\\WINDOWS\\NOTEPAD.EXE\",0)]"
                "[AddItem(C:\\WINDOWS\\CLIPBRD.EXE)]"),
        DDE_FACK);

    HWND group = FindWindow("PMGroup", "Orvantex Tools");
    ASSERT_NE(group, 0);
    EXPECT_TRUE(IsWindowVisible(group));
    // The group window is owned by the PROGMAN frame window.
    EXPECT_EQ(GetWindow(group, GW_OWNER), FindWindow("PROGMAN", nullptr));

    // The group's own file, as its format is documented, and the group list that names it.
    EXPECT_EQ(
        read_dos("C:\\WINDOWS\\ORVTOOLS.GRP"),
        "PMGROUP 1\r\nName=Orvantex Tools\r\n"
        "Item=Read Me, (first)\r\nCommand=C:\\WINDOWS\\NOTEPAD.EXE\r\nIconPath=C:\\WINDOWS\\NOTEPAD.EXE\r\n"
        "IconIndex=0\r\n"
        "Item=CLIPBRD\r\nCommand=C:\\WINDOWS\\CLIPBRD.EXE\r\nIconPath=\r\nIconIndex=0\r\n");
    // PROGMAN.INI's [Groups] section lists each group file by full path, numbered from Group1.
    EXPECT_EQ(profile("Groups", "Group1", "C:\\WINDOWS\\PROGMAN.INI"), "C:\\WINDOWS\\ORVTOOLS.GRP");
}

TEST_F(ProgmanDde, NamesAGroupFileItselfWhenTheClientGivesNone) {
    ASSERT_NE(start_progman(), 0);
    initiate();
    // "My Accessories!" gives MYACCESS.GRP: upper case, blank and '!' dropped, cut to eight
    // characters.
    EXPECT_EQ(execute("[CreateGroup(My Accessories!)]"), DDE_FACK);
    // A second group whose name makes the same file name gets another one.
    EXPECT_EQ(execute("[CreateGroup(\"My Accessories?\")]"), DDE_FACK);
    // The second name reduces to the same MYACCESS, so its file takes a digit in the last place,
    // MYACCES1, and stays eight characters long.
    EXPECT_EQ(profile("Groups", "Group1", "C:\\WINDOWS\\PROGMAN.INI"), "C:\\WINDOWS\\MYACCESS.GRP");
    EXPECT_EQ(profile("Groups", "Group2", "C:\\WINDOWS\\PROGMAN.INI"), "C:\\WINDOWS\\MYACCES1.GRP");
    // The derived file name does not change the group's real name: the '?' is kept in the file.
    EXPECT_NE(read_dos("C:\\WINDOWS\\MYACCES1.GRP").find("Name=My Accessories?"), std::string::npos);
}

TEST_F(ProgmanDde, AcknowledgesNegativelyAndStopsAtTheFirstFailingCommand) {
    ASSERT_NE(start_progman(), 0);
    initiate();
    struct Case {
        const char* text;
        const char* why;
    };
    const Case failing[] = {
        {"[AddItem(A.EXE)]", "no group to add to yet"},
        {"[Frobnicate(A)]", "an unknown command"},
        {"[CreateGroup()]", "a group needs a name"},
        {"[CreateGroup(Up,\"..\\UP.GRP\")]", "a group file path must name its drive and root"},
        {"[CreateGroup(Up,\"C:\\WINDOWS\\..\\UP.GRP\")]", "a group file path climbs no step up"},
        {"[CreateGroup(Up,\"C:\\*.GRP\")]", "a group file name holds no wildcard"},
        {"[ShowGroup(Nowhere,1)]", "no such group"},
        {"[DeleteGroup(Nowhere)]", "no such group"},
        {"[CreateGroup(A)][AddItem(B.EXE", "malformed: nothing of it runs"},
    };
    // Status 0 rather than -1: an acknowledgement did come back, and it was negative. The first
    // case runs before any group exists.
    for (const Case& c : failing)
        EXPECT_EQ(execute(c.text), 0) << c.why;
    // The malformed execute did not create group A.
    EXPECT_EQ(FindWindow("PMGroup", "A"), 0);

    // The first command runs, the failing second stops the third.
    EXPECT_EQ(execute("[CreateGroup(G)][AddItem(X.EXE,X,X.EXE,notanumber)][AddItem(Y.EXE)]"), 0);
    EXPECT_NE(FindWindow("PMGroup", "G"), 0);
    // G.GRP holds only its header and name. The AddItem with a non-numeric icon index failed, and
    // the AddItem of Y.EXE after it never ran.
    EXPECT_EQ(read_dos("C:\\WINDOWS\\G.GRP"), "PMGROUP 1\r\nName=G\r\n");

    // These run once G exists and is the group items go to, so each fails on its own check, not on
    // a missing group.
    const Case failingInGroup[] = {
        {"[DeleteItem(Missing)]", "no such item"},
        {"[ShowGroup(G,9)]", "show commands are 1 to 8"},
        {"[AddItem(\"\")]", "an item needs a command"},
    };
    for (const Case& c : failingInGroup)
        EXPECT_EQ(execute(c.text), 0) << c.why;
}

TEST_F(ProgmanDde, ShowsDeletesItemsAndDeletesGroups) {
    ASSERT_NE(start_progman(), 0);
    initiate();
    ASSERT_EQ(execute("[CreateGroup(Games)][AddItem(SOL.EXE,Solitaire)][AddItem(MINE.EXE,Mines)]"
                      "[CreateGroup(Work)]"),
              DDE_FACK);
    HWND games = FindWindow("PMGroup", "Games");
    ASSERT_NE(games, 0);

    // Show command 2 minimizes the group window, and 1 restores it.
    EXPECT_EQ(execute("[ShowGroup(Games,2)]"), DDE_FACK);
    EXPECT_TRUE(IsIconic(games));
    EXPECT_EQ(execute("[ShowGroup(Games,1)]"), DDE_FACK);
    EXPECT_FALSE(IsIconic(games));

    // ShowGroup made Games the group items go to; item titles match without case.
    EXPECT_EQ(execute("[DeleteItem(solitaire)]"), DDE_FACK);
    EXPECT_EQ(read_dos("C:\\WINDOWS\\GAMES.GRP"),
              "PMGROUP 1\r\nName=Games\r\nItem=Mines\r\nCommand=MINE.EXE\r\nIconPath=\r\nIconIndex=0\r\n");
    // Adding an item of a title already there replaces it instead of doubling it.
    EXPECT_EQ(execute("[AddItem(MINES2.EXE,Mines)]"), DDE_FACK);
    EXPECT_EQ(read_dos("C:\\WINDOWS\\GAMES.GRP"),
              "PMGROUP 1\r\nName=Games\r\nItem=Mines\r\nCommand=MINES2.EXE\r\nIconPath=\r\nIconIndex=0\r\n");

    // The group name matches without case. The window and its file both go, and the group list
    // closes the gap: Work moves from Group2 to Group1, and Group2 is left empty.
    EXPECT_EQ(execute("[DeleteGroup(GAMES)]"), DDE_FACK);
    EXPECT_FALSE(IsWindow(games));
    EXPECT_EQ(read_dos("C:\\WINDOWS\\GAMES.GRP"), "<missing>");
    EXPECT_EQ(profile("Groups", "Group1", "C:\\WINDOWS\\PROGMAN.INI"), "C:\\WINDOWS\\WORK.GRP");
    EXPECT_EQ(profile("Groups", "Group2", "C:\\WINDOWS\\PROGMAN.INI"), "");
}

TEST_F(ProgmanDde, AGroupFileThatCannotBeWrittenFailsTheCommandAndChangesNothing) {
    ASSERT_NE(start_progman(), 0);
    initiate();
    // With the open refused, CreateGroup(Locked) gets status 0, and neither a window nor a Group1
    // entry is left.
    orv::dos::inject_fault({orv::dos::FaultKind::OpenRefused, "C:\\WINDOWS\\LOCKED."});
    EXPECT_EQ(execute("[CreateGroup(Locked)]"), 0);
    EXPECT_EQ(FindWindow("PMGroup", "Locked"), 0);
    EXPECT_EQ(profile("Groups", "Group1", "C:\\WINDOWS\\PROGMAN.INI"), "");

    ASSERT_EQ(execute("[CreateGroup(Games)][AddItem(SOL.EXE,Solitaire)]"), DDE_FACK);
    // While the disk-full fault on C: stands, both the AddItem and the DeleteItem are refused.
    orv::dos::inject_fault({orv::dos::FaultKind::DiskFull, "C:\\", 10});
    EXPECT_EQ(execute("[AddItem(MINE.EXE,Mines)]"), 0);
    EXPECT_EQ(execute("[DeleteItem(Solitaire)]"), 0);
    // The file is as it was before the failed writes, not cut short.
    EXPECT_EQ(read_dos("C:\\WINDOWS\\GAMES.GRP"),
              "PMGROUP 1\r\nName=Games\r\nItem=Solitaire\r\nCommand=SOL.EXE\r\nIconPath=\r\nIconIndex=0\r\n");
    // No GAMES.$$$ file is left behind by the failed writes.
    EXPECT_EQ(read_dos("C:\\WINDOWS\\GAMES.$$$"), "<missing>");
    // Faults are cleared so the next write can succeed; the group's in-memory items are then
    // checked through that write.
    orv::dos::clear_faults();
    // Neither failed change stayed in the group: the next one is written on top of the old items.
    EXPECT_EQ(execute("[AddItem(CARDS.EXE,Cards)]"), DDE_FACK);
    EXPECT_EQ(read_dos("C:\\WINDOWS\\GAMES.GRP"),
              "PMGROUP 1\r\nName=Games\r\nItem=Solitaire\r\nCommand=SOL.EXE\r\nIconPath=\r\nIconIndex=0\r\n"
              "Item=Cards\r\nCommand=CARDS.EXE\r\nIconPath=\r\nIconIndex=0\r\n");
}

TEST_F(ProgmanDde, RefusesARequestForDataWithANegativeAcknowledgement) {
    HWND frame = start_progman();
    ASSERT_NE(frame, 0);
    initiate();
    const ATOM item = GlobalAddAtom("Groups");
    // A request for "Groups" in CF_TEXT, which the server refuses.
    PostMessage(frame, WM_DDE_REQUEST, client, MAKELPARAM(CF_TEXT, item));
    a.idle();
    // a.idle() lets the server handle the request, and pump() delivers the posted acknowledgement
    // to the client window. Because initiate() left executeAcks at 0, ClientProc counts this ack
    // there.
    pump();
    EXPECT_EQ(clientLog().executeAcks, 1);
    EXPECT_EQ(clientLog().lastStatus, 0);
    EXPECT_EQ(clientLog().lastBlock, item) << "the acknowledgement names the item asked for";
    // The test adds the item atom, so it deletes it here.
    GlobalDeleteAtom(item);
}

TEST_F(ProgmanDde, AnswersATerminateWithOne) {
    HWND frame = start_progman();
    ASSERT_NE(frame, 0);
    initiate();
    PostMessage(frame, WM_DDE_TERMINATE, client, 0);
    a.idle();
    pump();
    // The server posts back one WM_DDE_TERMINATE of its own.
    EXPECT_EQ(clientLog().terminates, 1);
}

} // namespace
} // namespace programs_test
