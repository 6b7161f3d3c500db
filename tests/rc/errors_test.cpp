// The compiler's error messages: each names the file and line of the mistake, and orvrc exits
// non-zero without writing its output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "rc_test_support.h"

using orv::rctest::compile_text;
using orv::rctest::TempDir;

namespace {

// One row of the table: a script that must fail to compile, and the exact message it must give.
// `what` labels the row in failure output through SCOPED_TRACE. When `header` is set, it is
// written as ids.h in the same folder, so the script can include it and errors inside it are
// reported under the header's name.
struct ErrorCase {
    const char* what;
    const char* script;
    const char* expected;         // the whole message, with the script's name as "script.rc"
    const char* header = nullptr; // written as ids.h beside the script when given
};

const ErrorCase kCases[] = {
    {"unknown type", "1 DIALOGX 0, 0, 1, 1\n",
     "script.rc:1: error: unknown resource type 'DIALOGX' (a type of the program's own takes a quoted file "
     "name)"},
    {"unsupported type", "\n1 DIALOGEX 0, 0, 1, 1\n",
     "script.rc:2: error: DIALOGEX resources are not supported"},
    {"unknown control", "1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTXT \"a\", 1, 0, 0, 1, 1\nEND\n",
     "script.rc:3: error: unknown control statement 'LTXT'"},
    {"unknown dialog statement", "1 DIALOG 0, 0, 9, 9\nTITLE \"x\"\nBEGIN\nEND\n",
     "script.rc:2: error: unknown dialog statement 'TITLE'"},
    {"missing comma", "1 DIALOG 0, 0, 9\nBEGIN\nEND\n",
     "script.rc:2: error: expected ',' after the dialog's width"},
    {"unknown name", "1 DIALOG 0, 0, 9, 9\nBEGIN\n  EDITTEXT IDC_MISSING, 0, 0, 1, 1\nEND\n",
     "script.rc:3: error: unknown name 'IDC_MISSING'"},
    {"bare name as a control text", "1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT IDS_LABEL, 1, 0, 0, 1, 1\nEND\n",
     "script.rc:3: error: unknown name 'IDS_LABEL'"},
    {"end of file in a dialog", "1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\n",
     "script.rc:3: error: unexpected end of file"},
    {"coordinate range", "1 DIALOG 0, 0, 40000, 9\nBEGIN\nEND\n",
     "script.rc:1: error: dialog width 40000 out of range"},
    {"id range", "STRINGTABLE\nBEGIN\n  70000, \"x\"\nEND\n",
     "script.rc:3: error: string id 70000 out of range"},
    {"DS_SETFONT without FONT", "1 DIALOG 0, 0, 9, 9\nSTYLE WS_POPUP | DS_SETFONT\nBEGIN\nEND\n",
     "script.rc:2: error: DS_SETFONT needs a FONT statement"},
    {"division by zero", "STRINGTABLE { 4 / (2 - 2), \"x\" }\n", "script.rc:1: error: division by zero"},
    {"unterminated string", "STRINGTABLE\nBEGIN\n  1, \"open\nEND\n",
     "script.rc:3: error: unterminated string"},
    {"unknown escape", "STRINGTABLE\nBEGIN\n  1, \"a\\qb\"\nEND\n",
     "script.rc:3: error: unknown escape '\\q'"},
    {"character outside code page 1252", "STRINGTABLE { 1, \"a \u2192 b\" }\n",
     "script.rc:1: error: '\u2192' is no character of the ANSI code page 1252"},
    {"script that is no UTF-8", "STRINGTABLE { 1, \"\xE4\" }\n",
     "script.rc:1: error: the script is not UTF-8 text (byte 0xE4 in a literal); write ANSI bytes as \\xHH"},
    {"unterminated comment", "/* one\ntwo\n", "script.rc:1: error: unterminated comment"},
    {"duplicate string", "STRINGTABLE\nBEGIN\n  5, \"a\"\nEND\nSTRINGTABLE\nBEGIN\n  5, \"b\"\nEND\n",
     "script.rc:7: error: duplicate string id 5 (first defined at script.rc:3)"},
    {"duplicate resource",
     "1 MENU\nBEGIN\n  MENUITEM \"a\", 1\nEND\n1 MENU\nBEGIN\n  MENUITEM \"b\", 2\nEND\n",
     "script.rc:5: error: duplicate MENU resource 1 (first defined at script.rc:1)"},
    {"empty popup", "1 MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n  END\nEND\n",
     "script.rc:4: error: a popup needs at least one item"},
    {"bad menu option", "1 MENU\nBEGIN\n  MENUITEM \"a\", 1, BOLD\nEND\n",
     "script.rc:3: error: expected a menu item option"},
    {"long accelerator key", "1 ACCELERATORS\nBEGIN\n  \"ab\", 5\nEND\n",
     "script.rc:3: error: an accelerator key is one character or ^ and a letter, not \"ab\""},
    {"SHIFT without VIRTKEY", "1 ACCELERATORS\nBEGIN\n  \"a\", 5, SHIFT\nEND\n",
     "script.rc:3: error: SHIFT and CONTROL need VIRTKEY; use \"^X\" for a control character"},
    {"unknown accelerator option", "1 ACCELERATORS\nBEGIN\n  \"a\", 5, HYPER\nEND\n",
     "script.rc:3: error: unknown accelerator option 'HYPER'"},
    {"missing picture", "\n1 BITMAP \"nowhere.png\"\n", "script.rc:2: error: cannot find file 'nowhere.png'"},
    {"picture that is no PNG", "1 ICON \"script.rc\"\n", "script.rc:1: error: 'script.rc': not a PNG file"},
    {"missing include", "#include \"absent.h\"\n", "script.rc:1: error: cannot find include file 'absent.h'"},
    {"error in a header", "\n#include \"ids.h\"\n", "ids.h:2: error: #error too old",
     "#if 1\n#error too old\n#endif\n"},
    {"unclosed #if in a header", "#include \"ids.h\"\n", "ids.h:1: error: #if without #endif", "#ifdef X\n"},
    {"#endif without #if", "#define A 1\n#endif\n", "script.rc:2: error: #endif without #if"},
    {"#else twice", "#if 0\n#else\n#else\n#endif\n", "script.rc:3: error: #else after #else"},
    {"unknown directive", "#import \"x\"\n", "script.rc:1: error: unknown directive #import"},
    {"function-like macro", "#define ID(x) (x + 1)\nSTRINGTABLE { ID(2), \"x\" }\n",
     "script.rc:2: error: function-like macro 'ID' is not supported in resource scripts"},
    {"macro error points at its use", "#define BAD 1 +\n\nSTRINGTABLE { BAD, \"x\" }\n",
     "script.rc:3: error: expected a number, found ','"},
};

// For each row: a fresh folder, a compile that must fail, and a message that must match the
// expected text exactly once the temp folder prefix is removed.
TEST(CompileErrors, NameFileAndLine) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.header) dir.write("ids.h", c.header);
        auto result = compile_text(dir, c.script);
        // ASSERT_FALSE returns from the whole test, so the first row that compiles by mistake
        // stops the remaining rows from being checked in that run.
        ASSERT_FALSE(result.result) << "compiled although it should not";
        // Messages carry the full path of each file; compare without the folder.
        std::string message = result.error;
        // The folder prefix with its trailing slash. Removing it turns
        // ".../orv_rc_test_N/script.rc:1" into "script.rc:1".
        std::string folder = dir.path().string() + "/";
        // The search starts again from the beginning after each erase, so every occurrence is
        // removed. This includes the second path in "first defined at" messages.
        for (auto at = message.find(folder); at != std::string::npos; at = message.find(folder))
            message.erase(at, folder.size());
        EXPECT_EQ(message, c.expected);
    }
}

