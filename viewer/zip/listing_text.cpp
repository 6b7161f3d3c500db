/*
 * Copies pieces into the caller's buffer against two limits. append stops at limit_ and, once a
 * piece fails, writes the cut line instead; appendTail and the cut line may go up to capacity_.
 * Example: capacity 100 and reserve 20 give limit_ 79 and capacity_ 99.
 */
#include "viewer/zip/listing_text.h"

#include <algorithm>
#include <cstring>

namespace orvantex::zip {

ListingText::ListingText(char* buffer, std::size_t capacity, std::size_t reserve, std::string_view cutLine)
    : buffer_(buffer), limit_(capacity > reserve + 1 ? capacity - reserve - 1 : 0),
      capacity_(capacity > 0 ? capacity - 1 : 0), cutLine_(cutLine) {}

void ListingText::put(std::string_view text, std::size_t limit) {
    const std::size_t room = limit > length_ ? limit - length_ : 0;
    const std::size_t n = std::min(room, text.size());
    std::memcpy(buffer_ + length_, text.data(), n);
    length_ += n;
    buffer_[length_] = '\0';
}

void ListingText::append(std::string_view text) {
    if (cut_) return;
    if (length_ + text.size() <= limit_) {
        put(text, limit_);
        return;
    }
    cut_ = true;
    put(cutLine_, capacity_);
}

void ListingText::appendTail(std::string_view text) {
    put(text, capacity_);
}

} // namespace orvantex::zip
