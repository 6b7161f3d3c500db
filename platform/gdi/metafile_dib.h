// Device-independent bitmaps as metafiles carry them: a BITMAPINFOHEADER (or the older 12-byte core
// header), a colour table and the rows, bottom-up unless the height is negative, each padded to four
// bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gdi/bitmap.h"

namespace orv::gdi {

// A 24-bit DIB of the pixels (the header, no colour table, the rows).
std::vector<std::uint8_t> encode_dib(const Bitmap& bitmap);
// A 32-bit bitmap of the DIB at the start of `bytes`; nullopt for anything malformed or
// unsupported (compressed rows, a size that does not fit the bytes).
std::optional<Bitmap> decode_dib(std::span<const std::uint8_t> bytes);

} // namespace orv::gdi
