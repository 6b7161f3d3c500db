// Files dragged from the host's desktop onto a window of the desktop: the host names the files
// by URI (text/uri-list); each must lie on a mapped drive to become a DOS path in the drop block.
// Window-system neutral: the X11 backend's drag-and-drop target calls it (docs/host-integration.md).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace orv::shell {

// The host paths of a text/uri-list: file URIs (file:/path, file:///path or file://localhost/path),
// percent escapes decoded; comment lines skipped. Other URIs (and file URIs of another host) are
// returned in *foreign as written.
std::vector<std::filesystem::path> parse_uri_list(std::string_view list, std::vector<std::string>* foreign);

// The DOS path (ANSI, as a drop block carries it) of a host file or folder on a mapped drive,
// through the names the drive shows (aliases included); the drive with the deepest folder wins.
// nullopt for a path on no drive, or one whose name has no DOS form.
std::optional<std::string> dos_path_of_host(const std::filesystem::path& host);

// The window that would take files dropped at a screen point: the window there or its nearest
// ancestor with WS_EX_ACCEPTFILES; 0 for none.
HWND drop_target_at(POINT screen);

// Drops host files on `target` at a screen point. Every file must map to a DOS path; otherwise
// nothing is dropped and the message the user should see comes back (empty on success).
std::string drop_host_files(HWND target, POINT screen, const std::vector<std::filesystem::path>& files,
                            const std::vector<std::string>& foreign);

// Shows a refused drop's message (the system's box, stop icon). Driver task only.
void show_drop_refusal(const std::string& message);

inline constexpr const char* kDropRefusedCaption = "Drop Refused";

} // namespace orv::shell
