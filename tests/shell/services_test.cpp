// WinHelp's record, the free-resources figure, and program stubs on the drives.
#include "shell/program_stub.h"
#include "shell_fixture.h"
#include "win16/shell.h"

namespace orv::shell::test {
namespace {

using Services = ShellTest;

// Each call is appended to help_log() with its file, command and data, and for HELP_KEY the string
// behind lParam is kept as text, as log[1] shows.
TEST_F(Services, WinHelpRecordsEachCallAndSucceedsWithoutAHelpProgram) {
    EXPECT_TRUE(WinHelp(0x10, "orvantex.hlp", HELP_CONTEXT, 920));
    // HELP_KEY takes its keyword as a pointer carried in the LPARAM.
    EXPECT_TRUE(WinHelp(0x10, "orvantex.hlp", HELP_KEY, reinterpret_cast<LPARAM>("copying")));
    EXPECT_TRUE(WinHelp(0x10, "orvantex.hlp", HELP_QUIT, 0));
    const auto& log = help_log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].file, "orvantex.hlp");
    EXPECT_EQ(log[0].command, HELP_CONTEXT);
    EXPECT_EQ(log[0].data, 920);
    EXPECT_EQ(log[1].text, "copying");
    EXPECT_EQ(log[2].command, HELP_QUIT);

    // Once a help program takes the requests, its answer is WinHelp's.
    set_help_handler([](const HelpCall& call) { return call.command == HELP_INDEX ? TRUE : FALSE; });
    EXPECT_TRUE(WinHelp(0, "x.hlp", HELP_INDEX, 0));
    EXPECT_FALSE(WinHelp(0, "x.hlp", HELP_HELPONHELP, 0));
    // Calls answered by the handler are still logged: the three earlier ones plus these two make
    // five.
    EXPECT_EQ(help_log().size(), 5u);
}

LRESULT plain_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// With only the class registered, the user figure is expected between 91 and 100. 100 windows and
// 200 brushes must each lower their figure, and freeing them all must restore the exact starting
// values.
TEST_F(Services, FreeResourcesFallAsObjectsAreMadeAndComeBackWhenFreed) {
    register_class("Plain", plain_proc);
    const UINT user0 = GetFreeSystemResources(GFSR_USERRESOURCES);
    const UINT gdi0 = GetFreeSystemResources(GFSR_GDIRESOURCES);
    EXPECT_LE(user0, 100u);
    EXPECT_GT(user0, 90u);
    std::vector<HWND> windows;
    for (int i = 0; i < 100; ++i)
        windows.push_back(top("Plain", "w"));
    std::vector<HBRUSH> brushes;
    for (int i = 0; i < 200; ++i)
        brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    const UINT user1 = GetFreeSystemResources(GFSR_USERRESOURCES);
    const UINT gdi1 = GetFreeSystemResources(GFSR_GDIRESOURCES);
    EXPECT_LT(user1, user0);
    EXPECT_LT(gdi1, gdi0);
    // The system figure is the lower of the user and drawing figures.
    EXPECT_EQ(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), std::min(user1, gdi1));
    for (HWND w : windows)
        DestroyWindow(w);
    for (HBRUSH b : brushes)
        DeleteObject(b);
    EXPECT_EQ(GetFreeSystemResources(GFSR_USERRESOURCES), user0);
    EXPECT_EQ(GetFreeSystemResources(GFSR_GDIRESOURCES), gdi0);
}

TEST_F(Services, StubsAreWrittenWhereMissingAndReadBack) {
    // NOTEPAD.EXE already holds a file that is not a stub and is left alone, and "bad name" gets
    // no stub, so only CLIPBRD and PROGMAN are written, which gives 2.
    write_host_file(root / "WINDOWS" / "NOTEPAD.EXE", std::string("a real program stays"));
    EXPECT_EQ(write_missing_stubs({"NOTEPAD", "clipbrd", "progman", "bad name"}), 2);
    // The module name comes back upper-cased whatever case it was written in, and the path is
    // matched without regard to case.
    EXPECT_EQ(read_program_stub("C:\\WINDOWS\\CLIPBRD.EXE"), std::optional<std::string>("CLIPBRD"));
    EXPECT_EQ(read_program_stub("c:\\windows\\progman.exe"), std::optional<std::string>("PROGMAN"));
    // A file that does not hold stub text reads as no module.
    EXPECT_EQ(read_program_stub("C:\\WINDOWS\\NOTEPAD.EXE"), std::nullopt);
    EXPECT_EQ(read_program_stub("C:\\WINDOWS\\MISSING.EXE"), std::nullopt);
    EXPECT_EQ(write_missing_stubs({"CLIPBRD"}), 0); // already there

    struct Case {
        std::string text;
        std::optional<std::string> module;
    };
    // The key matches in any case, and lines may end in LF or CRLF. A missing module line, a name
    // with path separators, an eleven-letter name, and text that does not start with the section
    // header all give nullopt.
    const Case cases[] = {
        {stub_text("kelvad"), "KELVAD"},
        {"[Orvantex program]\nmodule = trash\n", "TRASH"},
        {"[Orvantex program]\r\nname=x\r\nMODULE=ORVANTEX\r\n", "ORVANTEX"},
        {"[Orvantex program]\r\n", std::nullopt},
        {"[Orvantex program]\r\nmodule=..\\..\\X\r\n", std::nullopt},
        {"[Orvantex program]\r\nmodule=TOOLONGNAME\r\n", std::nullopt},
        {"MZ[Orvantex program]\r\nmodule=X\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        // The case's text is viewed in place as bytes; it lives until the end of this iteration,
        // which outlasts the source.
        MemorySource source(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()));
        EXPECT_EQ(parse_stub(source), c.module) << c.text;
    }
}

} // namespace
} // namespace orv::shell::test