// A 4x4 picture allows hot spot x values from 0 to 3, so "4,0" is one past the right edge. The
// second compile shows that a sidecar file is read even when the PNG carries a hotspot text chunk,
// and that its text is checked.
TEST(CompileErrors, CursorHotSpotMustLieInsideThePicture) {
    TempDir dir;
    orv::rctest::TestPng png;
    png.width = 4;
    png.height = 4;
    png.color_type = 0; // grey
    // 16 samples means 4x4 pixels at the default depth of 8 bits, one byte each.
    png.samples.assign(16, 0);
    png.texts = {{"hotspot", "4,0"}};
    orv::rctest::write_png(dir.path() / "c.png", png);
    auto result = compile_text(dir, "1 CURSOR \"c.png\"\n");
    EXPECT_NE(result.error.find("script.rc:1: error: 'c.png': hot spot 4,0 lies outside the picture"),
              std::string::npos)
        << result.error;

    // The sidecar is named after the picture plus ".hotspot". "one two" is not "x,y", so the
    // compile must refuse it. The check uses find because the message carries the full path.
    dir.write("c.png.hotspot", "one two\n");
    result = compile_text(dir, "1 CURSOR \"c.png\"\n");
    EXPECT_NE(result.error.find("'c.png.hotspot' does not hold \"x,y\""), std::string::npos) << result.error;
}

// The program itself: status 1, the message on stderr, no output file.
TEST(CompileErrors, OrvrcExitsNonZeroAndWritesNothing) {
    TempDir dir;
    dir.write("bad.rc", "STRINGTABLE\nBEGIN\n  1 2\nEND\n");
    auto out = dir.path() / "out.cpp";
    auto err = dir.path() / "err.txt";
    // std::system runs the command through the shell, and the shell sends stderr ("2>") into
    // err.txt, which is read back below.
    std::string command = std::string(ORVRC_PATH) + " -o " + out.string() + " " +
                          (dir.path() / "bad.rc").string() + " 2> " + err.string();
    // On POSIX, std::system returns a wait status, which WIFEXITED and WEXITSTATUS decode into the
    // exit code.
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    // The message names the script by the path given on the command line, so the full path stays
    // in it here.
    EXPECT_EQ(text.str(), (dir.path() / "bad.rc").string() + ":3: error: expected the text of string 1\n");

    // Second half: a valid script with --symbol, --header and --depfile must exit 0. The generated
    // source and header must both declare good_blob as returning a byte span, and the depfile must
    // exist.
    dir.write("good.rc", "STRINGTABLE { 1, \"fine\" }\n");
    command = std::string(ORVRC_PATH) + " --symbol good_blob --header " + (dir.path() / "good.h").string() +
              " --depfile " + (dir.path() / "good.d").string() + " -o " + out.string() + " " +
              (dir.path() / "good.rc").string();
    // The same out.cpp path is reused; the failed run above left no file there.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::stringstream source, header;
    source << std::ifstream(out).rdbuf();
    header << std::ifstream(dir.path() / "good.h").rdbuf();
    EXPECT_NE(source.str().find("std::span<const std::uint8_t> good_blob()"), std::string::npos);
    EXPECT_NE(header.str().find("std::span<const std::uint8_t> good_blob();"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "good.d"));
}

} // namespace
