// Feeds any bytes to the settings loader as C:\WINDOWS\orvantex.ini on a real drive. Whatever the
// file holds, the loader must stay inside the file and its buffers; and what it makes of the
// file must be stable: saved, loaded and saved again, the file comes out the same.
#include <stdlib.h>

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

void put(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Loads the file and saves it again; returns what the save wrote.
std::string load_and_save(const fs::path& file) {
    SettingsRecord record;
    HighlightColors colours;
    const SettingsLoadResult loaded = LoadSettingsFile(record, colours, [] { return false; });
    SaveSettingsFile(record, colours, loaded.patterns, loaded.paths);
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = windows_folder() / "ORVANTEX.INI";
    put(file, data, size);
    const std::string first = load_and_save(file);
    const std::string second = load_and_save(file);
    if (first != second) {
        std::fprintf(stderr, "a saved file changed when loaded and saved again\n");
        abort();
    }
    return 0;
}
