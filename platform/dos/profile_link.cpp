// Where the profile calls find WIN.INI and private profile files: through the drives.
#include "core/debug.h"
#include "dos/drives.h"
#include "dos/ops.h"

namespace orv::dos {

std::optional<std::filesystem::path> resolve_profile_name(std::string_view ansi_name) {
    std::string oem = ansi_to_oem_path(std::string(ansi_name).c_str());
    if (oem.empty()) return std::nullopt;
    if (oem.find_first_of("\\/:") == std::string::npos) oem = "C:\\WINDOWS\\" + oem;
    std::filesystem::path host = host_path_of(oem);
    if (host.empty()) return std::nullopt;
    return host;
}

void install_profile_resolver() {
    core::fixme("dos: the profile path resolver is not installed yet (core has no hook for it)");
}

}  // namespace orv::dos
