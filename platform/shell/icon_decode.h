// Icon images from their stored form (a device-independent bitmap with its height doubled, the
// colour rows, then the 1-bit AND mask) to icon handles of the drawing layer.
#pragma once

#include <cstdint>
#include <span>

#include "win16/types.h"

namespace orv::shell {

// 0 when the bytes are not an icon image this layer reads: 1, 4, 8, 24 and 32 bits per pixel,
// uncompressed (PNG-compressed images of later systems are not read).
HICON icon_from_image(std::span<const std::uint8_t> image);

} // namespace orv::shell
