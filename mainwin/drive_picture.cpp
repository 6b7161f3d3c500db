// Drive kinds: floppy, hard disk, RAM disk (a fixed drive whose boot parameters show other than
// two FAT copies), CD-ROM (known to the CD-ROM extension), network drive; and volume labels.
#include "mainwin/drive_picture.h"

#include <cctype>
#include <cstdio>

#include "detail/tiles.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

constexpr std::size_t kLabelLimit = 16;

bool IsCdRom(int drive) {
    WORD count = 0;
    WORD first = 0;
    DosCdromDriveQuery(&count, &first);
    return count != 0 && drive >= first && drive <= first + count - 1;
}

bool IsRamDisk() {
    DEVICEPARAMS params;
    params.special_functions = 1; // the current boot parameters
    // A fixed drive whose parameters cannot be read counts as a hard disk.
    if (DosIoctlGetDeviceParams(0, &params) != 0) return false;
    return params.bpb.fat_count != 2;
}

std::string VolumeLabel(char letter) {
    char pattern[8];
    std::snprintf(pattern, sizeof pattern, "%c:\\*.*", letter);
    DOSFINDDATA found;
    if (DosFindFirst(pattern, _A_VOLID, &found) != 0) return {};
    std::string label;
    for (const char* c = found.name; *c && label.size() < kLabelLimit; ++c) {
        if (*c == '.') continue;
        label += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    return label;
}

// Restores the current drive however the queries end.
class CurrentDriveSwitch {
  public:
    explicit CurrentDriveSwitch(int drive) : previous_(DosGetDrive()) { DosSetDrive(drive, nullptr); }
    ~CurrentDriveSwitch() {
        if (previous_ >= 0) DosSetDrive(previous_, nullptr);
    }
    CurrentDriveSwitch(const CurrentDriveSwitch&) = delete;
    CurrentDriveSwitch& operator=(const CurrentDriveSwitch&) = delete;

  private:
    int previous_;
};

} // namespace

DrivePicture DescribeDrive(char letter) {
    const int drive = std::tolower(static_cast<unsigned char>(letter)) - 'a';
    const UINT type = GetDriveType(drive);
    CurrentDriveSwitch onDrive(drive);
    switch (type) {
        case DRIVE_REMOVABLE: return {kTileFloppy, {}};
        case DRIVE_FIXED: return {IsRamDisk() ? kTileMemoryChip : kTileHardDisk, VolumeLabel(letter)};
        case DRIVE_REMOTE:
            if (IsCdRom(drive)) return {kTileCdRom, {}};
            return {kTileNetwork, VolumeLabel(letter)};
        default:
            if (IsCdRom(drive)) return {kTileCdRom, {}};
            return {kTileHardDisk, VolumeLabel(letter)};
    }
}

} // namespace mw

} // namespace orvantex
