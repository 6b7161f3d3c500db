/*
 * Builds the font catalog from the fonts.dir indexes of three folders under the root, and names
 * the outline file that stands in for a family and style. The constructor reads each index line by
 * line, skips the first, and hands every other line to add_index_line. That function splits the
 * XLFD name, keeps only entries that pass its filters, and records parsed fields. The final sort
 * fixes the order choose() walks, so its first-lowest-score tie break comes out the same every
 * time.
 */
#include "gdi/font_catalog.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace orv::gdi {

namespace {

std::vector<std::string_view> split_xlfd(std::string_view name) {
    // Every dash ends a field and empty fields are kept. "-adobe-times-..." yields an empty field
    // 0, a full XLFD yields 15 fields, and "a--b" yields "a", "", "b".
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = name.find('-', start);
        fields.push_back(
            name.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    return fields;
}

std::optional<int> parse_int(std::string_view s) {
    // No sign or other non-digit is accepted, and at most six digits keeps the value within an
    // int.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Only the families logical fonts map onto; Lucida is left out on purpose (its licence forbids
// changes, and we would embolden it).
std::optional<FontFamily> family_of(std::string_view foundry, std::string_view family) {
    if (foundry == "adobe") {
        if (family == "helvetica") return FontFamily::Helvetica;
        if (family == "times") return FontFamily::Times;
        if (family == "courier") return FontFamily::Courier;
        if (family == "new century schoolbook") return FontFamily::Schoolbook;
    }
    if (foundry == "misc" && family == "fixed") return FontFamily::Fixed;
    return std::nullopt;
}

} // namespace

FontCatalog::FontCatalog(std::string root, std::string outline_root)
    : root_(std::move(root)), outline_root_(std::move(outline_root)) {
    for (const char* folder : {"75dpi", "100dpi", "misc"}) {
        const std::string dir = root_ + "/" + folder;
        // A missing folder or index gives a failed stream, getline fails at once, and that folder
        // adds nothing.
        std::ifstream index(dir + "/fonts.dir");
        std::string line;
        bool first = true;
        while (std::getline(index, line)) {
            if (first) { // the first line is the count of entries
                first = false;
                continue;
            }
            add_index_line(dir, line);
        }
    }
    // A stable order, so that ties go the same way on every machine.
    std::stable_sort(entries_.begin(), entries_.end(), [](const CatalogEntry& a, const CatalogEntry& b) {
        if (a.family != b.family) return a.family < b.family;
        if (a.pixel_size != b.pixel_size) return a.pixel_size < b.pixel_size;
        if (a.resolution != b.resolution) return a.resolution < b.resolution;
        return a.path < b.path;
    });
}

void FontCatalog::add_index_line(const std::string& folder, std::string_view line) {
    // Only the first space splits, because XLFD family names may contain spaces, as in "new
    // century schoolbook".
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return;
    const std::string_view file = line.substr(0, space);
    std::string_view name = line.substr(space + 1);
    // Trailing carriage returns and spaces are cut so that the last field still equals "1" in CRLF
    // indexes.
    while (!name.empty() && (name.back() == '\r' || name.back() == ' '))
        name.remove_suffix(1);
    const auto f = split_xlfd(name);
    // The name must have exactly 15 fields and begin with a dash.
    if (f.size() != 15 || !f[0].empty()) return;
    if (f[13] != "iso10646" || f[14] != "1") return; // the Unicode files carry every 1252 character
    if (!f[6].empty()) return;                       // "ja", "ko": other scripts
    const auto family = family_of(f[1], f[2]);
    const auto pixel = parse_int(f[7]);
    const auto resolution = parse_int(f[10]);
    const auto average = parse_int(f[12]);
    // Fields such as "*" fail parse_int and drop the line, as do unknown families and pixel sizes
    // of 0.
    if (!family || !pixel || !resolution || !average || *pixel <= 0) return;
    CatalogEntry e;
    e.path = folder + "/" + std::string(file);
    e.family = *family;
    e.bold = f[3] == "bold";
    e.slanted = f[4] == "o" || f[4] == "i";
    // Any set width other than "normal" counts as condensed.
    e.condensed = f[5] != "normal";
    e.pixel_size = *pixel;
    e.average_width = *average;
    e.resolution = *resolution;
    entries_.push_back(std::move(e));
}

std::string FontCatalog::outline_path(FontFamily family, bool bold, bool italic) const {
    std::string name;
    switch (family) {
        case FontFamily::Helvetica: name = "LiberationSans"; break;
        case FontFamily::Times:
        case FontFamily::Schoolbook: name = "LiberationSerif"; break;
        case FontFamily::Courier:
        case FontFamily::Fixed: name = "LiberationMono"; break;
    }
    // For example, Times bold italic maps to outline_root/LiberationSerif-BoldItalic.ttf.
    std::string style = bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
    return outline_root_ + "/" + name + "-" + style + ".ttf";
}

} // namespace orv::gdi
