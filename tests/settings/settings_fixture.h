// A program environment with a settings record, and helpers to load, save and look at the file.
#pragma once

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "clipboard/clip_stack.h"
#include "frame/program_fixture.h"
#include "settings/settings_file.h"
#include "settings/settings_state.h"

using namespace orvantex; // the program under test

namespace settings_test {

namespace fs = std::filesystem;

inline const std::vector<std::string> kBuiltInPatterns = {"*.*", "*.exe", "*.bat", "*.txt", "*.ini"};

// One stack entry as the tests compare them.
struct SavedEntry {
    int number;
    int format;
    std::string data; // without the zero byte the stack adds
    std::string source;
    bool operator==(const SavedEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SavedEntry& e) {
    return os << "#" << e.number << " format " << e.format << " [" << e.source << "] " << e.data.size()
              << " bytes";
}

class SettingsTest : public program_test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ResetSettingsState();
    }
    void TearDown() override {
        ReleaseAllEntries(ClipStackOf(record));
        if (record.settingsPath) GlobalFree(record.settingsPath);
        record.settingsPath = 0;
        ResetSettingsState();
        ProgramTest::TearDown();
    }

    SettingsLoadResult load(bool reinitialise = false) {
        return LoadSettingsFile(record, colours, [this, reinitialise] {
            ++questions;
            return reinitialise;
        });
    }
    SettingsSaveResult save(const std::vector<std::string>& patterns = kBuiltInPatterns,
                            const std::vector<std::string>& paths = {}) {
        return SaveSettingsFile(record, colours, patterns, paths);
    }

    // A file of the Windows folder on the host, found as DOS finds it: without regard to case.
    // When there is none, the lower-case name (which does not exist).
    fs::path in_windows(const std::string& lower_name) const {
        for (const auto& e : fs::directory_iterator(windows())) {
            std::string name = e.path().filename().string();
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name == lower_name) return e.path();
        }
        return windows() / lower_name;
    }
    fs::path ini() const { return in_windows("orvantex.ini"); }
    // The save's temporary, in whatever case it was made.
    bool temporary_left() const { return fs::exists(in_windows("orvantex.$$$")); }
    std::string file() const { return program_test::read_bytes(ini()); }
    void put_file(const std::string& bytes) {
        const fs::path old = ini();
        fs::remove(old);
        program_test::write_bytes(windows() / "orvantex.ini", bytes);
    }

    void add(int number, const std::string& data, int format, const char* source) {
        ASSERT_EQ(AddLoadedEntry(ClipStackOf(record), number, data.data(), data.size(), source, format), 1);
    }

    std::vector<SavedEntry> stack() {
        std::vector<SavedEntry> out;
        for (int n = 1; n <= record.stackDepth; ++n) {
            ClipEntry* e = EntryByNumber(ClipStackOf(record), n);
            if (!e) break;
            const auto* data = static_cast<const char*>(GlobalLock(e->data));
            const std::string bytes(data, GlobalSize(e->data));
            GlobalUnlock(e->data);
            EXPECT_EQ(bytes.back(), '\0') << "a data block ends with the added zero";
            const auto* source = static_cast<const char*>(GlobalLock(e->source));
            out.push_back({n, e->format, bytes.substr(0, bytes.size() - 1), source});
            GlobalUnlock(e->source);
        }
        return out;
    }

    std::vector<std::string> notice_texts(const std::vector<SettingsNotice>& notices) {
        std::vector<std::string> out;
        for (const auto& n : notices)
            out.push_back(n.text);
        return out;
    }

    SettingsRecord record;
    HighlightColors colours;
    int questions = 0;
};

// A bitmap entry as the capture lays it out: a 14-byte description (8 x 2 pixels, 2 bytes a
// line, one plane of one bit), 18 zero bytes, the bits, 14 zero bytes.
inline std::string bitmap_entry() {
    std::string data(14, '\0');
    data[2] = 8;  // width
    data[4] = 2;  // height
    data[6] = 2;  // bytes per line
    data[10] = 1; // planes
    data[11] = 1; // bits per pixel
    data += std::string(18, '\0');
    data += std::string("\xF0\x0F\x00\xFF", 4);
    data += std::string(14, '\0');
    return data;
}

// A metafile picture entry: the 8-byte record, then the metafile's bytes (zeros among them).
inline std::string metafile_entry() {
    std::string data("\x08\x00\x64\x00\x32\x00\x00\x00", 8);
    data += std::string("\x01\x00\x09\x00\x00\x03\x00\x00\x1A\x00", 10);
    return data;
}

} // namespace settings_test
