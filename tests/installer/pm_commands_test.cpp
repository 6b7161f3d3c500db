// The Program Manager commands as the installer formats them: every string argument quoted, a
// name with a double quote refused, and the paths joined with one backslash.
#include <gtest/gtest.h>

#include "installer/script/pm_commands.h"

namespace {

using install::AddItemCommand;
using install::CreateGroupCommand;
using install::JoinPath;

TEST(PmCommands, EveryStringArgumentIsQuoted) {
    EXPECT_EQ(CreateGroupCommand("Orvantex", ""), "[CreateGroup(\"Orvantex\")]");
    EXPECT_EQ(CreateGroupCommand("Orvantex", "ORV.GRP"), "[CreateGroup(\"Orvantex\",\"ORV.GRP\")]");
    // Commas, brackets and parentheses stay inside their argument.
    EXPECT_EQ(CreateGroupCommand("Tools, (new) [1]", ""), "[CreateGroup(\"Tools, (new) [1]\")]");
    EXPECT_EQ(AddItemCommand("C:\\APP\\A.EXE", "A, then B)]", "C:\\APP\\A.EXE", 2),
              "[AddItem(\"C:\\APP\\A.EXE\",\"A, then B)]\",\"C:\\APP\\A.EXE\",2)]");
}

TEST(PmCommands, ANameWithADoubleQuoteIsRefused) {
    EXPECT_FALSE(CreateGroupCommand("Say \"hi\"", ""));
    EXPECT_FALSE(CreateGroupCommand("Group", "A\".GRP"));
    EXPECT_FALSE(AddItemCommand("C:\\A.EXE", "The \"best\"", "C:\\A.EXE", 0));
    EXPECT_FALSE(AddItemCommand("C:\\A.EXE", "T", "C:\\\"A.ICO", 0));
}

TEST(PmCommands, PathsJoinWithOneBackslash) {
    const struct {
        const char* dir;
        const char* sub;
        const char* name;
        const char* path;
    } cases[] = {
        {"C:\\APP", "", "A.EXE", "C:\\APP\\A.EXE"},
        {"C:\\APP\\", "", "A.EXE", "C:\\APP\\A.EXE"},
        {"C:\\APP", "SUB", "A.EXE", "C:\\APP\\SUB\\A.EXE"},
        {"A:\\", "SUB", "A.EXE", "A:\\SUB\\A.EXE"},
        {"C:\\APP", "SUB", "", "C:\\APP\\SUB"},
        {"B:", "", "A.EXE", "B:\\A.EXE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.dir, c.sub, c.name), c.path);
}

} // namespace
