/*
 * Builds one 256-entry table of three weights per byte at compile time, handing out rising primary
 * numbers group by group, then compares strings by looking each byte up in that table. A
 * comparison makes one full pass over both strings per level: primary, then secondary, then
 * tertiary for the case-sensitive call. The first pass that finds a difference decides. The public
 * calls only read the table, which is never written after it is built.
 */
#include "core/collation.h"

#include <array>

namespace orv::core {

namespace {

// The secondary weight of a letter. The order of the enumerators is the order in which accents
// sort. Because kPlain is 0, plain letters get the same secondary weight as every non-letter.
enum Accent : std::uint8_t {
    kPlain,
    kAcute,
    kGrave,
    kCircumflex,
    kDiaeresis,
    kTilde,
    kRing,
    kCedilla,
    kCaron,
    kStroke,
    kLigature,
    kSharp,
    kOrdinal,
};

// One accented lower-case byte and the base letter whose primary weight it borrows.
struct Variant {
    std::uint8_t byte; // the lower-case form, or the only form
    char base;         // the letter it sorts with
    Accent accent;
};

// Accented lower-case letters (their upper-case partners follow through ansi_upper).
constexpr Variant kVariants[] = {
    {0xE1, 'a', kAcute},      {0xE0, 'a', kGrave},      {0xE2, 'a', kCircumflex}, {0xE4, 'a', kDiaeresis},
    {0xE3, 'a', kTilde},      {0xE5, 'a', kRing},       {0xE6, 'a', kLigature},   {0xAA, 'a', kOrdinal},
    {0xE7, 'c', kCedilla},    {0xF0, 'd', kStroke},     {0xE9, 'e', kAcute},      {0xE8, 'e', kGrave},
    {0xEA, 'e', kCircumflex}, {0xEB, 'e', kDiaeresis},  {0xED, 'i', kAcute},      {0xEC, 'i', kGrave},
    {0xEE, 'i', kCircumflex}, {0xEF, 'i', kDiaeresis},  {0xF1, 'n', kTilde},      {0xF3, 'o', kAcute},
    {0xF2, 'o', kGrave},      {0xF4, 'o', kCircumflex}, {0xF6, 'o', kDiaeresis},  {0xF5, 'o', kTilde},
    {0xF8, 'o', kStroke},     {0x9C, 'o', kLigature},   {0xBA, 'o', kOrdinal},    {0x9A, 's', kCaron},
    {0xDF, 's', kSharp},      {0xFA, 'u', kAcute},      {0xF9, 'u', kGrave},      {0xFB, 'u', kCircumflex},
    {0xFC, 'u', kDiaeresis},  {0xFD, 'y', kAcute},      {0xFF, 'y', kDiaeresis},  {0x9E, 'z', kCaron},
};

// make_weights gives the bytes listed here control-character weights instead of symbol weights.
constexpr bool is_undefined_1252(int c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Primaries come from a running counter in group order, so where a byte is placed in this function
// decides where it sorts, and moving a loop moves a whole group. Byte 0 is never placed and keeps
// all-zero weights.
constexpr std::array<CollationWeights, 256> make_weights() {
    std::array<CollationWeights, 256> w{};
    std::uint16_t next = 1; // 0 is the end of the string
    auto place = [&w](int c, std::uint16_t primary, std::uint8_t secondary, std::uint8_t tertiary) {
        w[c] = CollationWeights{primary, secondary, tertiary};
    };
    // Control characters, in code order.
    for (int c = 1; c < 256; ++c) {
        if (c < 0x20 || c == 0x7F || is_undefined_1252(c)) place(c, next++, 0, 0);
    }
    place(0x20, next++, 0, 0);
    place(0xA0, next++, 0, 0);
    // Punctuation and symbols: ASCII first, then the rest of the code page.
    for (int c = 0x21; c < 0x7F; ++c) {
        bool letter_or_digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter_or_digit) place(c, next++, 0, 0);
    }
    // This second symbol pass skips 0xA0, which was already placed beside the blank. It also skips
    // every byte the letter test accepts, since those get letter weights later.
    for (int c = 0x80; c < 0x100; ++c) {
        if (is_undefined_1252(c) || c == 0xA0) continue;
        bool letter = c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E ||
                      c == 0x9F || c == 0xAA || c == 0xB5 || c == 0xBA ||
                      (c >= 0xC0 && c != 0xD7 && c != 0xF7);
        if (!letter) place(c, next++, 0, 0);
    }
    for (int c = '0'; c <= '9'; ++c)
        place(c, next++, 0, 0);
    // Letters: each base letter takes one primary weight, shared by its accented forms.
    std::uint16_t letter_base = next;
    for (int c = 'a'; c <= 'z'; ++c) {
        place(c, static_cast<std::uint16_t>(letter_base + (c - 'a')), kPlain, 0);
        place(c - 32, static_cast<std::uint16_t>(letter_base + (c - 'a')), kPlain, 1);
    }
    // Nothing has advanced next since letter_base was taken, so this moves it past the 26 letter
    // primaries; thorn and the micro sign then land after z.
    next = static_cast<std::uint16_t>(letter_base + 26);
    // The symbol pass skipped the variant bytes, so this is their only placement. Each gets the
    // primary of its base letter, its accent as secondary, and tertiary 0; for example 0xE9 gets
    // the primary of 'e' with kAcute.
    for (const Variant& v : kVariants) {
        auto primary = static_cast<std::uint16_t>(letter_base + (v.base - 'a'));
        place(v.byte, primary, v.accent, 0);
    }
    // Upper-case partners of the accented letters.
    for (int c = 0xC0; c <= 0xDE; ++c) {
        // Each upper-case byte copies the weights of the byte 32 above it, with tertiary 1. 0xD7
        // is skipped because it kept a symbol weight. The range stops at 0xDE, so 0xDF keeps its
        // own sharp-s weight. The thorn placement below overwrites 0xDE, so it must stay after
        // this loop.
        if (c != 0xD7) place(c, w[c + 32].primary, w[c + 32].secondary, 1);
    }
    // These upper-case partners lie outside the 0xC0 block and are not 32 apart from their
    // lower-case forms, so each is tied by hand to its partner's primary.
    place(0x8A, w[0x9A].primary, kCaron, 1);
    place(0x8C, w[0x9C].primary, kLigature, 1);
    place(0x8E, w[0x9E].primary, kCaron, 1);
    place(0x9F, w[0xFF].primary, kDiaeresis, 1);
    // Thorn after z, then micro sign.
    std::uint16_t thorn = next++;
    place(0xFE, thorn, 0, 0);
    place(0xDE, thorn, 0, 1);
    place(0xB5, next++, 0, 0);
    return w;
}

constexpr std::array<CollationWeights, 256> kWeights = make_weights();

// Compares the weights that `level` picks over the common prefix; only when that prefix is equal
// does length decide, shorter first. On the primary level, "ab" against "abc" gives -1, while "b"
// against "abc" gives 1 from the first byte.
template <class Level> int compare_level(std::string_view a, std::string_view b, Level level) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int wa = level(kWeights[static_cast<std::uint8_t>(a[i])]);
        int wb = level(kWeights[static_cast<std::uint8_t>(b[i])]);
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

// Each level is a full pass, so a primary difference anywhere beats any accent or case difference
// earlier in the string. "Ab" against "ac" gives -1 from b < c, even though A sorts after a at the
// tertiary level. "áb" against "ab" ties on primaries and gives 1 from acute over plain.
int compare_levels(std::string_view a, std::string_view b, bool with_case) {
    if (int r = compare_level(a, b, [](CollationWeights w) { return int(w.primary); })) return r;
    if (int r = compare_level(a, b, [](CollationWeights w) { return int(w.secondary); })) return r;
    if (!with_case) return 0;
    return compare_level(a, b, [](CollationWeights w) { return int(w.tertiary); });
}

} // namespace

// A direct table lookup; byte 0 gives all-zero weights.
CollationWeights collation_weights(std::uint8_t c) {
    return kWeights[c];
}

int collate(std::string_view a, std::string_view b) {
    return compare_levels(a, b, true);
}
// Stops after the accent level, so "ab" and "AB" compare equal but "ab" and "áb" do not.
int collate_nocase(std::string_view a, std::string_view b) {
    return compare_levels(a, b, false);
}

} // namespace orv::core
