// orvantex --help prints the man page's source text, the man page carries every item of it, and
// --version shows the project's version.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "packaging/run_command.h"
#include "support/file_bytes.h"

namespace {

using orv_test::quoted;
using orv_test::run_command;

const std::string kOrvantex = ORV_ORVANTEX;
const std::string kHelpSource = std::string(ORV_SOURCE_DIR) + "/packaging/orvantex-help.txt";

// The terms of the help's items: "  --screen WxH   screen size" gives "--screen WxH".
std::vector<std::string> item_terms(const std::string& help) {
    std::vector<std::string> terms;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
        std::string term = line.substr(2, line.find("  ", 2) - 2);
        terms.push_back(term);
    }
    return terms;
}

} // namespace

TEST(HelpText, IsTheManPageSourceWordForWord) {
    const std::string source = orv_test::read_bytes(kHelpSource);
    ASSERT_FALSE(source.empty()) << kHelpSource;
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const orv_test::CommandResult r = run_command(quoted(kOrvantex) + " " + option);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, source);
    }
}

TEST(HelpText, FollowsABadOptionOnStandardError) {
    const orv_test::CommandResult r = run_command(quoted(kOrvantex) + " --no-such-option 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "orvantex: unknown option --no-such-option\n" + orv_test::read_bytes(kHelpSource));
}

TEST(VersionText, IsTheProjectVersion) {
    const orv_test::CommandResult r = run_command(quoted(kOrvantex) + " --version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("orvantex ") + ORV_PROJECT_VERSION + "\n");
}

// The page is rendered by groff as man would, so a term lost or mangled by the generator (an
// escaped minus gone wrong, quotes taken as macro arguments) shows in the text a reader sees.
TEST(ManPage, RendersEverySectionAndItemOfTheHelp) {
    const orv_test::CommandResult page =
        run_command("groff -man -Tascii -P-cbou " + quoted(ORV_MAN_PAGE) + " 2>&1");
    ASSERT_EQ(page.status, 0) << page.out;
    EXPECT_EQ(page.out.find("warning"), std::string::npos) << page.out;
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "ENVIRONMENT", "EXIT STATUS"})
        EXPECT_NE(page.out.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    EXPECT_NE(page.out.find("orvantex - a file and clipboard manager"), std::string::npos);
    EXPECT_NE(page.out.find("orvantex [options] [PROGRAM [ARGS...]]"), std::string::npos);
    EXPECT_NE(page.out.find(std::string("Orvantex ") + ORV_PROJECT_VERSION), std::string::npos);
    const std::vector<std::string> terms = item_terms(orv_test::read_bytes(kHelpSource));
    ASSERT_GE(terms.size(), 10u);
    for (const std::string& term : terms)
        EXPECT_NE(page.out.find("\n       " + term), std::string::npos) << term;
}
