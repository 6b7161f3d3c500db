// Where a file dropped on a drive icon goes: the icon's drive or directory, one backslash, the
// file's name.
#include <gtest/gtest.h>

#include "desktop/window/drop_copy.h"

namespace {

TEST(DropDestination, OneBackslashBetweenTargetAndName) {
    struct Case {
        const char* target;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"A:", "C:\\SRC\\ONE.TXT", "A:\\ONE.TXT"},              // a floppy icon's caption is the drive
        {"C:\\", "A:\\NAME.EXT", "C:\\NAME.EXT"},               // the root: not C:\\NAME.EXT
        {"c:\\work", "A:\\DEEP\\ER\\X.BIN", "c:\\work\\X.BIN"}, // a directory without its backslash
        {"C:\\WORK\\", "A:\\X.BIN", "C:\\WORK\\X.BIN"},         // ... and with it
        {"A:", "LOOSE.TXT", "A:\\LOOSE.TXT"},                   // a path without a folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvantex::DropDestination(c.target, c.source), c.expected) << c.target << " + " << c.source;
}

} // namespace
