// WINHELP.EXE run headless: WinHelp calls start it at the asked topic; links, Back, the index,
// Help on Help, keywords, quitting, and the help files written at session start.
#include "winhelp_fixture.h"

namespace winhelp_test {
namespace {

class Help : public WinHelpRun {};

// The files written at session start must equal the sources byte for byte.
TEST_F(Help, TheSessionWritesTheHelpFilesIntoTheWindowsDirectory) {
    EXPECT_EQ(read_bytes(drive / "WINDOWS" / "ORVANTEX.HLP"), shipped("orvantex.hlp"));
    EXPECT_EQ(read_bytes(drive / "WINDOWS" / "WINHELP.HLP"), shipped("winhelp.hlp"));
    EXPECT_TRUE(fs::exists(drive / "WINDOWS" / "WINHELP.EXE"));
}

// before_session runs in SetUp ahead of RegisterWinHelpModule and prepare_session, so this file is
// already on the drive when the session writes help files.
class WinHelpWithOwnFile : public WinHelpRun {
    void before_session() override {
        write_bytes(drive / "WINDOWS" / "ORVANTEX.HLP", "@help Mine\n@topic 900 Mine\n");
    }
};

TEST_F(WinHelpWithOwnFile, AHelpFileAlreadyThereIsLeftAsItIs) {
    EXPECT_EQ(read_bytes(drive / "WINDOWS" / "ORVANTEX.HLP"), "@help Mine\n@topic 900 Mine\n");
    EXPECT_TRUE(help(HELP_CONTEXT, 900));
    // The caption comes from the @help line of the file actually on the drive.
    EXPECT_EQ(caption(), "Mine");
}

TEST_F(Help, AContextStartsTheHelpProgramAtItsTopic) {
    // No help window exists until the first WinHelp call starts the program.
    EXPECT_EQ(help_window(), 0);
    EXPECT_TRUE(help(HELP_CONTEXT, 900));
    ASSERT_NE(help_window(), 0);
    EXPECT_TRUE(IsWindowVisible(help_window()));
    EXPECT_EQ(caption(), "Orvantex Help");
    EXPECT_EQ(shown(), 900);
    EXPECT_EQ(shown_title(), "Introduction");
    // The program's other contexts, asked while help is open, reuse the window.
    const HWND first = help_window();
    for (long context : {920L, 930L}) {
        EXPECT_TRUE(help(HELP_CONTEXT, context));
        EXPECT_EQ(help_window(), first);
        EXPECT_EQ(shown(), context);
    }
}

TEST_F(Help, TheTopicIsDrawnWithItsTitleAndGreenLinks) {
    ASSERT_TRUE(help(HELP_CONTEXT, 900));
    // The window is moved and the session idled so that the topic is repainted before the
    // screenshot.
    MoveWindow(help_window(), 40, 30, 560, 420, TRUE);
    a.idle();
    const fs::path png = tmp.path() / "help.png";
    ASSERT_EQ(a.screenshot(png), "");
    const auto shot = orv::gdi::read_png(png);
    ASSERT_TRUE(shot.has_value());
    // LinkRect is in the topic view's client coordinates; ClientToScreen below gives the offset
    // into the screenshot.
    const RECT link = winhelp::LinkRect(link_to(940));
    ASSERT_LT(link.left, link.right);
    POINT o{0, 0};
    ClientToScreen(winhelp::Help()->topicView, &o);
    int green = 0;
    for (int y = link.top; y < link.bottom; ++y)
        for (int x = link.left; x < link.right; ++x)
            green += shot->pixel(o.x + x, o.y + y) == RGB(0, 128, 0);
    // More than 20 pixels of pure RGB(0, 128, 0) inside the link's rectangle means the link text
    // itself is drawn green.
    EXPECT_GT(green, 20);
    keep_screenshot("winhelp.png");
}

TEST_F(Help, LinksJumpAndBackReturns) {
    ASSERT_TRUE(help(HELP_CONTEXT, 900));
    const int link = link_to(940);
    ASSERT_GE(link, 0);
    click_link(link);
    EXPECT_EQ(shown(), 940);
    EXPECT_EQ(shown_title(), "The clipboard history");
    // Tab highlights the first link, Enter follows it.
    SetFocus(winhelp::Help()->topicView);
    ASSERT_EQ(a.key("Tab"), "");
    ASSERT_EQ(a.key("Enter"), "");
    // Enter followed the first link of topic 940, which leads to 941.
    EXPECT_EQ(shown(), 941);
    press(ID_BACK);
    EXPECT_EQ(shown(), 940);
    // Back undoes the jumps newest first; once the history is empty the button is disabled.
    press(ID_BACK);
    EXPECT_EQ(shown(), 900);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(help_window(), ID_BACK)));
    // << and >> step through the file's topics in order.
    press(ID_NEXT);
    // 910 is the topic after 900 in the file's order, not a link target.
    EXPECT_EQ(shown(), 910);
    press(ID_PREVIOUS);
    EXPECT_EQ(shown(), 900);
}

// HELP_INDEX opens the contents topic, whose links must cover every context checked below.
TEST_F(Help, TheIndexShowsTheContentsWhichLeadsEverywhere) {
    EXPECT_TRUE(help(HELP_INDEX));
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(shown_title(), "Orvantex Help Contents");
    for (long context : {900L, 920L, 930L, 940L, 950L})
        EXPECT_GE(link_to(context), 0) << context;
    click_link(link_to(920));
    EXPECT_EQ(shown(), 920);
    press(ID_CONTENTS);
    EXPECT_EQ(shown(), 1);
}

