// Fuzzes the readers of compiled resource blobs: the directory and every typed reader behind it.
//
// An input that starts with the blob signature is read as a whole blob; any other input goes
// straight to one reader, chosen by its first byte, so that the fuzzer reaches every reader
// without having to build a directory first. Seeds: corpus/ (compiled sample scripts).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/resource_accel.h"
#include "core/resource_dialog.h"
#include "core/resource_directory.h"
#include "core/resource_format.h"
#include "core/resource_menu.h"
#include "core/resource_picture.h"
#include "core/resource_strings.h"

namespace {

using namespace orv::core;

// Touches what a reader returned, so that a wrong size or pointer shows up under the sanitizers.
std::size_t consume(std::span<const std::uint8_t> data, int reader) {
    std::size_t sum = 0;
    switch (reader) {
        case 0:
            if (auto d = DialogTemplate::parse(data)) {
                for (const auto& item : d->items)
                    sum += item.class_name.size() + item.text.text.size();
            }
            break;
        case 1:
            if (auto m = MenuTemplate::parse(data)) sum += m->items.size();
            break;
        case 2:
            if (auto a = AcceleratorTable::parse(data)) sum += a->entries.size();
            break;
        case 3:
        case 4:
        case 5: {
            auto kind = reader == 3   ? PictureKind::Bitmap
                        : reader == 4 ? PictureKind::Icon
                                      : PictureKind::Cursor;
            if (auto p = Picture::parse(data, kind)) {
                for (int y = 0; y < p->height; y += 7)
                    for (int x = 0; x < p->width; x += 7)
                        sum += p->color_at(x, y) + p->transparent_at(x, y);
            }
            break;
        }
        default:
            for (int i = 0; i < resfmt::kStringsPerBlock; ++i)
                if (auto s = string_in_block(data, i)) sum += s->size();
            break;
    }
    return sum;
}

int reader_for_type(const ResourceEntry& e) {
    if (e.type_is_name) return -1;
    switch (e.type_ordinal) {
        case resfmt::kTypeDialog: return 0;
        case resfmt::kTypeMenu: return 1;
        case resfmt::kTypeAccelerator: return 2;
        case resfmt::kTypeBitmap: return 3;
        case resfmt::kTypeIcon: return 4;
        case resfmt::kTypeCursor: return 5;
        case resfmt::kTypeString: return 6;
        default: return -1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::span<const std::uint8_t> data(bytes, size);
    volatile std::size_t sink = 0;
    if (size >= 4 && std::memcmp(bytes, resfmt::kMagic, 4) == 0) {
        if (auto dir = ResourceDirectory::parse(data)) {
            for (const auto& e : dir->entries()) {
                int reader = reader_for_type(e);
                if (reader >= 0) sink = sink + consume(e.data, reader);
            }
            dir->find(ResourceId::number(5), ResourceId::named("dialog"));
        }
        return 0;
    }
    if (size == 0) return 0;
    sink = sink + consume(data.subspan(1), bytes[0] % 7);
    return 0;
}
