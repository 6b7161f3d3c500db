// Feeds any bytes to the ZIP listing as C:\FUZZ.ZIP on a real drive. Whatever the file holds,
// the listing must stay inside the file, its work block and the view's buffer: the text it
// reports fits the buffer, is zero-ended at its length, and the file is left at its start.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <orvrc/orvantex.h>

#include "core/resource_table.h"
#include "dos/drives.h"
#include "frame/frame_state.h"
#include "viewer/zip/zip_listing.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace {

namespace fs = std::filesystem;

constexpr HINSTANCE kInstance = 0x0480;
// The view's buffer less the byte it keeps spare.
constexpr std::size_t kCapacity = 32767;

fs::path archive() {
    static const fs::path file = [] {
        std::string pattern = (fs::temp_directory_path() / "orvfuzz-zip-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        const fs::path drive = fs::path(pattern) / "c";
        fs::create_directories(drive);
        orv::dos::mount('C', drive, orv::dos::DriveKind::Fixed, "FUZZ");
        orv::core::attach_resources(kInstance, orv::resources::orvantex());
        frameState().appInstance = kInstance;
        return drive / "FUZZ.ZIP";
    }();
    return file;
}

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(archive(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    OFSTRUCT of;
    HFILE file = OpenFile("C:\\FUZZ.ZIP", &of, OF_READ);
    check(file != HFILE_ERROR, "the archive cannot be opened");
    // A guard byte after the buffer shows a write past its end.
    std::vector<char> buffer(kCapacity + 1, '\0');
    buffer[kCapacity] = '\x5A';
    zip::ListingOptions options;
    options.report = [](UINT, UINT) {}; // no one answers message boxes here
    const zip::ListingResult r = zip::ListZipArchive(file, buffer.data(), kCapacity, "fuzz.zip", options);
    check(_llseek(file, 0, 1) == 0, "the file is not back at its start");
    _lclose(file);
    check(buffer[kCapacity] == '\x5A', "the listing wrote past the buffer");
    check(r.length < kCapacity, "the listing fills the whole buffer");
    check(std::strlen(buffer.data()) == r.length, "the text is not zero-ended at its length");
    return 0;
}
