// The lists renewed by the window itself: on activation when the directory's count changed, and
// on the status timer after a drop elsewhere.
#include "main_window_fixture.h"

namespace mainwin_test {
namespace {

using Strings = std::vector<std::string>;

class Refresh : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        put("WORK/OLD.TXT");
        open();
        enter("c:\\work");
        ASSERT_EQ(list_items(IDC_FILE_LIST), (Strings{"old.txt"}));
    }
    void activate() {
        SendMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
        idle();
    }
};

TEST_F(Refresh, ActivationAfterAnotherProgramAddedAFileListsItAgain) {
    put("WORK/NEW.TXT");
    const int activations = mainState().activationCount;
    activate();
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"new.txt", "old.txt"}));
    EXPECT_EQ(mainState().activationCount, activations + 1);
}

TEST_F(Refresh, ActivationIsIgnoredWhileStartingOrOnceAfterTheDetailWindowClosed) {
    put("WORK/NEW.TXT");
    frameState().startingUp = 1;
    activate();
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"old.txt"}));
    frameState().startingUp = 0;
    mainState().skipActivation = 1;
    activate();
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"old.txt"}));
    EXPECT_EQ(mainState().skipActivation, 0);
    SendMessage(window, WM_ACTIVATE, WA_INACTIVE, 0);
    idle();
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"old.txt"}));
    activate();
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"new.txt", "old.txt"}));
}

TEST_F(Refresh, InAnOperationModeActivationOnlyRepaints) {
    put("WORK/NEW.TXT");
    mainState().operationMode = 1;
    activate();
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"old.txt"}));
    // The twin has been listed, though: it counts the directory as it is now.
    EXPECT_EQ(SendDlgItemMessage(window, IDC_FILE_LIST_TWIN, LB_GETCOUNT, 0, 0), 2);
}

TEST_F(Refresh, TimerRelistsOnceAfterADrop) {
    put("WORK/DROPPED.TXT");
    SendMessage(window, WM_TIMER, TIMER_STATUS, 0);
    idle();
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"old.txt"})); // no drop pending
    mainState().pendingDropRefresh = 1;
    SendMessage(window, WM_TIMER, TIMER_STATUS, 0);
    idle();
    EXPECT_EQ(list_items(IDC_FILE_LIST), (Strings{"dropped.txt", "old.txt"}));
    EXPECT_EQ(mainState().pendingDropRefresh, 0);
}

} // namespace
} // namespace mainwin_test
