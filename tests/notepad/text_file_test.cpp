// Reading and saving files on a temporary drive: line ends, the size limit, and saves that fail
// without touching the old file.
#include "dos/faults.h"
#include "notepad_fixture.h"
#include "programs/notepad/text_file.h"

namespace notepad_test {
namespace {

using notepad::ReadStatus;
using notepad::ReadTextFile;
using notepad::SaveTextFile;

// The fixture's drive is a host folder that stands for C:, so a test writes bytes into it directly
// and then reads them back through a DOS path such as "C:\\IN.TXT".
class TextFile : public NotepadDrive {
  protected:
    // No temporary of a save may remain in the drive's root.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> found;
        // Only the drive's root is scanned, not its subfolders; a name counts as a save's
        // temporary when it begins with "~NP", because rfind from position 0 can only match at the
        // very start.
        for (const auto& e : fs::directory_iterator(drive))
            if (e.path().filename().string().rfind("~NP", 0) == 0)
                found.push_back(e.path().filename().string());
        return found;
    }
};

// Each case rewrites the same IN.TXT, so no earlier case can leak into the next. A lone LF becomes
// CR LF ("a\nb\n" gives "a\r\nb\r\n"), a CR LF already present is not doubled, and a zero byte
// comes back as a space.
TEST_F(TextFile, ReadsTextWithCrLfLineEndsForTheEdit) {
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"empty", "", ""},
        {"crlf kept", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"lone lf", "a\nb\n", "a\r\nb\r\n"},
        {"leading lf", "\nx", "\r\nx"},
        {"mixed", "a\r\nb\nc", "a\r\nb\r\nc"},
        {"zero byte", std::string("a\0b", 3), "a b"},
        {"ansi kept",
         "Gr\xF6\xDF"
         "e",
         "Gr\xF6\xDF"
         "e"},
    };
    for (const auto& c : cases) {
        write_bytes(drive / "IN.TXT", c.bytes);
        const auto read = ReadTextFile("C:\\IN.TXT");
        EXPECT_EQ(read.status, ReadStatus::Ok) << c.name;
        EXPECT_EQ(read.text, c.text) << c.name;
    }
}

TEST_F(TextFile, RefusesAFileBeyondTheLimitAndAMissingOne) {
    // The limit is inclusive: a file of kTextLimit + 1 bytes is refused, while one of exactly
    // kTextLimit bytes reads as Ok.
    write_bytes(drive / "BIG.TXT", std::string(notepad::kTextLimit + 1, 'x'));
    EXPECT_EQ(ReadTextFile("C:\\BIG.TXT").status, ReadStatus::TooLarge);
    write_bytes(drive / "FULL.TXT", std::string(notepad::kTextLimit, 'x'));
    EXPECT_EQ(ReadTextFile("C:\\FULL.TXT").status, ReadStatus::Ok);
    // Line ends that grow past the limit when they become CR LF refuse the file as well.
    write_bytes(drive / "LF.TXT", std::string(notepad::kTextLimit - 1, 'x') + "\n\n");
    EXPECT_EQ(ReadTextFile("C:\\LF.TXT").status, ReadStatus::TooLarge);
    EXPECT_EQ(ReadTextFile("C:\\NONE.TXT").status, ReadStatus::NotFound);
    // A folder missing from the path gives NotFound, just as a missing file does, rather than a
    // separate status.
    EXPECT_EQ(ReadTextFile("C:\\NODIR\\X.TXT").status, ReadStatus::NotFound);
}

TEST_F(TextFile, AShortReadIsAFailureNotATruncatedText) {
    write_bytes(drive / "IN.TXT", std::string(1000, 'x'));
    // With the short-read fault injected on IN.TXT, the reader must report ReadFailed and never
    // return Ok with only part of the 1000 bytes.
    orv::dos::inject_fault({orv::dos::FaultKind::ShortRead, "C:\\IN.TXT", 100});
    EXPECT_EQ(ReadTextFile("C:\\IN.TXT").status, ReadStatus::ReadFailed);
}

