// Files, directories and drives: the Windows-level file calls (OpenFile, _lopen, ...) and the DOS
// services of the run time (find first/next, attributes, directories, disk space, device queries).
//
// Names: the Windows-level calls (OpenFile, _lopen, _lcreat) take ANSI (code page 1252) names and
// convert them to OEM, as the platform did. The Dos* calls take and return OEM (code page 437)
// names, as DOS did. Every Dos* call returns a DOS error code: 0 for success, otherwise one of the
// ERROR_* values below.
//
// Files of 4 GiB and more: handles keep 64-bit positions. A 32-bit caller sees sizes and positions
// below 4 GiB as their 32-bit patterns (a LONG from _llseek between 2 and 4 GiB is negative but
// right when read as a DWORD); a seek whose result would reach 0xFFFFFFFF or more fails with
// HFILE_ERROR (error 25) and leaves the position unchanged; _lread and _lwrite go on past 4 GiB;
// DOSFINDDATA::size says 0xFFFFFFFF for a file of 4 GiB or more. DosSeek64, DosFileSize64,
// _hread/_hwrite and DOSFINDDATA::size64 serve callers that need the whole figure.
#pragma once

#include <cstdint>

#include "win16/types.h"

// DOS error codes.
inline constexpr WORD ERROR_INVALID_FUNCTION = 1;
inline constexpr WORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr WORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr WORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr WORD ERROR_ACCESS_DENIED = 5;
inline constexpr WORD ERROR_INVALID_HANDLE = 6;
inline constexpr WORD ERROR_INVALID_ACCESS = 12;
inline constexpr WORD ERROR_INVALID_DRIVE = 15;
inline constexpr WORD ERROR_CURRENT_DIRECTORY = 16;
inline constexpr WORD ERROR_NOT_SAME_DEVICE = 17;
inline constexpr WORD ERROR_NO_MORE_FILES = 18;
inline constexpr WORD ERROR_WRITE_PROTECT = 19;
inline constexpr WORD ERROR_NOT_READY = 21;
inline constexpr WORD ERROR_SEEK = 25;
inline constexpr WORD ERROR_WRITE_FAULT = 29;
inline constexpr WORD ERROR_READ_FAULT = 30;
inline constexpr WORD ERROR_SHARING_VIOLATION = 32;
inline constexpr WORD ERROR_HANDLE_DISK_FULL = 39;
inline constexpr WORD ERROR_FILE_EXISTS = 80;
inline constexpr WORD ERROR_NEGATIVE_SEEK = 131;

// File attributes.
inline constexpr BYTE _A_NORMAL = 0x00;
inline constexpr BYTE _A_RDONLY = 0x01;
inline constexpr BYTE _A_HIDDEN = 0x02;
inline constexpr BYTE _A_SYSTEM = 0x04;
inline constexpr BYTE _A_VOLID = 0x08;
inline constexpr BYTE _A_SUBDIR = 0x10;
inline constexpr BYTE _A_ARCH = 0x20;

// Access and share modes of OpenFile and _lopen.
inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_SHARE_COMPAT = 0x0000;
inline constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr UINT OF_SHARE_DENY_READ = 0x0030;
inline constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
inline constexpr UINT OF_PARSE = 0x0100;
inline constexpr UINT OF_DELETE = 0x0200;
inline constexpr UINT OF_VERIFY = 0x0400;
inline constexpr UINT OF_CANCEL = 0x0800;
inline constexpr UINT OF_CREATE = 0x1000;
inline constexpr UINT OF_PROMPT = 0x2000;
inline constexpr UINT OF_EXIST = 0x4000;
inline constexpr UINT OF_REOPEN = 0x8000;

inline constexpr int READ = 0;
inline constexpr int WRITE = 1;
inline constexpr int READ_WRITE = 2;

inline constexpr int OFS_MAXPATHNAME = 128;

// The open-file record. szPathName holds the full path in upper case, in the OEM character set
// as the platform kept it; OF_REOPEN opens that path again. reserved keeps the file's DOS date
// and time (for OF_VERIFY).
struct OFSTRUCT {
    BYTE cBytes = 0;
    BYTE fFixedDisk = 0;
    WORD nErrCode = 0;
    BYTE reserved[4] = {};
    char szPathName[OFS_MAXPATHNAME] = {};
};

