// Drive queries: the drive type, free space, the block-device parameters, the CD-ROM query, and
// the system date and time.
#include <sys/statvfs.h>

#include <algorithm>

#include "core/clock.h"
#include "dos/path.h"
#include "dos/state.h"
#include "win16/dos.h"

using namespace orv::dos;

namespace {

// Every size reported by this file is in 512-byte sectors.
constexpr WORD kBytesPerSector = 512;

// Drive 0 = current, 1 = A:.
Drive* drive_of_number(int drive) {
    return find_drive(drive == 0 ? dos_state().current_drive : drive - 1);
}

// Sizes from statvfs or the drive's free_bytes override, shared by DosGetDiskFree and fill_fixed.
struct Geometry {
    WORD sectors_per_cluster = 1;
    std::uint64_t avail_bytes = 0;
    std::uint64_t total_bytes = 0;
};

// Clusters as large as the host's blocks, doubled while a cluster count would not fit 32 bits.
Geometry geometry_of(const Drive& d, const struct statvfs& vfs) {
    Geometry g;
    // The block is the fragment size, or f_bsize when that is zero, and never below 512. For
    // example, 4096-byte blocks give 8 sectors per cluster, capped at 0x8000.
    std::uint64_t block = std::max<std::uint64_t>(vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize, kBytesPerSector);
    // With a free_bytes override the cluster is one sector, so the override is reported almost to
    // the byte (rounded down to 512).
    if (d.options.free_bytes) block = kBytesPerSector;
    g.sectors_per_cluster = static_cast<WORD>(std::min<std::uint64_t>(block / kBytesPerSector, 0x8000));
    g.total_bytes = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
    // A full drive reports no available bytes, and its free_bytes override is then ignored.
    g.avail_bytes = d.options.full ? 0 : static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    if (d.options.free_bytes && !d.options.full) {
        g.avail_bytes = *d.options.free_bytes;
        // Total is raised so that available never exceeds total.
        g.total_bytes = std::max(g.total_bytes, g.avail_bytes);
    }
    // For example, a 4 TiB (2^42-byte) volume at 1 sector per cluster has 2^33 clusters. Two
    // sectors still gives 2^32, which is over 0xFFFFFFFF, so the loop stops at 4 sectors per
    // cluster with 2^31 clusters.
    while (g.sectors_per_cluster < 0x8000 &&
           g.total_bytes / (std::uint64_t{g.sectors_per_cluster} * kBytesPerSector) > 0xFFFFFFFFull)
        g.sectors_per_cluster = static_cast<WORD>(g.sectors_per_cluster * 2);
    return g;
}

// These are fixed BPB values, not taken from the host folder. For example, 2880 sectors × 512
// bytes = 1,474,560 bytes for the 3.5-inch kind.
void fill_floppy(DEVICEPARAMS& p, bool three_and_a_half) {
    p.device_type = three_and_a_half ? DEVTYPE_35_144M : DEVTYPE_525_12M;
    p.device_attributes = 0;
    p.cylinders = 80;
    p.media_type = 0;
    BPB& b = p.bpb;
    b.bytes_per_sector = kBytesPerSector;
    b.sectors_per_cluster = 1;
    b.reserved_sectors = 1;
    b.fat_count = 2;
    b.root_entries = 224;
    b.sectors = three_and_a_half ? 2880 : 2400;
    b.media = three_and_a_half ? 0xF0 : 0xF9;
    b.sectors_per_fat = three_and_a_half ? 9 : 7;
    b.sectors_per_track = three_and_a_half ? 18 : 15;
    b.heads = 2;
}

// This is a synthetic geometry of 255 heads and 63 sectors per track. Cylinders are sectors /
// 16065, capped at 0xFFFF. For example, an 8 GiB volume has 16,777,216 sectors, giving 1044
// cylinders.
void fill_fixed(DEVICEPARAMS& p, const Drive& d) {
    p.device_type = DEVTYPE_FIXED;
    p.device_attributes = 1; // not removable
    p.media_type = 0;
    BPB& b = p.bpb;
    b.bytes_per_sector = kBytesPerSector;
    b.reserved_sectors = 1;
    b.media = 0xF8;
    b.sectors_per_track = 63;
    b.heads = 255;
    b.hidden_sectors = 63;
    b.root_entries = 512;
    b.fat_count = d.kind == DriveKind::RamDisk ? 1 : 2;
    struct statvfs vfs {};
    if (statvfs(d.root.c_str(), &vfs) == 0) {
        Geometry g = geometry_of(d, vfs);
        // The BPB field is one byte, so it is capped at 128 here, while DosGetDiskFree reports the
        // uncapped cluster size.
        b.sectors_per_cluster = static_cast<BYTE>(std::min<WORD>(g.sectors_per_cluster, 128));
        std::uint64_t sectors = g.total_bytes / kBytesPerSector;
        b.big_sectors = static_cast<DWORD>(std::min<std::uint64_t>(sectors, 0xFFFFFFFFull));
        p.cylinders = static_cast<WORD>(std::min<std::uint64_t>(sectors / (63 * 255), 0xFFFF));
    } else {
        // When statvfs fails, big_sectors and cylinders keep the zeros the caller reset the struct
        // to.
        b.sectors_per_cluster = 8;
    }
}

} // namespace

