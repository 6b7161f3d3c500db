// A fresh DOS layer over real temporary folders for each test.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dos/drives.h"
#include "dos/faults.h"
#include "dos/state.h"
#include "win16/dos.h"

namespace orv::dos::test {

namespace fs = std::filesystem;

// A temporary folder removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string templ = (fs::temp_directory_path() / "orvdos-XXXXXX").string();
        char* made = mkdtemp(templ.data());
        if (made) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        // Read-only files and folders must be writable again to go.
        for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::none, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_symlink())
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline void write_host_file(const fs::path& p, const std::string& content = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

inline std::string read_host_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Found {
    std::string name;
    BYTE attrib;
    bool operator==(const Found&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << f.name << "/0x" << std::hex << int(f.attrib) << std::dec;
}

// Every entry a search returns, in order.
inline std::vector<Found> find_all(const std::string& pattern, WORD mask) {
    std::vector<Found> out;
    DOSFINDDATA f;
    for (WORD e = DosFindFirst(pattern.c_str(), mask, &f); e == 0; e = DosFindNext(&f))
        out.push_back({f.name, f.attrib});
    return out;
}

inline std::vector<std::string> names_of(const std::vector<Found>& found) {
    std::vector<std::string> out;
    for (auto& f : found)
        out.push_back(f.name);
    return out;
}

// C: is mounted on a fresh folder and current; `root` is its host folder.
class DosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_module();
        root = tmp.path() / "c";
        fs::create_directories(root);
        ASSERT_TRUE(mount('C', root, DriveKind::Fixed, "SYSTEM"));
    }
    void TearDown() override { reset_module(); }

    // A second drive on its own folder.
    fs::path mount_drive(char letter, DriveKind kind, const MountOptions& options = {},
                         const std::string& label = {}) {
        fs::path p = tmp.path() / std::string(1, letter);
        fs::create_directories(p);
        EXPECT_TRUE(mount(letter, p, kind, label, options));
        return p;
    }

    TempDir tmp;
    fs::path root;
};

} // namespace orv::dos::test