HFILE OpenFile(LPCSTR lpFileName, OFSTRUCT* lpReOpenBuff, UINT wStyle);
HFILE _lopen(LPCSTR lpPathName, int iReadWrite);
// iAttribute holds DOS attribute bits: 0 normal, 1 read-only, 2 hidden, 4 system.
HFILE _lcreat(LPCSTR lpPathName, int iAttribute);
// Return the number of bytes moved, or HFILE_ERROR (as UINT: 0xFFFF). _lread returns fewer bytes
// at the end of the file; _lwrite returns fewer when the disk is full. A write of 0 bytes cuts or
// extends the file at the current position, as DOS did.
UINT _lread(HFILE hFile, void* lpBuffer, UINT uBytes);
UINT _lwrite(HFILE hFile, const void* lpBuffer, UINT uBytes);
long _hread(HFILE hFile, void* lpBuffer, long lBytes);
long _hwrite(HFILE hFile, const void* lpBuffer, long lBytes);
// Origins 0 (start), 1 (current), 2 (end). Returns the new position or HFILE_ERROR.
LONG _llseek(HFILE hFile, LONG lOffset, int iOrigin);
HFILE _lclose(HFILE hFile);

// GetDriveType: 0 for a drive that does not exist (0 = A:). A CD-ROM reports DRIVE_REMOTE and a
// RAM disk DRIVE_FIXED, as on the platform.
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
UINT GetDriveType(int nDrive);

// "C:\WINDOWS" and "C:\WINDOWS\SYSTEM", without a trailing backslash. Return the length, or the
// size needed (with the zero) when the buffer is too small.
UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize);
UINT GetSystemDirectory(LPSTR lpBuffer, UINT uSize);

// ---- DOS services ----

// The search record of DosFindFirst/DosFindNext. The search state lives in the record itself,
// as DOS kept it in its transfer area: searches are independent, may be nested and need no
// closing call. Order: "." and ".." first in a subdirectory, then the volume label (in a root,
// when asked for), then the entries in ascending byte order of their DOS names.
struct DOSFINDDATA {
    // Search state: do not change between calls.
    char search_dir[72] = {};     // the directory searched, "C:\DIR"
    char search_pattern[11] = {}; // the pattern in 8+3 form, '?' for wildcards
    BYTE search_attrib = 0;
    BYTE search_phase = 0;
    BYTE search_flags = 0;
    char search_last[13] = {}; // the last name returned
    // The entry found.
    BYTE attrib = 0;
    WORD wr_time = 0;
    WORD wr_date = 0;
    DWORD size = 0;     // 0xFFFFFFFF for a file of 4 GiB or more
    char name[13] = {}; // OEM, upper case, 8.3 with a dot
    std::uint64_t size64 = 0;
};

// Plain, read-only and archive files always match; hidden, system and directory entries only
// with their bit in the mask; a mask of exactly _A_VOLID returns only the volume label.
// Errors: 3 for a missing directory, 15 invalid drive, 21 not ready, 18 when nothing (more)
// matches.
//
// FIND_NAMES_ONLY, added to a mask that admits hidden and system entries, is for a caller that
// only tells files from directories: a plain file then comes with its name alone (attribute and
// size 0, dated 1-1-1980 0:00), which spares the host a look at each file. Directories, links and other
// entries come whole as always.
inline constexpr WORD FIND_NAMES_ONLY = 0x0100;
WORD DosFindFirst(LPCSTR path, WORD attrib, DOSFINDDATA* find);
WORD DosFindNext(DOSFINDDATA* find);

WORD DosGetFileAttr(LPCSTR path, WORD* attrib);
// Replaces the read-only, hidden, system and archive bits; the directory and label bits cannot
// be set (5).
WORD DosSetFileAttr(LPCSTR path, WORD attrib);

// One level at a time; 5 when the name exists, 3 when the parent is missing or the path would
// pass 64 characters after the drive.
WORD DosMkDir(LPCSTR path);
// 5 when not empty, 3 when missing, 16 when it is a drive's current directory.
WORD DosRmDir(LPCSTR path);
// Changes the current directory of the drive named in the path (or of the current drive).
// ".." at a root fails with 3.
WORD DosChDir(LPCSTR path);
// Drive 0 = current, 1 = A:. Writes the current directory without the drive and without the
// leading backslash ("" at the root, "WINDOWS\SYSTEM"); the buffer takes 64 bytes.
WORD DosGetCurDir(int drive, LPSTR buffer64);
// 0 = A:; -1 while no drive is mounted.
int DosGetDrive();
// 0 = A:. Sets *drive_count (if given) to the number of drive letters (26). Fails with 15 for a
// drive that is not mounted and leaves the current drive unchanged.
WORD DosSetDrive(int drive, int* drive_count);
// Files may move between directories of one drive; directories are renamed in place.
// 5 when the new name exists, 17 across drives, 2 when the old name is missing.
WORD DosRename(LPCSTR from, LPCSTR to);
// 5 for a read-only file or a directory, 2 when missing.
WORD DosDelete(LPCSTR path);

