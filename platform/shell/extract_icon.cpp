// ExtractIcon: the icons of program stubs, Windows executables and icon files.
#include <cstring>
#include <strings.h>

#include "core/resource_directory.h"
#include "shell/icon_catalog.h"
#include "shell/icon_decode.h"
#include "shell/program_stub.h"
#include "win16/resource.h"
#include "win16/shell.h"
#include "win16/user.h"

namespace orv::shell {

namespace {

// An index of 0xFFFF asks for the number of icons rather than an icon.
constexpr UINT kCountIcons = 0xFFFF;
// Returned when the file opens but is not a stub, NE, PE or icon file. It is kept apart from 0,
// which means no icon at that index or a file that did not open.
constexpr HICON kNotAnExecutable = 1;

// A built-in module's icons are its RT_ICON resources, in the order of its resource script.
HICON module_icon(const std::string& module, UINT index) {
    auto blob = module_resource_blob(module);
    if (!blob) return 0; // no icons known for the module (and a count of 0)
    auto directory = core::ResourceDirectory::parse(*blob);
    if (!directory) return 0;
    UINT n = 0;
    for (const core::ResourceEntry& e : directory->entries()) {
        // Only ordinal type 3 (RT_ICON) counts; named types are skipped.
        if (e.type_is_name || e.type_ordinal != 3) continue;
        if (n == index) return icon_from_image(e.data);
        ++n;
    }
    // Reached when no image matched the index, and 0xFFFF can never match. With three icons, index
    // 0xFFFF returns 3 and index 5 returns 0.
    return index == kCountIcons ? static_cast<HICON>(n) : HICON{0};
}

HICON catalog_icon(const ByteSource& file, const IconCatalog& catalog, UINT index) {
    if (index == kCountIcons) return static_cast<HICON>(catalog.icons.size());
    if (index >= catalog.icons.size()) return 0;
    const IconRef& icon = catalog.icons[index];
    // Candidates are ranked against the system icon width, or 32 when that metric is not positive.
    // The first image that both reads and decodes is returned.
    int want = GetSystemMetrics(SM_CXICON);
    for (std::size_t i : ranked_images(icon, want > 0 ? want : 32)) {
        auto bytes = read_icon_image(file, icon.images[i]);
        if (!bytes) continue;
        if (HICON h = icon_from_image(*bytes)) return h;
    }
    return 0;
}

} // namespace

} // namespace orv::shell

using namespace orv::shell;

HICON ExtractIcon(HINSTANCE, LPCSTR file, UINT index) {
    if (!file || !*file) return 0;
    DosFileSource source(file);
    if (!source.is_open()) return 0;
    // A stub is tried first, so a built-in program's icons come from its module's resources, not
    // from the stub file.
    if (auto module = parse_stub(source)) return module_icon(*module, index);
    IconCatalog catalog = read_icon_catalog(source);
    switch (catalog.format) {
        case FileFormat::Ne:
        case FileFormat::Pe:
        case FileFormat::IconFile: return catalog_icon(source, catalog, index);
        case FileFormat::DosProgram:
        // DOS programs and unknown files fall through to kNotAnExecutable, even for a count
        // request.
        case FileFormat::Other: break;
    }
    return kNotAnExecutable;
}