// The index is 0-based (0 = A:), unlike the DOS calls in this file. Unmounted letters give 0.
// CD-ROM drives report as remote.
UINT GetDriveType(int nDrive) {
    Drive* d = find_drive(nDrive);
    if (!d) return 0;
    switch (d->kind) {
        case DriveKind::Floppy35:
        case DriveKind::Floppy525: return DRIVE_REMOVABLE;
        case DriveKind::Remote:
        case DriveKind::CdRom: return DRIVE_REMOTE;
        case DriveKind::Fixed:
        case DriveKind::RamDisk: return DRIVE_FIXED;
    }
    return 0;
}

WORD DosGetDiskFree(int drive, DOSDISKFREE* free) {
    DOSDISKFREE out;
    // 0xFFFF marks failure: on any error the caller's struct still receives out, with this value
    // and the other fields left at their defaults.
    out.sectors_per_cluster = 0xFFFF;
    Drive* d = drive_of_number(drive);
    WORD error = 0;
    struct statvfs vfs {};
    // Not ready covers the not_ready option, a missing or non-directory folder, and a failed
    // statvfs.
    if (!d)
        error = ERROR_INVALID_DRIVE;
    else if (!drive_ready(*d) || statvfs(d->root.c_str(), &vfs) != 0)
        error = ERROR_NOT_READY;
    if (!error) {
        Geometry g = geometry_of(*d, vfs);
        std::uint64_t cluster = std::uint64_t{g.sectors_per_cluster} * kBytesPerSector;
        out.sectors_per_cluster = g.sectors_per_cluster;
        out.bytes_per_sector = kBytesPerSector;
        // Clusters are rounded down. For example, 10,000 available bytes at 1 sector per cluster
        // gives 19 clusters.
        out.avail_clusters =
            static_cast<DWORD>(std::min<std::uint64_t>(g.avail_bytes / cluster, 0xFFFFFFFFull));
        out.total_clusters =
            static_cast<DWORD>(std::min<std::uint64_t>(g.total_bytes / cluster, 0xFFFFFFFFull));
        out.avail_bytes = g.avail_bytes;
        out.total_bytes = g.total_bytes;
    }
    if (free) *free = out;
    return record_error(error);
}

WORD DosIoctlGetDeviceParams(int drive, DEVICEPARAMS* params) {
    Drive* d = drive_of_number(drive);
    if (!d) return record_error(ERROR_INVALID_DRIVE);
    // Remote and CD-ROM drives are refused before the pointer is checked.
    if (d->kind == DriveKind::Remote || d->kind == DriveKind::CdRom)
        return record_error(ERROR_INVALID_FUNCTION);
    if (!params) return record_error(ERROR_INVALID_FUNCTION);
    // Bit 0 asks for the parameters of the disk in the drive, which a drive without one lacks;
    // the device's own defaults are there in any case.
    bool current = params->special_functions & 1;
    if (current && !drive_ready(*d)) return record_error(ERROR_NOT_READY);
    // Only special_functions survives the reset, so the fill functions start from zeros for every
    // field they leave unset.
    BYTE special = params->special_functions;
    *params = DEVICEPARAMS{};
    params->special_functions = special;
    if (d->removable())
        fill_floppy(*params, d->kind == DriveKind::Floppy35);
    else
        fill_fixed(*params, *d);
    return 0;
}

void DosCdromDriveQuery(WORD* count, WORD* first_drive) {
    WORD n = 0, first = 0;
    // Scanning from Z down to A leaves first at the lowest CD-ROM index. With no CD-ROM, both
    // results are 0.
    for (int i = 25; i >= 0; --i) {
        Drive* d = find_drive(i);
        if (d && d->kind == DriveKind::CdRom) {
            ++n;
            first = static_cast<WORD>(i);
        }
    }
    if (count) *count = n;
    if (first_drive) *first_drive = first;
}

void DosGetDate(DOSDATE* date) {
    if (!date) return;
    auto now = orv::core::now_local();
    date->year = static_cast<WORD>(now.year);
    date->month = static_cast<BYTE>(now.month);
    date->day = static_cast<BYTE>(now.day);
    date->day_of_week = static_cast<BYTE>(now.day_of_week);
}

void DosGetTime(DOSTIME* time) {
    if (!time) return;
    auto now = orv::core::now_local();
    time->hour = static_cast<BYTE>(now.hour);
    time->minute = static_cast<BYTE>(now.minute);
    time->second = static_cast<BYTE>(now.second);
    // Milliseconds become hundredths by truncation, so 987 ms gives 98.
    time->hundredths = static_cast<BYTE>(now.millisecond / 10);
}
