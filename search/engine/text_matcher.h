// Finding a text in a chunk of a file. The search compares the text with the chunk at every
// position where the whole text fits; ignoring case, both sides are upper-cased with the ANSI
// rules first. This matcher finds exactly those positions' first hit, only faster: memmem for the
// case-sensitive search, and for the other a vector scan for the first and last characters in
// any of their cases, each candidate then checked through the upper-case table.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace orvantex {

// The ANSI upper-case mapping of every byte, as AnsiUpperBuff gives it.
using UpperTable = std::array<unsigned char, 256>;
UpperTable AnsiUpperTable();

class TextMatcher {
  public:
    // `text` as the search uses it: upper-cased by the caller when `ignore_case`. Not empty.
    TextMatcher(std::string text, bool ignore_case);

    bool ignore_case() const { return ignore_case_; }
    const std::string& text() const { return text_; }

    // True when the text occurs in data[0, size).
    bool FoundIn(const unsigned char* data, std::size_t size) const;

  private:
    bool FoundIgnoringCase(const unsigned char* data, std::size_t size) const;
    bool EqualsAt(const unsigned char* data) const;
    // Slow path for a first or last character that more than two bytes upper-case to.
    bool FoundByFolding(const unsigned char* data, std::size_t size) const;

    std::string text_;
    bool ignore_case_;
    UpperTable upper_{};
    // The bytes whose upper case is the text's first (last) character; at most two are used by
    // the vector scan.
    std::vector<unsigned char> first_cases_;
    std::vector<unsigned char> last_cases_;
    mutable std::vector<unsigned char> folded_; // scratch of the slow path
};

} // namespace orvantex