TEST_F(Help, HelpOnHelpOpensTheViewersOwnFileAndBackLeadsHome) {
    ASSERT_TRUE(help(HELP_CONTEXT, 930));
    EXPECT_TRUE(help(HELP_HELPONHELP));
    EXPECT_EQ(caption(), "How to Use Help");
    EXPECT_EQ(shown_title(), "How to Use Help");
    click_link(link_to(2));
    EXPECT_EQ(shown_title(), "Jumping between topics");
    // The history spans files: the first Back undoes the link jump, the second leaves "How to Use
    // Help" for topic 930 of the program's file.
    press(ID_BACK);
    press(ID_BACK);
    EXPECT_EQ(caption(), "Orvantex Help");
    EXPECT_EQ(shown(), 930);
    // The menu's How to Use Help does the same.
    press(CMD_HELP_ON_HELP);
    EXPECT_EQ(caption(), "How to Use Help");
}

TEST_F(Help, KeywordsFindTheirTopics) {
    const struct {
        UINT command;
        const char* key;
        long topic;
    } cases[] = {
        {HELP_KEY, "copying", 912},
        {HELP_KEY, "DETAIL WINDOW", 920},
        {HELP_PARTIALKEY, "clipboard v", 941},
    };
    for (const auto& c : cases) {
        // help_key passes the string's address as the call's data.
        EXPECT_TRUE(help_key(c.command, c.key)) << c.key;
        EXPECT_EQ(shown(), c.topic) << c.key;
    }
}

TEST_F(Help, TheSearchDialogGoesToTheChosenKeyword) {
    ASSERT_TRUE(help(HELP_INDEX));
    PostMessage(help_window(), WM_COMMAND, ID_SEARCH, 0);
    a.idle();
    orv::session::Target list;
    std::string error;
    // The list control is named by the dialog's caption and its control id; choosing "ZIP" and
    // pressing "Go To" leads to topic 930.
    ASSERT_TRUE(orv::session::parse_target("\"Search\"/" + std::to_string(ID_SEARCH_LIST), &list, &error))
        << error;
    ASSERT_EQ(a.item(list, "ZIP", false, false, false), "");
    answer("Go To");
    EXPECT_EQ(shown(), 930);
}

TEST_F(Help, MissingTopicsFilesAndKeywordsAreReportedWithoutHoldingTheCaller) {
    // Each failure returns FALSE and leaves a message box open; answer("OK") closes it, and a
    // count of 1 shows it was raised once.
    EXPECT_FALSE(help(HELP_CONTEXT, 4242));
    answer("OK");
    EXPECT_EQ(boxes_saying("The topic does not exist in the help file."), 1);
    EXPECT_EQ(shown(), 1); // the contents instead
    EXPECT_FALSE(help(HELP_CONTEXT, 900, "nothere.hlp"));
    answer("OK");
    EXPECT_EQ(boxes_saying("Cannot open the help file nothere.hlp."), 1);
    EXPECT_FALSE(help_key(HELP_KEY, "no such keyword"));
    answer("OK");
    EXPECT_EQ(boxes_saying("No topic has the keyword no such keyword."), 1);
    write_bytes(drive / "BAD.HLP", "@help Bad\n@topic 1 A\n{dangling|2}\n");
    // The message for a file that cannot be read ends with the parser's own error, line number
    // included.
    EXPECT_FALSE(help(HELP_INDEX, 0, "C:\\BAD.HLP"));
    answer("OK");
    EXPECT_EQ(boxes_saying("The help file C:\\BAD.HLP cannot be read: line 3: a link to the missing topic 2"),
              1);
}

TEST_F(Help, QuitClosesHelpOnceNoProgramNeedsIt) {
    HWND other = CreateWindow("AskingProgram", "Other", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 0, nullptr);
    ASSERT_TRUE(help(HELP_CONTEXT, 900));
    ASSERT_TRUE(::WinHelp(other, "orvantex.hlp", HELP_INDEX, 0));
    a.idle();
    // The help window stays while another window that has asked for help has not yet quit.
    EXPECT_TRUE(help(HELP_QUIT));
    EXPECT_NE(help_window(), 0); // the other program still uses it
    EXPECT_TRUE(::WinHelp(other, "orvantex.hlp", HELP_QUIT, 0));
    a.idle();
    EXPECT_EQ(help_window(), 0);
    // Help() returning null shows that the program's state is gone, not only its window.
    EXPECT_EQ(winhelp::Help(), nullptr);
    // Quitting without help open does nothing and starts nothing.
    EXPECT_TRUE(help(HELP_QUIT));
    EXPECT_EQ(help_window(), 0);
}

TEST_F(Help, AUserStartsItWithAFileOnTheCommandLine) {
    // A file given on the command line opens at its first topic, context 1.
    ASSERT_EQ(a.run("WINHELP.EXE WINHELP.HLP"), "");
    EXPECT_EQ(caption(), "How to Use Help");
    EXPECT_EQ(shown(), 1);
}

} // namespace
} // namespace winhelp_test

namespace winhelp_test {
namespace {

TEST_F(Help, AHelpProgramThatCannotStartMakesWinHelpFail) {
    // A nonzero refusal makes the module fail to start, so WinHelp returns FALSE and no window
    // appears; setting it back to 0 lets the next call start the program again.
    orv::session::set_module_refusal("WINHELP", 8); // out of memory
    EXPECT_FALSE(help(HELP_CONTEXT, 900));
    EXPECT_EQ(help_window(), 0);
    orv::session::set_module_refusal("WINHELP", 0);
    EXPECT_TRUE(help(HELP_CONTEXT, 900));
    EXPECT_NE(help_window(), 0);
}

} // namespace
} // namespace winhelp_test
