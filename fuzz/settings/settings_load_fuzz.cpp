// Feeds any bytes to the settings loader as C:\WINDOWS\orvantex.ini on a real drive. Whatever the
// file holds, the loader must stay inside the file and its buffers; and what it makes of the
// file must be stable: saved, loaded and saved again, the file comes out the same.
#include <stdlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "clipboard/clip_stack.h"
#include "dos/drives.h"
#include "settings/settings_file.h"

using namespace orvantex; // the program under test

namespace {

namespace fs = std::filesystem;

fs::path windows_folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "orvfuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        const fs::path drive = fs::path(pattern) / "c";
        fs::create_directories(drive);
        orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "FUZZ");
        orv::dos::ensure_windows_directory();
        return drive / "WINDOWS";
    }();
    return folder;
}

// The settings file on the host, found as DOS finds it: without regard to case. The save renames
// its temporary into place, so the name's case on the host is the save's, not ours.
fs::path settings_file() {
    for (const auto& e : fs::directory_iterator(windows_folder())) {
        std::string name = e.path().filename().string();
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "orvantex.ini") return e.path();
    }
    return {};
}

void put(const std::uint8_t* data, std::size_t size) {
    if (const fs::path old = settings_file(); !old.empty()) fs::remove(old);
    std::ofstream out(windows_folder() / "ORVANTEX.INI", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Loads the file and saves it again; returns what the save wrote.
std::string load_and_save() {
    SettingsRecord record;
    HighlightColors colours;
    const SettingsLoadResult loaded = LoadSettingsFile(record, colours, [] { return false; });
    SaveSettingsFile(record, colours, loaded.patterns, loaded.paths);
    const fs::path file = settings_file();
    if (file.empty()) {
        std::fprintf(stderr, "the save left no settings file\n");
        abort();
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    put(data, size);
    const std::string first = load_and_save();
    const std::string second = load_and_save();
    if (first.empty() || first != second) {
        std::fprintf(stderr, "a saved file changed when loaded and saved again\n");
        abort();
    }
    return 0;
}