// Open by OEM name. mode: access and share bits as for _lopen; attrib: DOS attribute bits.
WORD DosOpen(LPCSTR path, UINT mode, HFILE* handle);
WORD DosCreate(LPCSTR path, UINT attrib, HFILE* handle);
WORD DosClose(HFILE handle);
WORD DosSeek64(HFILE handle, std::int64_t offset, int origin, std::int64_t* new_position);
WORD DosFileSize64(HFILE handle, std::uint64_t* size);
// The size and the packed date and time of an open file together, from one look at the file
// (what DosFileSize64 and DosGetFileTime would say). Any output may be null.
WORD DosGetFileSizeTime64(HFILE handle, std::uint64_t* size, WORD* date, WORD* time);

// Packed DOS date and time: time = hour << 11 | minute << 5 | second / 2;
// date = (year - 1980) << 9 | month << 5 | day. A time set by handle is kept when the file is
// closed, also after later writes.
WORD DosGetFileTime(HFILE handle, WORD* date, WORD* time);
WORD DosSetFileTime(HFILE handle, WORD date, WORD time);

// Free space. Bytes per sector and sectors per cluster follow the host's block size; the
// cluster counts are 32-bit, and the exact byte figures are given as 64-bit values. On an
// invalid or not-ready drive sectors_per_cluster is 0xFFFF.
struct DOSDISKFREE {
    WORD sectors_per_cluster = 0;
    WORD bytes_per_sector = 0;
    DWORD avail_clusters = 0;
    DWORD total_clusters = 0;
    std::uint64_t avail_bytes = 0;
    std::uint64_t total_bytes = 0;
};
// Drive 0 = current, 1 = A:.
WORD DosGetDiskFree(int drive, DOSDISKFREE* free);

// The parameter block of the generic block-device request (440Dh, category 08h, minor 60h).
struct BPB {
    WORD bytes_per_sector = 0;
    BYTE sectors_per_cluster = 0;
    WORD reserved_sectors = 0;
    BYTE fat_count = 0; // 2, or 1 for a RAM disk
    WORD root_entries = 0;
    WORD sectors = 0;
    BYTE media = 0;
    WORD sectors_per_fat = 0;
    WORD sectors_per_track = 0;
    WORD heads = 0;
    DWORD hidden_sectors = 0;
    DWORD big_sectors = 0;
};
// Device types: 0 = 360K and 1 = 1.2M 5.25-inch, 2 = 720K 3.5-inch, 5 = fixed disk, 7 = 1.44M
// 3.5-inch.
inline constexpr BYTE DEVTYPE_525_360K = 0;
inline constexpr BYTE DEVTYPE_525_12M = 1;
inline constexpr BYTE DEVTYPE_35_720K = 2;
inline constexpr BYTE DEVTYPE_FIXED = 5;
inline constexpr BYTE DEVTYPE_35_144M = 7;
struct DEVICEPARAMS {
    BYTE special_functions = 0; // bit 0 set by the caller: current boot parameters
    BYTE device_type = 0;
    WORD device_attributes = 0; // bit 0: not removable
    WORD cylinders = 0;
    BYTE media_type = 0;
    BPB bpb;
};
// Drive 0 = current, 1 = A:. Remote and CD-ROM drives fail with 1 (invalid function).
WORD DosIoctlGetDeviceParams(int drive, DEVICEPARAMS* params);

// The CD-ROM extension's drive query: the number of CD-ROM drives and the first one (0 = A:).
void DosCdromDriveQuery(WORD* count, WORD* first_drive);

// The system date and time from the session clock. day_of_week: 0 = Sunday.
struct DOSDATE {
    WORD year = 1980;
    BYTE month = 1;
    BYTE day = 1;
    BYTE day_of_week = 2;
};
struct DOSTIME {
    BYTE hour = 0;
    BYTE minute = 0;
    BYTE second = 0;
    BYTE hundredths = 0;
};
void DosGetDate(DOSDATE* date);
void DosGetTime(DOSTIME* time);

// The error code of the last failed file call of the layer (also of OpenFile and the _l calls).
WORD DosGetExtendedError();