TEST_F(TextFile, SaveReplacesTheFileAndLeavesNoTemporary) {
    write_bytes(drive / "DOC.TXT", "old text");
    ASSERT_TRUE(SaveTextFile("C:\\DOC.TXT", "new\r\ntext"));
    EXPECT_EQ(read_bytes(drive / "DOC.TXT"), "new\r\ntext");
    // Saving empty text still creates the file, at zero bytes, instead of skipping the write.
    ASSERT_TRUE(SaveTextFile("C:\\NEW.TXT", ""));
    EXPECT_TRUE(fs::exists(drive / "NEW.TXT"));
    EXPECT_EQ(fs::file_size(drive / "NEW.TXT"), 0u);
    // Larger than one write chunk.
    const std::string big(70000, 'y');
    ASSERT_TRUE(SaveTextFile("C:\\DOC.TXT", big));
    EXPECT_EQ(read_bytes(drive / "DOC.TXT"), big);
    // This one check covers the leftovers of all three saves above.
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(TextFile, AFailedSaveKeepsTheOldFile) {
    using orv::dos::FaultKind;
    // Each rule makes a different step of the save fail: the write, the opening of a temporary
    // whose path begins "C:\\~NP", a rename, or a rename of a path beginning "C:\\~NPAD". In every
    // case the old text must survive and no temporary may remain.
    const struct {
        const char* name;
        orv::dos::FaultRule fault;
    } cases[] = {
        {"disk full", {FaultKind::DiskFull, "", 3}},
        {"temporary refused", {FaultKind::OpenRefused, "C:\\~NP"}},
        {"rename refused", {FaultKind::RenameRefused, ""}},
        {"second rename refused", {FaultKind::RenameRefused, "C:\\~NPAD", 0, 1}},
    };
    for (const auto& c : cases) {
        write_bytes(drive / "DOC.TXT", "old text");
        orv::dos::inject_fault(c.fault);
        EXPECT_FALSE(SaveTextFile("C:\\DOC.TXT", "new text")) << c.name;
        // The faults are cleared before the checks so that one case's rule cannot carry over into
        // the next case's save.
        orv::dos::clear_faults();
        EXPECT_EQ(read_bytes(drive / "DOC.TXT"), "old text") << c.name;
        // The message names the first leftover temporary; the conditional keeps it from indexing
        // an empty vector when the check passes.
        EXPECT_TRUE(temporaries().empty())
            << c.name << ": " << (temporaries().empty() ? "" : temporaries()[0]);
    }
}

TEST_F(TextFile, ARefusedNewFileLeavesNothingBehind) {
    // When a save of a file that did not exist yet fails, not even an empty NEW.TXT may be left
    // behind.
    orv::dos::inject_fault({orv::dos::FaultKind::DiskFull, "", 2});
    EXPECT_FALSE(SaveTextFile("C:\\NEW.TXT", "some text"));
    orv::dos::clear_faults();
    EXPECT_FALSE(fs::exists(drive / "NEW.TXT"));
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(TextFile, AReadOnlyFileIsNotReplaced) {
    write_bytes(drive / "RO.TXT", "keep");
    // The attribute is set through the DOS layer, which returns 0 on success, so the save meets
    // the read-only flag as a DOS program would.
    ASSERT_EQ(DosSetFileAttr("C:\\RO.TXT", _A_RDONLY), 0);
    EXPECT_FALSE(SaveTextFile("C:\\RO.TXT", "changed"));
    EXPECT_EQ(read_bytes(drive / "RO.TXT"), "keep");
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(TextFile, FullPathsAndNames) {
    fs::create_directories(drive / "DOCS");
    ASSERT_EQ(DosChDir("C:\\DOCS"), 0);
    // A relative name is resolved against the current directory set by DosChDir and upper-cased,
    // so "readme.txt" in C:\DOCS becomes "C:\\DOCS\\README.TXT".
    EXPECT_EQ(notepad::FullPathOf("readme.txt"), "C:\\DOCS\\README.TXT");
    EXPECT_EQ(notepad::FullPathOf("C:\\X.TXT"), "C:\\X.TXT");
    EXPECT_EQ(notepad::FullPathOf(""), "");
    EXPECT_EQ(notepad::FileNamePart("C:\\DOCS\\README.TXT"), "README.TXT");
    // The name part is whatever follows the last backslash or, when there is none, the drive's
    // colon.
    EXPECT_EQ(notepad::FileNamePart("A:X.TXT"), "X.TXT");
    EXPECT_TRUE(notepad::IsDirectory("C:\\DOCS"));
    // FileExists is false for a directory, so it cannot stand in for IsDirectory.
    EXPECT_FALSE(notepad::FileExists("C:\\DOCS"));
}

} // namespace
} // namespace notepad_test
