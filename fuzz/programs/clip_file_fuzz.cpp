// Feeds any bytes to the clipboard viewer's file reader. The format has one way to write each
// content, so a file it takes must come out of the writer byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "programs/clipbrd/clip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto items = clipbrd::DecodeClipFile(bytes);
    if (items && clipbrd::EncodeClipFile(*items) != bytes) std::abort();
    return 0;
}
