// The way between the system clipboard and the history: what a change puts on the stack (texts,
// bitmaps, metafile pictures, laid out as the stack keeps them) and what putting an entry back
// leaves on the clipboard.
#include "clip_fixture.h"
#include "win16/metafile.h"

namespace clipboard_test {
namespace {

class PutAndCapture : public ClipTest {
  protected:
    void SetUp() override {
        ClipTest::SetUp();
        owner = top("Notepad - A.TXT");
    }
    // Captures as the main window does on a clipboard change.
    void capture() {
        ASSERT_TRUE(OpenClipboard(owner));
        CaptureClipboard(stack(), owner);
        CloseClipboard();
    }
    // A bitmap whose bits count up from `seed`.
    static HBITMAP counting_bitmap(int width, int height, int bits_per_pixel, int seed = 0) {
        HBITMAP bitmap = CreateBitmap(width, height, 1, static_cast<UINT>(bits_per_pixel), nullptr);
        BITMAP d;
        GetObject(bitmap, sizeof d, &d);
        std::string bits(static_cast<std::size_t>(d.bmWidthBytes) * static_cast<std::size_t>(height), '\0');
        for (std::size_t i = 0; i < bits.size(); ++i)
            bits[i] = static_cast<char>(i * 7 + static_cast<std::size_t>(seed));
        SetBitmapBits(bitmap, static_cast<DWORD>(bits.size()), bits.data());
        return bitmap;
    }
    static std::string bits_of(HBITMAP bitmap) {
        BITMAP d;
        GetObject(bitmap, sizeof d, &d);
        std::string bits(static_cast<std::size_t>(d.bmWidthBytes) * static_cast<std::size_t>(d.bmHeight) *
                             d.bmPlanes,
                         '\0');
        GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
        return bits;
    }
    // Puts the handles on the clipboard as another program would.
    void set_clipboard(std::initializer_list<std::pair<UINT, HANDLE>> data) {
        ASSERT_TRUE(OpenClipboard(owner));
        EmptyClipboard();
        for (auto [format, handle] : data)
            SetClipboardData(format, handle);
        CloseClipboard();
    }
    static HGLOBAL shared_text(const std::string& text) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
        std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
        GlobalUnlock(h);
        return h;
    }
    std::string clipboard_text() {
        EXPECT_TRUE(OpenClipboard(owner));
        std::string text = bytes_of(GetClipboardData(CF_TEXT));
        CloseClipboard();
        return text;
    }

    HWND owner = 0;
};

TEST_F(PutAndCapture, TextGoesOnTheClipboardWithItsZeroAndComesBackAsAnEntry) {
    const std::string path = "c:\\windows\\win.ini";
    PutOnClipboard(owner, path.c_str(), path.size(), CF_TEXT);
    EXPECT_EQ(clipboard_text(), path + '\0');
    EXPECT_EQ(GetClipboardOwner(), owner);
    capture();
    ASSERT_EQ(entries().size(), 1u);
    // The clipboard's block (text and zero), the capture's zero and the stack's zero.
    EXPECT_EQ(entries()[0], (Entry{1, kClipText, path + std::string(3, '\0'), "Notepad - A.TXT<<"}));
}

TEST_F(PutAndCapture, AnEntryPutBackComesBackAsTheNewestEntry) {
    for (const char* text : {"first", "second", "third", "fourth"}) {
        set_clipboard({{CF_TEXT, shared_text(text)}});
        capture();
    }
    HGLOBAL data = EntryData(stack(), 4);
    const std::string bytes = bytes_of(data);
    PutOnClipboard(owner, bytes.data(), bytes.size(), EntryFormat(stack(), 4));
    EXPECT_EQ(std::string(clipboard_text().c_str()), "first");
    capture();
    ASSERT_EQ(entries().size(), 5u);
    EXPECT_EQ(std::string(entries()[0].data.c_str()), "first");
    EXPECT_EQ(std::string(entries()[4].data.c_str()), "first");
    EXPECT_EQ(std::string(entries()[1].data.c_str()), "fourth");
}

TEST_F(PutAndCapture, ABitmapIsKeptAsItsDescriptionAndBitsAndPutBackWhole) {
    HBITMAP original = counting_bitmap(24, 10, 8);
    const std::string bits = bits_of(original);
    set_clipboard({{CF_BITMAP, original}});
    capture();
    ASSERT_EQ(entries().size(), 1u);
    const std::string data = entries()[0].data;
    ASSERT_EQ(data.size(), bits.size() + 46 + 1);
    BITMAP d;
    std::memcpy(&d, data.data(), sizeof d);
    EXPECT_EQ(d.bmWidth, 24);
    EXPECT_EQ(d.bmHeight, 10);
    EXPECT_EQ(d.bmBitsPixel, 8);
    EXPECT_EQ(data.substr(14, 18), std::string(18, '\0'));
    EXPECT_EQ(data.substr(32, bits.size()), bits);
    EXPECT_EQ(data.substr(32 + bits.size()), std::string(15, '\0'));

    set_clipboard({{CF_TEXT, shared_text("something else")}});
    PutOnClipboard(owner, data.data(), data.size(), CF_BITMAP);
    ASSERT_TRUE(OpenClipboard(owner));
    HBITMAP back = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(back, 0);
    EXPECT_EQ(bits_of(back), bits);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

TEST_F(PutAndCapture, BitmapsWithMoreThan65535BytesOfBitsAreLeftOut) {
    struct Case {
        int height;
        bool kept;
    };
    for (const Case& c : {Case{256, false}, Case{255, true}}) {
        ReleaseAllEntries(stack());
        set_clipboard({{CF_BITMAP, counting_bitmap(256, c.height, 8)}});
        capture();
        EXPECT_EQ(entries().size(), c.kept ? 1u : 0u) << c.height;
    }
}

TEST_F(PutAndCapture, EveryFormatOnTheClipboardBecomesItsOwnEntryTheLastOnTop) {
    set_clipboard({{CF_TEXT, shared_text("words")}, {CF_BITMAP, counting_bitmap(8, 8, 1)}});
    capture();
    const auto e = entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].format, kClipBitmap);
    EXPECT_EQ(e[1].format, kClipText);
    EXPECT_EQ(std::string(e[1].data.c_str()), "words");
}

