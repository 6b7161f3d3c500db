// The Clipboard file: its encoding, and File > Save As and Open through the viewer.
#include "clipbrd_fixture.h"
#include "dos/faults.h"
#include "programs/clipbrd/clip_file.h"

namespace clipbrd_test {
namespace {

using clipbrd::ClipItem;
using clipbrd::DecodeClipFile;
using clipbrd::EncodeClipFile;

// Encoding then decoding must give back the same items in the same order, format for format and
// byte for byte, including an item with no bytes and data holding zero bytes (kept whole by the
// explicit lengths). Of the encoding itself, only its first eight bytes are fixed here.
TEST(ClipFile, RoundTripsEveryItemByteForByte) {
    const std::vector<ClipItem> items = {
        {CF_TEXT, "text"},
        {CF_BITMAP, std::string("\x02\x00\x01\x00\x04\x00\x01\x18", 8) + std::string(4, '\xFF')},
        {CF_METAFILEPICT, ""}};
    const std::string bytes = EncodeClipFile(items);
    EXPECT_EQ(bytes.substr(0, 8), "ORVCLIP1");
    // Decoding gives an optional that is empty when the bytes are refused, so has_value is the
    // success test.
    const auto back = DecodeClipFile(bytes);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 3u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ((*back)[i].format, items[i].format);
        EXPECT_EQ((*back)[i].bytes, items[i].bytes);
    }
}

// Each damaged input must be refused as a whole, never decoded into a partial list. The cases
// cover too few bytes, a foreign file, a cut anywhere, extra bytes after the last item and an item
// whose stated length does not fit.
TEST(ClipFile, RefusesDamagedFiles) {
    const std::string good = EncodeClipFile({{CF_TEXT, "hello"}});
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another file", "Hello, world"},
        {"cut in the count", good.substr(0, 9)},
        {"cut in an item's data", good.substr(0, good.size() - 1)},
        {"bytes after the last item", good + "x"},
        {"an item larger than the file", good.substr(0, 12) + std::string("\xFF\xFF\x00\x00", 4) + "hello"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeClipFile(c.bytes).has_value()) << c.what;
}

// The viewer fixture is reused unchanged, so each test runs the viewer headless on its own
// temporary drive C:.
class Files : public ClipbrdRun {};

// Save As writes the formats in the order they went onto the clipboard: put_bitmap puts the text
// before the bitmap, so the text is item 0.
TEST_F(Files, SaveAsAndOpenBringBackTheTextAndTheBitmap) {
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    put_bitmap(16, 8, RGB(0, 128, 0), "caption text");
    command(viewer, CMD_SAVE_AS);
    type("C:\\SAVED.CLP");
    answer("OK");
    const auto saved = DecodeClipFile(read_bytes(drive / "SAVED.CLP"));
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ((*saved)[0].format, static_cast<UINT>(CF_TEXT));
    EXPECT_EQ((*saved)[0].bytes, "caption text");
    EXPECT_EQ((*saved)[1].format, static_cast<UINT>(CF_BITMAP));

    // A new text replaces the clipboard, so Open has something to clear; the "Yes" below answers
    // its question whether to clear it.
    put_text("something else");
    command(viewer, CMD_OPEN);
    type("C:\\SAVED.CLP");
    answer("OK");
    answer("Yes"); // clear what is there
    EXPECT_EQ(clipboard_text(), "caption text");
    ASSERT_TRUE(OpenClipboard(0));
    HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP bm;
    ASSERT_TRUE(bitmap && GetObject(bitmap, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 8);
    CloseClipboard();
    // Pixel (15, 7) is the bottom-right pixel of the 16 x 8 bitmap drawn from the client origin.
    // Green there shows the reopened bitmap is drawn at its full size.
    command(viewer, CMD_DISPLAY_BITMAP);
    const auto shot = screen();
    const POINT o = client_origin(viewer);
    EXPECT_EQ(shot.pixel(o.x + 15, o.y + 7), RGB(0, 128, 0));
}

// A name ending in .TXT writes only the text's bytes, CR LF included, with none of the tag or item
// framing.
TEST_F(Files, ANameEndingInTxtKeepsThePlainText) {
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    put_text("line one\r\nline two");
    command(viewer, CMD_SAVE_AS);
    type("C:\\NOTE.TXT");
    answer("OK");
    EXPECT_EQ(read_bytes(drive / "NOTE.TXT"), "line one\r\nline two");
    // Over an existing file it asks first.
    put_text("replaced");
    command(viewer, CMD_SAVE_AS);
    type("C:\\NOTE.TXT");
    answer("OK");
    // Answering No to the replace question must leave the first text in the file.
    answer("No");
    EXPECT_EQ(boxes_saying("NOTE.TXT already exists.\n\nDo you want to replace it?"), 1);
    EXPECT_EQ(read_bytes(drive / "NOTE.TXT"), "line one\r\nline two");
}

TEST_F(Files, AFullDiskLeavesNoHalfFileAndSaysSo) {
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    put_text(std::string(5000, 'x'));
    command(viewer, CMD_SAVE_AS);
    type("C:\\FULL.CLP");
    // The disk-full fault is armed after the name is typed. The first OK confirms the dialog and
    // the second dismisses the error box; afterwards no file of that name may exist.
    orv::dos::inject_fault({orv::dos::FaultKind::DiskFull, "", 1});
    answer("OK");
    answer("OK");
    EXPECT_EQ(boxes_saying("Cannot save the FULL.CLP file. The disk may be full or write-protected."), 1);
    EXPECT_FALSE(fs::exists(drive / "FULL.CLP"));
}

// Bytes without the tag are refused with a message box, and the clipboard keeps what it had.
TEST_F(Files, OpenRefusesAFileThatIsNoClipboardFile) {
    HWND viewer = start_viewer();
    ASSERT_NE(viewer, 0);
    write_bytes(drive / "OTHER.CLP", "just text");
    put_text("kept");
    command(viewer, CMD_OPEN);
    type("C:\\OTHER.CLP");
    answer("OK");
    answer("OK");
    EXPECT_EQ(boxes_saying("The OTHER.CLP file is not a Clipboard file."), 1);
    EXPECT_EQ(clipboard_text(), "kept");
}

} // namespace
} // namespace clipbrd_test
