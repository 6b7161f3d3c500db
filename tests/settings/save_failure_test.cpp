// What the save and the load do when the file cannot be opened or the disk fills: the user's
// previous file is never lost.
#include "dos/faults.h"
#include "settings/settings_fixture.h"

using namespace orvantex; // the program under test

namespace {

using namespace settings_test;
using orv::dos::FaultKind;
using orv::dos::FaultRule;

class SaveFailure : public SettingsTest {
  protected:
    // A saved file with one entry, loaded again: the state at the start of a normal run.
    std::string start_run() {
        fs::remove(ini());
        load();
        record.stackDepth = 9;
        add(1, std::string("history") + '\0', kClipText, "src");
        EXPECT_TRUE(save().written);
        const std::string saved = file();
        load();
        return saved;
    }
};

TEST_F(SaveFailure, FileThatCannotBeCreatedKeepsTheOldFileAndTheStack) {
    const std::string saved = start_run();
    record.stackDepth = 33;
    orv::dos::inject_fault(FaultRule{FaultKind::OpenRefused, "C:\\WINDOWS\\ORVANTEX.$$$"});
    const SettingsSaveResult result = save();
    EXPECT_FALSE(result.written);
    EXPECT_EQ(notice_texts(result.notices), std::vector<std::string>{"Can't Open orvantex.ini"});
    EXPECT_EQ(file(), saved);
    ASSERT_EQ(stack().size(), 1u); // still in memory
    EXPECT_NE(record.settingsPath, 0);
}

TEST_F(SaveFailure, FullDiskKeepsThePreviousFile) {
    const std::string saved = start_run();
    record.stackDepth = 33;
    orv::dos::inject_fault(FaultRule{FaultKind::DiskFull, "C:\\", 1000});
    const SettingsSaveResult result = save();
    EXPECT_FALSE(result.written);
    EXPECT_EQ(file(), saved);
    EXPECT_FALSE(temporary_left());
    EXPECT_EQ(record.stackHead, nullptr); // the closing program releases the stack all the same
}

TEST_F(SaveFailure, FileLockedAtLoadIsLeftAloneAtSave) {
    const std::string saved = start_run();
    ReleaseAllEntries(ClipStackOf(record));
    OFSTRUCT other;
    const HFILE held = OpenFile("C:\\WINDOWS\\ORVANTEX.INI", &other, OF_READWRITE | OF_SHARE_EXCLUSIVE);
    ASSERT_NE(held, HFILE_ERROR);
    const SettingsLoadResult result = load();
    EXPECT_EQ(notice_texts(result.notices), std::vector<std::string>{"Can't Open orvantex.ini"});
    EXPECT_EQ(record.stackDepth, 20); // the defaults
    _lclose(held);

    const SettingsSaveResult saving = save();
    EXPECT_FALSE(saving.written);
    EXPECT_TRUE(saving.notices.empty());
    EXPECT_EQ(file(), saved);
}

TEST_F(SaveFailure, ShortReadOfTheClipboardSectionLoadsWhatItCan) {
    fs::remove(ini());
    load();
    add(1, std::string("one") + '\0', kClipText, "src");
    add(2, std::string(40000, 'x'), kClipText, "src");
    ASSERT_TRUE(save().written);
    orv::dos::inject_fault(FaultRule{FaultKind::ShortRead, "C:\\WINDOWS\\ORVANTEX.INI", 30000});
    const SettingsLoadResult result = load();
    EXPECT_TRUE(result.notices.empty());
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_STREQ(stack()[0].data.c_str(), "one");
}

} // namespace
