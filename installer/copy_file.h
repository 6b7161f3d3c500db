// Copying one file for the installer: through one 65,535-byte block, keeping the source's date
// and time. A write that moves fewer bytes than it was given (a full disk) is a failure, and the
// short file is removed, so that no success is ever reported over it.
#pragma once

namespace install {

enum class CopyResult {
    Copied = 0,
    NoMemory = 1,
    NoSource = 2,      // the source cannot be opened (or read)
    NoDestination = 3, // the destination cannot be created
    ShortWrite = 4,    // the destination took fewer bytes than written; it is removed
};

inline constexpr unsigned kCopyBlockBytes = 65535;

CopyResult CopyOneFile(const char* source, const char* destination);

} // namespace install
