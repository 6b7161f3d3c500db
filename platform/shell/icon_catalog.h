// The icons of an outside file: Windows executables in the NE (16-bit) and PE (32- and 64-bit)
// formats, and icon files (.ICO).
//
// Outside files are untrusted: every offset, count and size is checked against the file before it
// is used, the walks are bounded (no table is followed more than once, counts are capped), and a
// damaged part leaves out what it holds instead of failing the whole file.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/byte_source.h"

namespace orv::shell {

enum class FileFormat {
    Other,      // not an executable and not an icon file
    DosProgram, // an MZ program without a Windows header: no icons, and not a Windows program
    Ne,
    Pe,
    IconFile,
};

// One image of an icon as its directory describes it, and where its bytes are.
struct IconImageRef {
    int width = 0; // 0 in a directory means 256
    int height = 0;
    int bit_count = 0; // 0 when the directory leaves it out (then it follows from the colour count)
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
};

// One icon: the images of one icon group (or of the icon file).
struct IconRef {
    std::vector<IconImageRef> images;
};

struct IconCatalog {
    FileFormat format = FileFormat::Other;
    std::vector<IconRef> icons; // in the order the file lists its icon groups
};

// Limits on what a damaged or hostile file can make the parser do.
inline constexpr std::size_t kMaxResourceEntries = 4096; // per table or directory level
inline constexpr std::uint32_t kMaxIconImageBytes = 4u << 20;

IconCatalog read_icon_catalog(const ByteSource& file);

// The bytes of one image (a device-independent bitmap with its AND mask, or a PNG), or nullopt
// when they do not lie inside the file.
std::optional<std::vector<std::uint8_t>> read_icon_image(const ByteSource& file, const IconImageRef& image);

// The indexes into `icon.images` in the order to try them for `want` pixels on a true-colour
// screen: the nearest size first, then the most colours.
std::vector<std::size_t> ranked_images(const IconRef& icon, int want);

} // namespace orv::shell
