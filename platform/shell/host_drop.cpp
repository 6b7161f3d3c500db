// Host files dropped on the desktop's windows.
#include "shell/host_drop.h"

#include <cctype>

#include "core/codepage.h"
#include "dos/dir_index.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "shell/drop.h"
#include "win16/dialogs.h"
#include "win16/user.h"

namespace orv::shell {

namespace fs = std::filesystem;

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percent_decode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        int hi = 0, lo = 0;
        if (s[i] == '%' && i + 2 < s.size() && (hi = hex_value(s[i + 1])) >= 0 &&
            (lo = hex_value(s[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The part of a file URI after "file:", as a local path; nullopt for another host.
std::optional<std::string> local_path_of(std::string_view rest) {
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with("/")) return std::nullopt;
    return percent_decode(rest);
}

bool is_inside(const fs::path& path, const fs::path& root) {
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue; // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

} // namespace

std::vector<fs::path> parse_uri_list(std::string_view list, std::vector<std::string>* foreign) {
    std::vector<fs::path> out;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view line = list.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\0'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::optional<std::string> path;
        if (line.size() > 5 && std::tolower(static_cast<unsigned char>(line[0])) == 'f' &&
            line.substr(1, 4) == "ile:")
            path = local_path_of(line.substr(5));
        if (path)
            out.emplace_back(*path);
        else if (foreign)
            foreign->emplace_back(line);
    }
    return out;
}

std::optional<std::string> dos_path_of_host(const fs::path& host) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(host, ec);
    if (ec || !fs::exists(full, ec)) return std::nullopt;
    const dos::Drive* best = nullptr;
    std::size_t best_depth = 0;
    for (int i = 0; i < 26; ++i) {
        const dos::Drive* d = dos::find_drive(i);
        if (!d || !dos::drive_ready(*d)) continue;
        fs::path root = d->real_root.empty() ? fs::weakly_canonical(d->root, ec) : d->real_root;
        if (!is_inside(full, root)) continue;
        std::size_t depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
        if (!best || depth > best_depth) {
            best = d;
            best_depth = depth;
        }
    }
    if (!best) return std::nullopt;
    fs::path root = best->real_root.empty() ? fs::weakly_canonical(best->root, ec) : best->real_root;
    std::string oem = std::string(1, best->letter()) + ":";
    fs::path dir = root;
    fs::path rest = full.lexically_relative(root);
    for (const fs::path& part : rest) {
        if (part.empty() || part == ".") continue;
        const dos::DirIndex* index = dos::dos_state().names.index(dir.string());
        if (!index) return std::nullopt;
        auto it = index->by_host.find(part.string());
        if (it == index->by_host.end()) return std::nullopt;
        oem += "\\" + it->second->dos;
        dir /= part;
    }
    if (oem.size() == 2) oem += "\\";
    std::string ansi(oem.size(), '\0');
    for (std::size_t i = 0; i < oem.size(); ++i)
        ansi[i] = static_cast<char>(core::oem_char_to_ansi(static_cast<std::uint8_t>(oem[i])));
    return ansi;
}

HWND drop_target_at(POINT screen) {
    HWND w = WindowFromPoint(screen);
    while (w && !(GetWindowLong(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        w = (GetWindowLong(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : 0;
    return w;
}

std::string drop_host_files(HWND target, POINT screen, const std::vector<fs::path>& files,
                            const std::vector<std::string>& foreign) {
    std::vector<std::string> dos_paths;
    std::string refused;
    for (const std::string& uri : foreign)
        refused += "\n" + uri;
    for (const fs::path& f : files) {
        if (std::optional<std::string> p = dos_path_of_host(f))
            dos_paths.push_back(*p);
        else
            refused += "\n" + core::utf8_to_ansi(f.string()).text;
    }
    if (!refused.empty())
        return "These files are not on a drive of the desktop and cannot be dropped:" + refused +
               "\n\nMap their folder to a drive letter first.";
    if (dos_paths.empty()) return "Nothing was dropped: the host named no files.";
    if (!target || !IsWindow(target)) return "The window the files were dropped on is gone.";
    POINT client = screen;
    ScreenToClient(target, &client);
    if (!post_drop(target, dos_paths, client)) return "Cannot drop the files (out of memory).";
    return {};
}

void show_drop_refusal(const std::string& message) {
    MessageBox(0, message.c_str(), kDropRefusedCaption, MB_OK | MB_ICONSTOP);
}

} // namespace orv::shell
