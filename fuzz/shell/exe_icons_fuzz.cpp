// Reads arbitrary bytes as a program or icon file: the NE and PE resource tables, the icon groups,
// and the chosen images decoded into icons.
#include <cstdint>

#include "core/core_state.h"
#include "gdi/state.h"
#include "shell/icon_catalog.h"
#include "shell/icon_decode.h"
#include "shell/program_stub.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv::shell;
    MemorySource source(std::span<const std::uint8_t>(data, size));
    (void)parse_stub(source);
    IconCatalog catalog = read_icon_catalog(source);
    for (const IconRef& icon : catalog.icons) {
        if (icon.images.size() > 64) break;
        for (std::size_t i : ranked_images(icon, 32)) {
            const IconImageRef& ref = icon.images[i];
            if (ref.offset > size || ref.length > size - ref.offset) __builtin_trap();
            if (auto bytes = read_icon_image(source, ref)) (void)icon_from_image(*bytes);
        }
    }
    orv::gdi::reset_module();
    return 0;
}
