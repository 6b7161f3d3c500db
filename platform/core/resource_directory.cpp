/*
 * Parses a blob's header and fixed-size entry table into a ResourceDirectory, resolving each type
 * and name key to an ordinal or a view into the name pool, and answers lookups by linear search.
 * ResourceId upper-cases the names callers pass, so matches compares them exactly against the
 * pool's upper-case names. Every offset and size is checked against the blob here, so the stored
 * views need no later checks.
 */
#include "core/resource_directory.h"

#include <cctype>
#include <cstring>

#include "core/resource_format.h"

namespace orv::core {

namespace fmt = resfmt;

namespace {

// The cast to unsigned char keeps bytes above 0x7F from reaching toupper as negative values.
std::string upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Resolves a key of the directory: an ordinal, or a name in the pool (which must be terminated
// inside the pool).
bool resolve_key(std::uint32_t key, std::span<const std::uint8_t> pool, bool& is_name, WORD& ordinal,
                 std::string_view& name) {
    if (!(key & fmt::kNameKeyFlag)) {
        // An ordinal key with any of bits 16 to 30 set is refused rather than truncated to a WORD.
        if (key > 0xFFFF) return false;
        is_name = false;
        ordinal = static_cast<WORD>(key);
        return true;
    }
    std::uint32_t offset = key & ~fmt::kNameKeyFlag;
    if (offset >= pool.size()) return false;
    const auto* start = pool.data() + offset;
    // memchr stops at the pool's end, so a name whose terminator lies outside the pool is refused;
    // an empty name fails below.
    const void* end = std::memchr(start, 0, pool.size() - offset);
    if (!end) return false;
    is_name = true;
    name =
        std::string_view(reinterpret_cast<const char*>(start), static_cast<const std::uint8_t*>(end) - start);
    return !name.empty();
}

} // namespace

ResourceId ResourceId::named(std::string_view s) {
    return ResourceId{true, 0, upper(s)};
}

std::optional<ResourceId> ResourceId::from_pointer(LPCSTR p) {
    auto value = reinterpret_cast<std::uintptr_t>(p);
    if (value == 0) return std::nullopt;
    if (value <= 0xFFFF) return number(static_cast<WORD>(value));
    std::string_view s(p);
    if (s.empty()) return std::nullopt;
    if (s[0] == '#') {
        // "#123" names the ordinal 123, as on the target.
        unsigned long n = 0;
        // Only "#" followed by one to five digits can be a number. For example, "#123" gives 123,
        // while "#70000" passes the length test but exceeds 0xFFFF, so it falls through to a name,
        // as "#12a" does.
        if (s.size() < 2 || s.size() > 6) return named(s);
        for (char c : s.substr(1)) {
            if (c < '0' || c > '9') return named(s);
            n = n * 10 + static_cast<unsigned long>(c - '0');
        }
        if (n <= 0xFFFF) return number(static_cast<WORD>(n));
    }
    return named(s);
}

bool ResourceEntry::matches(const ResourceId& type, const ResourceId& id) const {
    if (type.is_name != type_is_name || id.is_name != name_is_name) return false;
    // Both sides of a name comparison are in upper case already.
    if (type.is_name ? type_name != type.name : type.ordinal != type_ordinal) return false;
    return id.is_name ? name == id.name : id.ordinal == name_ordinal;
}

std::optional<ResourceDirectory> ResourceDirectory::parse(std::span<const std::uint8_t> blob) {
    fmt::ByteReader r(blob);
    auto magic = r.bytes(4);
    if (!r.ok() || std::memcmp(magic.data(), fmt::kMagic, 4) != 0) return std::nullopt;
    if (r.u16() != fmt::kVersion) return std::nullopt;
    r.u16();
    std::uint32_t count = r.u32();
    std::uint32_t pool_offset = r.u32();
    std::uint32_t pool_size = r.u32();
    // The size is compared with blob.size() - pool_offset instead of adding the two, so the test
    // cannot overflow.
    if (!r.ok() || pool_offset > blob.size() || pool_size > blob.size() - pool_offset) return std::nullopt;
    // The header reads succeeded, so the blob holds at least 20 bytes and the subtraction cannot
    // wrap. For example, a 100-byte blob allows (100 - 20) / 16 = 5 entries before any reserve.
    if (count > (blob.size() - fmt::kHeaderSize) / fmt::kEntrySize) return std::nullopt;
    auto pool = blob.subspan(pool_offset, pool_size);

    ResourceDirectory dir;
    dir.entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        ResourceEntry e;
        std::uint32_t type_key = r.u32();
        std::uint32_t name_key = r.u32();
        std::uint32_t offset = r.u32();
        std::uint32_t size = r.u32();
        if (!r.ok()) return std::nullopt;
        if (!resolve_key(type_key, pool, e.type_is_name, e.type_ordinal, e.type_name)) return std::nullopt;
        if (!resolve_key(name_key, pool, e.name_is_name, e.name_ordinal, e.name)) return std::nullopt;
        if (offset > blob.size() || size > blob.size() - offset) return std::nullopt;
        e.data = blob.subspan(offset, size);
        dir.entries_.push_back(e);
    }
    return dir;
}

int ResourceDirectory::find(const ResourceId& type, const ResourceId& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].matches(type, name)) return static_cast<int>(i);
    return -1;
}

} // namespace orv::core