TEST_F(PutAndCapture, ACaptureWithoutMemoryAddsNothingAndKeepsEveryOtherEntry) {
    set_clipboard({{CF_TEXT, shared_text("words")}, {CF_BITMAP, counting_bitmap(8, 8, 1)}});
    // A full stack of depth 2: a push that got through would recycle "older".
    depth = 2;
    // The copies of the text and the bitmap first; then each entry's data copy, source text and
    // entry block. Whichever fails, the change is left out whole.
    for (int failing = 1; failing <= 8; ++failing) {
        SCOPED_TRACE(failing);
        ReleaseAllEntries(stack());
        ASSERT_EQ(push_text("older"), 1);
        ASSERT_EQ(push_text("newer"), 1);
        const auto before = entries();
        orv::user::reset_message_boxes();
        orv::user::answer_next_message_box(IDOK);
        orv::core::fail_allocation_number(static_cast<std::uint64_t>(failing));
        const auto memory = orv::core::memory_in_use();
        capture();
        orv::core::clear_allocation_failures();
        EXPECT_EQ(boxes_saying("Out of Memory"), 1);
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(orv::core::memory_in_use(), memory) << "the copies taken before the failure are freed";
        // The clipboard was left closed for the next reader.
        EXPECT_TRUE(OpenClipboard(owner));
        CloseClipboard();
    }
    // With memory the same change gives both entries, the older two gone.
    capture();
    const auto e = entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].format, kClipBitmap);
    EXPECT_EQ(e[1].format, kClipText);
}

TEST_F(PutAndCapture, AMetafilePictureKeepsItsRecordAndItsMetafile) {
    HDC recorder = CreateMetaFile(nullptr);
    MoveTo(recorder, 1, 2);
    LineTo(recorder, 30, 40);
    HMETAFILE metafile = CloseMetaFile(recorder);
    const std::string metafileBytes = bytes_of(static_cast<HGLOBAL>(metafile));
    HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof(METAFILEPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(record));
    *picture = METAFILEPICT{MM_ANISOTROPIC, 1000, 500, metafile};
    GlobalUnlock(record);
    set_clipboard({{CF_METAFILEPICT, record}});
    capture();

    ASSERT_EQ(entries().size(), 1u);
    const std::string data = entries()[0].data;
    ASSERT_EQ(data.size(), 8 + metafileBytes.size() + 1);
    METAFILEPICT kept;
    std::memcpy(&kept, data.data(), sizeof kept);
    EXPECT_EQ(kept.mm, MM_ANISOTROPIC);
    EXPECT_EQ(kept.xExt, 1000);
    EXPECT_EQ(kept.yExt, 500);
    EXPECT_EQ(data.substr(8, metafileBytes.size()), metafileBytes);

    PutOnClipboard(owner, data.data(), data.size(), CF_METAFILEPICT);
    ASSERT_TRUE(OpenClipboard(owner));
    const auto* back = static_cast<const METAFILEPICT*>(GlobalLock(GetClipboardData(CF_METAFILEPICT)));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mm, MM_ANISOTROPIC);
    EXPECT_EQ(back->xExt, 1000);
    // The metafile exactly as it was: no closing zero or padding of the entry goes along.
    EXPECT_EQ(bytes_of(static_cast<HGLOBAL>(back->hMF)), metafileBytes);
    GlobalUnlock(GetClipboardData(CF_METAFILEPICT));
    CloseClipboard();

    // Put back and captured again and again, the entry keeps its size.
    for (int round = 0; round < 3; ++round) {
        const std::string newest = entries()[0].data;
        PutOnClipboard(owner, newest.data(), newest.size(), CF_METAFILEPICT);
        capture();
        const std::string again = entries()[0].data;
        // Bytes 6 and 7 are the record's metafile handle, a new one each time.
        EXPECT_EQ(again.size(), data.size()) << round;
        EXPECT_EQ(again.substr(0, 6), data.substr(0, 6)) << round;
        EXPECT_EQ(again.substr(8), data.substr(8)) << round;
    }
}

} // namespace
} // namespace clipboard_test
