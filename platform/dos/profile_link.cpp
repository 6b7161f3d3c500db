// Where the profile calls find WIN.INI and private profile files: through the drives.
#include "core/profile.h"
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
    std::filesystem::path windows = host_path_of("C:\\WINDOWS");
    if (!windows.empty()) core::set_windows_directory_host(windows);
    core::set_profile_path_resolver(resolve_profile_name);
}

} // namespace orv::dos
