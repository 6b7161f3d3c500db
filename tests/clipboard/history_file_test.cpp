// The history through the settings file, as the program saves it when it closes and loads it at
// the next start: texts, bitmaps and metafile pictures come back with their numbers, bytes and
// looks, a second save writes the same bytes, and a text too long for the file's five-digit
// length is left out with the entries behind it closing up.
#include <fstream>
#include <iterator>

#include "history_fixture.h"
#include "settings/settings_file.h"

namespace history_test {
namespace {

class HistoryFile : public HistoryTest {
  protected:
    // Saves the host's stack into the settings file (which releases it), as the main window's
    // close does.
    void Save() {
        InHost([](HWND) {
            SettingsRecord record;
            HighlightColors colours;
            const auto loaded = LoadSettingsFile(record, colours, [] { return false; });
            ReleaseAllEntries(ClipStackOf(record));
            record.stackHead = host_stack().head;
            record.stackDepth = host_stack().depth;
            host_stack().head = nullptr;
            SaveSettingsFile(record, colours, loaded.patterns, loaded.paths);
        });
    }
    // Loads the stack from the file, as the next start does.
    void Load() {
        InHost([](HWND) {
            SettingsRecord record;
            HighlightColors colours;
            LoadSettingsFile(record, colours, [] { return false; });
            host_stack().head = record.stackHead;
            host_stack().depth = record.stackDepth;
            record.stackHead = nullptr;
            if (record.settingsPath) GlobalFree(record.settingsPath);
        });
    }
    std::string FileBytes() const {
        for (const auto& e : fs::directory_iterator(tmp.path() / "WINDOWS")) {
            std::string name = e.path().filename().string();
            if (lstrcmpi(name.c_str(), "orvantex.ini") == 0) {
                std::ifstream in(e.path(), std::ios::binary);
                return std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return {};
    }
    // Every pixel of the picture window's client area with line `index` of the history selected.
    std::vector<COLORREF> PictureOf(int index) {
        const auto lines = ListLines();
        EXPECT_LT(index, static_cast<int>(lines.size()));
        if (index >= static_cast<int>(lines.size())) return {};
        EXPECT_EQ(a.item(Target(DialogPath(IDC_CLIPHIST_LIST)), lines[static_cast<std::size_t>(index)], false,
                         false, false),
                  "");
        HWND picture = Picture();
        EXPECT_NE(picture, 0);
        if (!picture) return {};
        RECT client;
        GetClientRect(picture, &client);
        HDC dc = GetDC(picture);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(picture, dc);
        return pixels;
    }
};

TEST_F(HistoryFile, TextsBitmapsAndPicturesComeBackAfterARestartAndSaveTheSameBytes) {
    SetClipboard({{CF_BITMAP, [] { return static_cast<HANDLE>(HalvesBitmap(60, 30)); }}});
    SetClipboard({{CF_METAFILEPICT, [] { return BlackPicture(MM_ANISOTROPIC, -400, -200); }}});
    ASSERT_EQ(a.clip_text("alpha\twith a tab"), "");
    std::string big(70000, 'b');
    for (std::size_t i = 64; i < big.size(); i += 65)
        big[i] = '\n';
    ASSERT_EQ(a.clip_text(big), "");
    ASSERT_EQ(a.clip_text("omega"), "");
    auto before = Entries();
    ASSERT_EQ(before.size(), 5u);
    // The long text is left out of the file; the others keep their order.
    before.erase(before.begin() + 1);

    OpenHistory();
    const auto bitmapLooks = PictureOf(4);
    const auto pictureLooks = PictureOf(3);
    ASSERT_EQ(a.answer("Cancel"), "");
    ASSERT_FALSE(bitmapLooks.empty());
    ASSERT_FALSE(pictureLooks.empty());
    // The pictures really show: black from the metafile, red and blue from the bitmap.
    EXPECT_NE(std::count(pictureLooks.begin(), pictureLooks.end(), RGB(0, 0, 0)), 0);
    EXPECT_NE(std::count(bitmapLooks.begin(), bitmapLooks.end(), RGB(255, 0, 0)), 0);

    Save();
    EXPECT_EQ(Entries().size(), 0u);
    const std::string saved = FileBytes();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.find("bbbbbbbbbbbbbbbbbbbb"), std::string::npos);

    Load();
    const auto after = Entries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(after[i].format, before[i].format);
        EXPECT_TRUE(after[i].data == before[i].data);
    }
    OpenHistory();
    const auto lines = ListLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[ 1] omega\t[Unknown]");
    EXPECT_EQ(lines[1], "[ 2] alpha with a tab\t[Unknown]");
    EXPECT_TRUE(PictureOf(3) == bitmapLooks);
    EXPECT_TRUE(PictureOf(2) == pictureLooks);
    ASSERT_EQ(a.answer("Cancel"), "");

    Save();
    EXPECT_TRUE(FileBytes() == saved);
}

TEST_F(HistoryFile, TheLongestTextSavedIsTheOneWhoseDataFitFiveDigits) {
    // A text of n characters is saved as n + 2 bytes: the text, its zero and the capture's zero.
    struct Case {
        std::size_t length;
        bool saved;
    };
    for (const Case& c : {Case{65533, true}, Case{65534, false}}) {
        SCOPED_TRACE(c.length);
        ASSERT_EQ(a.clip_text("older"), "");
        ASSERT_EQ(a.clip_text(std::string(c.length, 'q')), "");
        Save();
        Load();
        const auto entries = Entries();
        ASSERT_EQ(entries.size(), c.saved ? 2u : 1u);
        EXPECT_EQ(std::string(entries.back().data.c_str()), "older");
        if (c.saved) {
            EXPECT_EQ(std::string(entries[0].data.c_str()).size(), c.length);
        }
        ReleaseAllEntries(host_stack().ref());
    }
}

} // namespace
} // namespace history_test
