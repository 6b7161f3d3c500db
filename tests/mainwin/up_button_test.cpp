// The UP button lies under the "Directories:" frame of the main window: a click at its centre
// must reach the button through the frame, which lets the mouse through.
#include "program/program_fixture.h"

namespace program_test {
namespace {

class UpButton : public ProgramRun {
  protected:
    std::string path_control() const {
        char text[128] = {};
        GetDlgItemText(main, 999, text, sizeof text);
        return text;
    }
};

TEST_F(UpButton, AClickAtItsCentreGoesUpThroughTheFrameAboveIt) {
    fs::create_directories(drive / "WORK" / "SUB");
    start();
    ASSERT_EQ(a.click(target("\"Orvantex\"/307")), "");
    SetDlgItemText(main, 307, "");
    ASSERT_EQ(a.type("c:\\work\\sub"), "");
    ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    ASSERT_EQ(path_control(), "c:\\work\\sub");
    ASSERT_EQ(a.click(target("\"Orvantex\"/702")), "");
    EXPECT_EQ(path_control(), "c:\\work");
    exit_program();
}

} // namespace
} // namespace program_test
