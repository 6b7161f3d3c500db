// The execute text reader: what a DDE client may send, and what must be refused whole.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "programs/progman/execute_parser.h"

namespace {

using Commands = std::vector<progman::ExecuteCommand>;

struct Good {
    std::string_view text;
    Commands expected;
};

std::string Show(const Commands& commands) {
    std::string s;
    for (const auto& c : commands) {
        s += "[" + c.name + "(";
        for (std::size_t i = 0; i < c.args.size(); ++i)
            s += (i ? "|" : "") + std::string("<") + c.args[i] + ">";
        s += ")]";
    }
    return s;
}

TEST(ProgmanParser, ReadsWellFormedCommands) {
    const Good cases[] = {
        {"[CreateGroup(Orvantex)]", {{"CreateGroup", {"Orvantex"}}}},
        {"[CreateGroup(Orvantex,ORVANTEX.GRP)]", {{"CreateGroup", {"Orvantex", "ORVANTEX.GRP"}}}},
        {"[CreateGroup(\"Orvantex\",\"ORVANTEX.GRP\")]", {{"CreateGroup", {"Orvantex", "ORVANTEX.GRP"}}}},
        // Quotes keep commas, brackets, parentheses and outer blanks.
        {"[AddItem(\"C:\\A,B\\X.EXE\",\"Tools (old) [v2]\",\" pad \",0)]",
         {{"AddItem", {"C:\\A,B\\X.EXE", "Tools (old) [v2]", " pad ", "0"}}}},
        {"[AddItem(\")]\")]", {{"AddItem", {")]"}}}},
        // Unquoted arguments are trimmed; inner blanks stay.
        {"[ AddItem ( C:\\MY APP\\A.EXE , My App , , 2 ) ]",
         {{"AddItem", {"C:\\MY APP\\A.EXE", "My App", "", "2"}}}},
        // Several commands, with or without blanks and line breaks between them.
        {"[CreateGroup(G)][AddItem(A.EXE)]\r\n [ShowGroup(G,1)]",
         {{"CreateGroup", {"G"}}, {"AddItem", {"A.EXE"}}, {"ShowGroup", {"G", "1"}}}},
        // No parentheses and empty ones give no argument; a lone comma gives two empty ones.
        {"[ExitProgman]", {{"ExitProgman", {}}}},
        {"[ExitProgman()]", {{"ExitProgman", {}}}},
        {"[AddItem(,)]", {{"AddItem", {"", ""}}}},
        {"[AddItem(\"\")]", {{"AddItem", {""}}}},
        // The text ends at its first zero, as a command block does.
        {std::string_view("[DeleteItem(A)]\0[junk", 21), {{"DeleteItem", {"A"}}}},
    };
    for (const Good& c : cases) {
        const auto parsed = progman::ParseExecute(c.text);
        EXPECT_TRUE(parsed.ok()) << c.text.data() << ": " << parsed.error;
        EXPECT_EQ(Show(parsed.commands), Show(c.expected)) << c.text.data();
    }
}

TEST(ProgmanParser, RefusesMalformedTextWhole) {
    const char* cases[] = {
        "",
        "   ",
        "CreateGroup(A)",                // no brackets
        "[CreateGroup(A)",               // no closing bracket
        "[CreateGroup(A]",               // no closing parenthesis
        "[CreateGroup(A)] trailing",     // text after the last command
        "[CreateGroup(A)]x[AddItem(B)]", // text between commands
        "[(A)]",                         // no name
        "[Create Group(A)]",             // a blank inside the name
        "[CreateGroup(\"A)]",            // an open quote
        "[CreateGroup(\"A\"B)]",         // text after a closing quote
        "[CreateGroup(A\"B\")]",         // a quote inside an unquoted argument
        "[CreateGroup(A(B))]",           // a parenthesis inside an unquoted argument
        "[AddItem(A]B)]",                // a bracket inside an unquoted argument
        "[CreateGroup(A)][",             // a command cut short after a good one
    };
    for (const char* text : cases) {
        const auto parsed = progman::ParseExecute(text);
        EXPECT_FALSE(parsed.ok()) << "accepted: " << text;
        EXPECT_TRUE(parsed.commands.empty()) << text;
    }
}

} // namespace
