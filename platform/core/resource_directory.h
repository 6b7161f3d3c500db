// The directory of a compiled resource blob: which resources it holds and where their data is.
//
// A blob is validated once, when it is parsed: the header, every directory entry's data range and
// every name must lie inside the blob, so later lookups need no checks. The directory keeps views
// into the blob, which must outlive it (linked blobs are static data).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win16/types.h"

namespace orv::core {

// A resource type or name as a caller gives it: an ordinal, or a name compared without regard to
// case (names are kept in upper case, as the target did).
struct ResourceId {
    bool is_name = false;
    WORD ordinal = 0;
    std::string name;

    static ResourceId number(WORD n) { return ResourceId{false, n, {}}; }
    static ResourceId named(std::string_view s);
    // From the pointer form of the API: MAKEINTRESOURCE(n), "#123" (the number 123) or a name.
    // nullopt for a null pointer or an empty name.
    static std::optional<ResourceId> from_pointer(LPCSTR p);
};

struct ResourceEntry {
    bool type_is_name = false;
    WORD type_ordinal = 0;
    std::string_view type_name;
    bool name_is_name = false;
    WORD name_ordinal = 0;
    std::string_view name;
    std::span<const std::uint8_t> data;

    bool matches(const ResourceId& type, const ResourceId& id) const;
};

class ResourceDirectory {
  public:
    // nullopt when the blob is not a resource blob of a version this code reads, or any part of
    // it lies outside the given bytes.
    static std::optional<ResourceDirectory> parse(std::span<const std::uint8_t> blob);

    const std::vector<ResourceEntry>& entries() const { return entries_; }
    // The index of the first matching entry, or -1.
    int find(const ResourceId& type, const ResourceId& name) const;

  private:
    std::vector<ResourceEntry> entries_;
};

} // namespace orv::core
