/*
 * Builds the ANSI upper-case table by running AnsiUpperBuff over all 256 byte values. TextMatcher
 * uses that table, and its constructor lists the bytes whose upper case is the text's first or
 * last character. FoundIn hands a case-sensitive search to memmem. Ignoring case, it filters
 * positions by their first and last bytes, 16 at a time with SSE2, and confirms each with
 * EqualsAt, or it folds the whole chunk when a character has more than two such bytes.
 */
#include "search/engine/text_matcher.h"

#include <cstring>
#include <utility>

#include "win16/windows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvantex {

namespace {

// Lists, in ascending order, every byte the table maps to `c`; the list is empty when no byte
// does.
std::vector<unsigned char> BytesUpperCasedTo(const UpperTable& upper, unsigned char c) {
    std::vector<unsigned char> out;
    for (int b = 0; b < 256; ++b)
        if (upper[static_cast<std::size_t>(b)] == c) out.push_back(static_cast<unsigned char>(b));
    return out;
}

} // namespace

UpperTable AnsiUpperTable() {
    std::array<char, 256> bytes{};
    for (int b = 0; b < 256; ++b)
        bytes[static_cast<std::size_t>(b)] = static_cast<char>(b);
    AnsiUpperBuff(bytes.data(), static_cast<UINT>(bytes.size()));
    UpperTable table{};
    for (std::size_t b = 0; b < 256; ++b)
        table[b] = static_cast<unsigned char>(bytes[b]);
    return table;
}

TextMatcher::TextMatcher(std::string text, bool ignore_case)
    : text_(std::move(text)), ignore_case_(ignore_case) {
    // A case-sensitive or empty text leaves the table zeroed and both lists empty; only the
    // case-ignoring path reads them.
    if (!ignore_case_ || text_.empty()) return;
    upper_ = AnsiUpperTable();
    first_cases_ = BytesUpperCasedTo(upper_, static_cast<unsigned char>(text_.front()));
    last_cases_ = BytesUpperCasedTo(upper_, static_cast<unsigned char>(text_.back()));
}

bool TextMatcher::FoundIn(const unsigned char* data, std::size_t size) const {
    if (text_.empty() || size < text_.size()) return false;
    if (!ignore_case_) return memmem(data, size, text_.data(), text_.size()) != nullptr;
    return FoundIgnoringCase(data, size);
}

// Reads text_.size() bytes from `data`, so callers pass only positions where the whole text fits;
// text_ is compared as already upper-cased.
bool TextMatcher::EqualsAt(const unsigned char* data) const {
    const auto* text = reinterpret_cast<const unsigned char*>(text_.data());
    for (std::size_t j = 0; j < text_.size(); ++j)
        if (upper_[data[j]] != text[j]) return false;
    return true;
}

bool TextMatcher::FoundByFolding(const unsigned char* data, std::size_t size) const {
    folded_.resize(size);
    for (std::size_t i = 0; i < size; ++i)
        folded_[i] = upper_[data[i]];
    return memmem(folded_.data(), size, text_.data(), text_.size()) != nullptr;
}

bool TextMatcher::FoundIgnoringCase(const unsigned char* data, std::size_t size) const {
    // A character no byte upper-cases to cannot be found at all.
    if (first_cases_.empty() || last_cases_.empty()) return false;
    if (first_cases_.size() > 2 || last_cases_.size() > 2) return FoundByFolding(data, size);
    // With a text of length 4 and a size of 20, last_offset is 3 and positions is 17: the vector
    // loop checks 0 to 15, its tail loads reaching byte 18, and the scalar loop checks 16.
    const std::size_t last_offset = text_.size() - 1;
    const std::size_t positions = size - last_offset; // where the whole text fits
    std::size_t i = 0;
#if defined(__SSE2__)
    // Each byte of the pair lists both cases (a character with one case lists it twice).
    const auto pair = [](const std::vector<unsigned char>& cases, std::size_t k) {
        return static_cast<char>(cases[k < cases.size() ? k : 0]);
    };
    const __m128i first_a = _mm_set1_epi8(pair(first_cases_, 0));
    const __m128i first_b = _mm_set1_epi8(pair(first_cases_, 1));
    const __m128i last_a = _mm_set1_epi8(pair(last_cases_, 0));
    const __m128i last_b = _mm_set1_epi8(pair(last_cases_, 1));
    for (; i + 16 <= positions; i += 16) {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + last_offset));
        const __m128i heads = _mm_or_si128(_mm_cmpeq_epi8(head, first_a), _mm_cmpeq_epi8(head, first_b));
        const __m128i tails = _mm_or_si128(_mm_cmpeq_epi8(tail, last_a), _mm_cmpeq_epi8(tail, last_b));
        // A bit is set for each of the 16 positions whose first byte is a case of the first
        // character and whose byte last_offset further on is a case of the last; candidates are
        // confirmed lowest first, and mask &= mask - 1 drops each one.
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(heads, tails)));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (EqualsAt(data + i + bit)) return true;
            mask &= mask - 1;
        }
    }
#endif
    const unsigned char first = static_cast<unsigned char>(text_.front());
    for (; i < positions; ++i)
        if (upper_[data[i]] == first && EqualsAt(data + i)) return true;
    return false;
}

} // namespace orvantex
