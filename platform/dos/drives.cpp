/*
 * Mounts and unmounts drive letters in the shared dos_state drive table, answers drive lookups,
 * and maps DOS paths to host paths. Every mount, unmount or readiness change clears the open
 * directory searches in dos_state().finds, since they may refer to the old drive. current_drive
 * stays on a mounted drive, or becomes -1 when none is left. mount resolves the real root once,
 * falling back to the normalized absolute path when canonical fails, for example because the
 * folder does not exist yet.
 */
#include "dos/drives.h"

#include <sys/stat.h>

#include <system_error>

#include "dos/names.h"
#include "dos/path.h"
#include "dos/state.h"

namespace orv::dos {

namespace fs = std::filesystem;

namespace {

int letter_index(char letter) {
    // Letters pass through oem_upper, so 'c' and 'C' both give 2, and anything outside A to Z
    // gives -1.
    char up = static_cast<char>(oem_upper(static_cast<std::uint8_t>(letter)));
    return up >= 'A' && up <= 'Z' ? up - 'A' : -1;
}

} // namespace

bool mount(char letter, const fs::path& host_folder, DriveKind kind, const std::string& label,
           const MountOptions& options) {
    int index = letter_index(letter);
    if (index < 0) return false;
    auto drive = std::make_unique<Drive>();
    drive->index = index;
    drive->root = host_folder;
    std::error_code ec;
    drive->real_root = fs::canonical(host_folder, ec);
    if (ec) drive->real_root = fs::absolute(host_folder, ec).lexically_normal();
    drive->kind = kind;
    drive->label = oem_upper(label.substr(0, 11));
    drive->options = options;

    auto& st = dos_state();
    st.drives[index] = std::move(drive);
    st.finds.clear();
    // The new drive becomes current only when no mounted drive is current; an existing current
    // drive is kept.
    if (st.current_drive < 0 || !st.drives[st.current_drive]) st.current_drive = index;
    if (index == 2) ensure_windows_directory();
    return true;
}

bool unmount(char letter) {
    int index = letter_index(letter);
    auto& st = dos_state();
    if (index < 0 || !st.drives[index]) return false;
    st.drives[index].reset();
    st.finds.clear();
    if (st.current_drive == index) {
        st.current_drive = -1;
        // The lowest mounted index becomes current.
        for (int i = 0; i < 26 && st.current_drive < 0; ++i) {
            if (st.drives[i]) st.current_drive = i;
        }
    }
    return true;
}

void set_not_ready(char letter, bool not_ready) {
    int index = letter_index(letter);
    if (index < 0) return;
    if (Drive* d = find_drive(index)) d->options.not_ready = not_ready;
    dos_state().finds.clear();
}

Drive* find_drive(int index) {
    if (index < 0 || index >= 26) return nullptr;
    return dos_state().drives[index].get();
}

bool drive_ready(const Drive& drive) {
    if (drive.options.not_ready) return false;
    struct stat st {};
    return stat(drive.root.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int current_drive_index() {
    return dos_state().current_drive;
}

fs::path host_path_of(const std::string& dos_path) {
    auto parsed = parse_dos_path(dos_path);
    if (!parsed) return {};
    // A root has no entry to locate, so the drive's root directory is resolved instead. For other
    // paths, a refused entry gives an empty path, as a failed lookup does.
    if (parsed->is_root()) {
        auto dir = resolve_dir(*parsed, 0);
        return dir ? fs::path(*dir) : fs::path{};
    }
    auto loc = locate(*parsed);
    if (!loc || loc->refused) return {};
    return loc->host_path();
}

} // namespace orv::dos
