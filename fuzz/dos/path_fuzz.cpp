// Feeds arbitrary bytes to the parsers of names that come from programs and from the host: DOS
// paths (parsed, then looked up on a small drive), host names turned into DOS names or aliases,
// and patterns. Checks the promises the rest of the layer builds on.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dos/drives.h"
#include "dos/names.h"
#include "dos/path.h"
#include "win16/dos.h"

namespace {

namespace fs = std::filesystem;

void require(bool ok) {
    if (!ok) std::abort();
}

// C: on a temporary folder with a few entries, made once per process; returns the drive's root
// folder on the host, lexically normal.
const fs::path& mount_once() {
    static const fs::path root = [] {
        std::string templ = (fs::temp_directory_path() / "orvdos-fuzz-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        fs::path root = templ;
        fs::create_directories(root / "DIR" / "sub folder");
        std::ofstream(root / "DIR" / "FILE.TXT") << "x";
        std::ofstream(root / "long file name.text") << "x";
        orv::dos::mount('C', root, orv::dos::DriveKind::Fixed, "FUZZ");
        return root.lexically_normal();
    }();
    return root;
}

// Whether the host path lies in the folder or is the folder, comparing whole parts.
bool within(const fs::path& host, const fs::path& folder) {
    auto h = host.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++h) {
        if (f->empty() && std::next(f) == folder.end()) break; // the folder's trailing separator
        if (h == host.end() || *h != *f) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv::dos;
    const fs::path& root = mount_once();
    std::string text(reinterpret_cast<const char*>(data), size);

    // Host names: a natural name is a valid 8.3 name; every alias is one too.
    if (auto natural = natural_dos_name(text)) require(is_valid_83(*natural));
    AliasStem stem = alias_stem(text);
    for (unsigned n : {1u, 9u, 10u, 123456u})
        require(is_valid_83(make_alias(stem, n)));

    // Caller names: what normalize keeps is short enough and never needs cutting again.
    if (auto name = normalize_83(text)) require(normalize_83(*name) == name);
    Fcb fcb = to_fcb(text);
    require(fcb_match(to_fcb("*.*"), fcb));

    // Paths: parsed text stays on its drive and within DOS's characters.
    std::string path = text.substr(0, text.find('\0'));
    auto parsed = parse_dos_path(path, true);
    if (parsed) {
        std::string shown = parsed->text();
        require(shown.size() >= 3 && shown[1] == ':' && shown[2] == '\\');
        for (std::size_t i = 0; i + 1 < parsed->parts.size(); ++i)
            require(normalize_83(parsed->parts[i]).has_value());
        fs::path host = host_path_of(path);
        if (!host.empty()) require(within(host.lexically_normal(), root));
    }
    WORD attrib = 0;
    DosGetFileAttr(path.c_str(), &attrib);
    DOSFINDDATA find;
    for (WORD e = DosFindFirst(path.c_str(), 0x3F, &find); e == 0; e = DosFindNext(&find)) {
        require(find.name[0] != 0);
    }
    return 0;
}
