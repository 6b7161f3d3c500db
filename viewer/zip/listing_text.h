// The listing's text as it grows in the view's buffer: appended pieces that never pass the
// buffer's end. The last part of the room is kept for the summary, so that a listing too long for
// the buffer is cut with a line saying so and still ends with its totals.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvantex::zip {

class ListingText {
  public:
    // `buffer` holds `capacity` bytes and arrives zero-filled; the text always stays one byte
    // short of it, so it remains zero-ended. `reserve` bytes at the end are for appendTail.
    ListingText(char* buffer, std::size_t capacity, std::size_t reserve, std::string_view cutLine);

    // Appends `text` while it fits before the reserve; the first piece that does not fit is
    // dropped, the cut line takes its place, and every later piece is dropped too.
    void append(std::string_view text);
    // Appends into the reserve (the summary); cut at the buffer's end.
    void appendTail(std::string_view text);

    std::size_t length() const { return length_; }
    bool cut() const { return cut_; }

  private:
    void put(std::string_view text, std::size_t limit);

    char* buffer_;
    std::size_t limit_;    // last usable length before the reserve
    std::size_t capacity_; // last usable length
    std::string_view cutLine_;
    std::size_t length_ = 0;
    bool cut_ = false;
};

} // namespace orvantex::zip
