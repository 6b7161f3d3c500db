// PNG images in memory, as the host clipboard carries them (the `image/png` target).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gdi/bitmap.h"

namespace orv::display {

// A 32-bit true-colour bitmap of the picture (alpha is composed onto white, as a desktop of
// the time had no transparency); nullopt for bytes that are not a PNG libpng can read, or for a
// picture wider or higher than `max_side`.
std::optional<gdi::Bitmap> decode_png(std::span<const std::uint8_t> bytes, int max_side = 16384);
// The bitmap's colours as 8-bit RGB; empty when libpng fails.
std::vector<std::uint8_t> encode_png(const gdi::Bitmap& bitmap);

} // namespace orv::display
