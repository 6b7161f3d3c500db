// What the installer sends, read by Program Manager's own parser: every name comes back whole,
// whatever commas, brackets, parentheses and blanks it holds.
#include <gtest/gtest.h>

#include "installer/script/pm_commands.h"
#include "programs/progman/execute_parser.h"

namespace {

// Each name goes through both builders and back through Program Manager's parser. The list holds
// commas, brackets, a fake end and restart of a command ("x)][CreateGroup(y"), blanks at both ends
// and the empty string. Only quoting keeps any of these from splitting or ending the command
// early, so each string must still parse as exactly one command.
TEST(CommandsForProgramManager, NamesComeBackWholeThroughItsParser) {
    const char* names[] = {"Orvantex",   "Tools, Inc.",       "A (new) group",
                           "[Brackets]", "x)][CreateGroup(y", " padded  ",
                           "",           "C:\\WIN\\A.EXE,1"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto group = install::CreateGroupCommand(name, "G.GRP");
        ASSERT_TRUE(group);
        const progman::ParsedExecute parsed = progman::ParseExecute(*group);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        ASSERT_EQ(parsed.commands.size(), 1u);
        EXPECT_EQ(parsed.commands[0].name, "CreateGroup");
        EXPECT_EQ(parsed.commands[0].args, (std::vector<std::string>{name, "G.GRP"}));

        // The same name serves as both title and icon path, and the icon index 3 comes back from
        // the parser as the string "3".
        const auto item = install::AddItemCommand("C:\\APP\\A.EXE", name, name, 3);
        ASSERT_TRUE(item);
        const progman::ParsedExecute added = progman::ParseExecute(*item);
        ASSERT_TRUE(added.ok()) << added.error;
        ASSERT_EQ(added.commands.size(), 1u);
        EXPECT_EQ(added.commands[0].name, "AddItem");
        EXPECT_EQ(added.commands[0].args, (std::vector<std::string>{"C:\\APP\\A.EXE", name, name, "3"}));
    }
}

TEST(CommandsForProgramManager, AGroupWithoutFileHasOneArgument) {
    // The dereference needs no check here because "Solo" holds no double quote. An empty group
    // file gives one argument, not an empty second one.
    const progman::ParsedExecute parsed = progman::ParseExecute(*install::CreateGroupCommand("Solo", ""));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.commands.at(0).args, (std::vector<std::string>{"Solo"}));
}

} // namespace
