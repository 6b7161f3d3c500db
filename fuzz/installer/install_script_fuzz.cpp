// Feeds any bytes to the install script reader as the text of INSTALL.INF. Whatever the text
// holds, the tables stay within their capacities, every query answers for every entry, and a
// script that is not refused names only paths that stay inside the installation.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "installer/script/install_script.h"
#include "installer/script/pm_commands.h"

namespace {

void Require(bool condition) {
    if (!condition) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const install::InstallScript s = install::ParseInstallScript(text, "C:\\WINDOWS");
    Require(s.disks.size() <= install::kMaxDisks && s.dirs.size() <= install::kMaxDirs);
    Require(s.files.size() <= install::kMaxFiles && s.items.size() <= install::kMaxItems);
    Require(s.appName.size() <= install::kAppNameChars && s.defaultDir.size() <= install::kDefaultDirChars);
    Require(s.readmeFile.size() <= install::kFileNameChars && s.groupName.size() <= install::kGroupNameChars);
    for (int i = 0; i < static_cast<int>(s.files.size()); ++i) {
        s.FileDirPath(i);
        s.FileDiskLabel(i);
        Require(s.files[static_cast<std::size_t>(i)].name.size() <= install::kFileNameChars);
    }
    for (int i = 0; i < static_cast<int>(s.items.size()); ++i) {
        const std::string icon = s.ItemIconFile(i);
        s.DirPathOfFileName(s.items[static_cast<std::size_t>(i)].file);
        if (s.unsafeLine == 0) Require(install::IsContainedPath(icon));
        install::AddItemCommand("C:\\APP\\X.EXE", s.items[static_cast<std::size_t>(i)].title, icon, 0);
    }
    if (s.unsafeLine == 0) {
        Require(install::IsContainedPath(s.readmeFile));
        for (const auto& d : s.dirs)
            Require(install::IsContainedPath(d.path));
        for (const auto& f : s.files)
            Require(install::IsContainedPath(f.name));
    }
    install::CreateGroupCommand(s.groupName, s.groupFile);
    return 0;
}
