// The desktop file passes the freedesktop.org validator and names what the package installs.
#include <gtest/gtest.h>

#include <string>

#include "packaging/run_command.h"
#include "support/file_bytes.h"

namespace {

const std::string kDesktopFile = std::string(ORV_SOURCE_DIR) + "/packaging/orvantex.desktop";

} // namespace

TEST(DesktopFile, PassesTheValidatorWithoutAWord) {
    const orv_test::CommandResult r =
        orv_test::run_command("desktop-file-validate " + orv_test::quoted(kDesktopFile) + " 2>&1");
    // 127: the validator is missing; scripts/install-deps.sh installs desktop-file-utils.
    ASSERT_NE(r.status, 127) << "desktop-file-validate is not installed (scripts/install-deps.sh)";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "") << "hints count too: " << r.out;
}

// The command and icon names the menu uses are the installed binary's and icon's.
TEST(DesktopFile, StartsTheInstalledCommandWithItsIcon) {
    const std::string text = orv_test::read_bytes(kDesktopFile);
    for (const char* line :
         {"\nExec=orvantex\n", "\nTryExec=orvantex\n", "\nIcon=orvantex\n", "\nTerminal=false\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}
