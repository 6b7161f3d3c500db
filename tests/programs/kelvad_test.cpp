// KELVAD.EXE run headless: files dropped on its icon printed into its folder, its settings window,
// and a second start that brings the running one forward.
#include "pdf_check.h"
#include "programs/kelvad/kelvad_ids.h"
#include "programs/kelvad/kelvad_module.h"
#include "programs_fixture.h"

namespace programs_test {
namespace {

// Adds the Kelvad module and two files to the fixture's session: a short text file and a non-text
// file, both under C:\DOCS.
class Kelvad : public ProgramsRun {
  protected:
    void RegisterExtraModules() override {
        kelvad::RegisterKelvadModule();
        // C:\DOCS is this folder on the mounted drive; it is made on the host side so the DOS
        // writes below have a directory to land in.
        fs::create_directories(drive / "docs");
        write("C:\\DOCS\\README.TXT", "Orvantex\r\n\r\nA file manager (and more).\r\n");
        // Built with an explicit length of 8 so the embedded NULs stay in the string instead of
        // cutting it short.
        write("C:\\DOCS\\TOOL.EXE", std::string("MZ\x90\0\x03\0\0\0", 8));
    }
    // Writes through the program's DOS file calls; the ASSERT there returns only from this helper,
    // so the caller carries on.
    static void write(const std::string& path, const std::string& bytes) {
        HFILE f = _lcreat(path.c_str(), 0);
        ASSERT_NE(f, HFILE_ERROR) << path;
        _lwrite(f, bytes.data(), static_cast<UINT>(bytes.size()));
        _lclose(f);
    }
    HWND start_kelvad() {
        // SW_SHOWMINNOACTIVE starts it as an inactive icon; a WinExec result of 32 or more means
        // the start went through. EXPECT is used rather than ASSERT, since a gtest ASSERT cannot
        // return from a function that returns an HWND.
        EXPECT_GE(WinExec("KELVAD.EXE", SW_SHOWMINNOACTIVE), 32u);
        a.idle();
        HWND w = FindWindow("Kelvadin", nullptr);
        EXPECT_NE(w, 0) << "no Kelvadin window";
        return w;
    }
    orv::session::Target target(const char* text) {
        orv::session::Target t;
        std::string error;
        EXPECT_TRUE(orv::session::parse_target(text, &t, &error)) << error;
        return t;
    }
    static int windows_of_class(const char* name) {
        int n = 0;
        // Walks the top-level windows in z-order and compares class names without regard to case.
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char cls[64] = {};
            GetClassName(w, cls, sizeof cls);
            n += lstrcmpi(cls, name) == 0;
        }
        return n;
    }
};

TEST_F(Kelvad, PrintsADroppedTextFileToAPdfInItsFolder) {
    HWND w = start_kelvad();
    ASSERT_NE(w, 0);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_TRUE(GetWindowLong(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    ASSERT_EQ(a.drop(target("class=Kelvadin"), {"C:\\DOCS\\README.TXT"}), "");
    EXPECT_TRUE(orv::user::message_box_log().empty());
    // The output takes the input's name with a .PDF extension in C:\PRINTOUT, the folder the
    // settings window shows by default; the test reads "<missing>" as no file.
    const std::string pdf = read_dos("C:\\PRINTOUT\\README.PDF");
    ASSERT_NE(pdf, "<missing>");
    const PdfCheck check = CheckPdf(pdf);
    EXPECT_TRUE(check.problems.empty()) << check.problems;
    EXPECT_EQ(check.pages, 1);
    EXPECT_NE(pdf.find("(A file manager \\(and more\\).) Tj"), std::string::npos);
    EXPECT_EQ(QpdfCheck(pdf), "");
}

TEST_F(Kelvad, RefusesAFileThatIsNotTextWithAMessage) {
    ASSERT_NE(start_kelvad(), 0);
    // The non-text file comes first, so the message for it must not stop the text file behind it.
    ASSERT_EQ(a.drop(target("class=Kelvadin"), {"C:\\DOCS\\TOOL.EXE", "C:\\DOCS\\README.TXT"}), "");
    ASSERT_FALSE(orv::user::message_box_log().empty());
    EXPECT_EQ(orv::user::message_box_log().back().text,
              "C:\\DOCS\\TOOL.EXE is not a text file: Kelvad prints text files only.");
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(read_dos("C:\\PRINTOUT\\TOOL.PDF"), "<missing>");
    // The text file dropped with it is printed all the same.
    EXPECT_NE(read_dos("C:\\PRINTOUT\\README.PDF"), "<missing>");
}

TEST_F(Kelvad, ItsSettingsWindowChoosesFolderAndFormatAndClosesOnCommand2) {
    ASSERT_NE(start_kelvad(), 0);
    ASSERT_EQ(a.dblclick(target("class=Kelvadin")), "");
    HWND settings = FindWindow(nullptr, "Kelvad Settings");
    ASSERT_NE(settings, 0);
    EXPECT_TRUE(IsIconic(FindWindow("Kelvadin", nullptr))) << "the icon stays an icon";
    char folder[144] = {};
    GetDlgItemText(settings, ID_FOLDER, folder, sizeof folder);
    EXPECT_STREQ(folder, "C:\\PRINTOUT");
    EXPECT_TRUE(IsDlgButtonChecked(settings, ID_FORMAT_PDF));
    keep_screenshot("kelvad-settings.png");

    // Command 2, as the file manager sends it, closes the window and changes nothing.
    SendMessage(settings, WM_COMMAND, IDCANCEL, 0);
    a.idle();
    EXPECT_EQ(FindWindow(nullptr, "Kelvad Settings"), 0);

    ASSERT_EQ(a.dblclick(target("class=Kelvadin")), "");
    settings = FindWindow(nullptr, "Kelvad Settings");
    ASSERT_NE(settings, 0);
    // A relative folder must be refused with a message while the window stays open for another
    // try.
    SetDlgItemText(settings, ID_FOLDER, "relative");
    ASSERT_EQ(a.click(target("\"Kelvad Settings\"/1")), "");
    EXPECT_EQ(orv::user::message_box_log().back().text,
              "The output folder must be a full path such as C:\\PRINTOUT.");
    ASSERT_EQ(a.answer("OK"), "");
    SetDlgItemText(settings, ID_FOLDER, "C:\\OUT");
    ASSERT_EQ(a.click(target("\"Kelvad Settings\"/103")), "");
    ASSERT_EQ(a.click(target("\"Kelvad Settings\"/1")), "");
    EXPECT_EQ(FindWindow(nullptr, "Kelvad Settings"), 0);
    // Both choices land in KELVAD.INI under the section Kelvad.
    EXPECT_EQ(profile("Kelvad", "Folder", "C:\\WINDOWS\\KELVAD.INI"), "C:\\OUT");
    EXPECT_EQ(profile("Kelvad", "Format", "C:\\WINDOWS\\KELVAD.INI"), "PS");

    ASSERT_EQ(a.drop(target("class=Kelvadin"), {"C:\\DOCS\\README.TXT"}), "");
    // The next drop follows the new choices: a PostScript file in C:\OUT.
    EXPECT_EQ(read_dos("C:\\OUT\\README.PS").rfind("%!PS-Adobe-3.0\n", 0), 0u);
}

TEST_F(Kelvad, ASecondStartSucceedsAndLeavesOneIcon) {
    HWND first = start_kelvad();
    ASSERT_NE(first, 0);
    // Made after Kelvad's icon so it tops the z-order; the assert makes sure the second start, not
    // creation order, is what brings the icon forward.
    HWND above = CreateWindow("TestDdeClient", "Above", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, 0,
                              0, 0, nullptr);
    ASSERT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), above);
    EXPECT_GE(WinExec("KELVAD.EXE", SW_SHOWMINNOACTIVE), 32u);
    a.idle();
    EXPECT_EQ(windows_of_class("Kelvadin"), 1);
    EXPECT_EQ(FindWindow("Kelvadin", nullptr), first);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), first) << "the running one comes forward";
    DestroyWindow(above);
    // WM_CLOSE, as the file manager sends it, ends it.
    SendMessage(first, WM_CLOSE, 0, 0);
    a.idle();
    EXPECT_EQ(windows_of_class("Kelvadin"), 0);
}

TEST_F(Kelvad, AnOutputThatCannotBeWrittenWholeIsReportedAndRemoved) {
    ASSERT_NE(start_kelvad(), 0);
    orv::dos::inject_fault({orv::dos::FaultKind::DiskFull, "C:\\PRINTOUT\\", 100});
    ASSERT_EQ(a.drop(target("class=Kelvadin"), {"C:\\DOCS\\README.TXT"}), "");
    ASSERT_FALSE(orv::user::message_box_log().empty());
    EXPECT_EQ(orv::user::message_box_log().back().text, "Cannot write C:\\PRINTOUT\\README.PDF.");
    ASSERT_EQ(a.answer("OK"), "");
    orv::dos::clear_faults();
    // A write cut short by the disk-full condition injected above must leave no partial PDF
    // behind.
    EXPECT_EQ(read_dos("C:\\PRINTOUT\\README.PDF"), "<missing>");
}

} // namespace
} // namespace programs_test
