/*
 * Holds one profile file as a list of lines, each tagged as a section header, a key entry or other
 * text, and edits that list so that serialize writes every untouched line back byte for byte.
 * parse splits on '\n' and records each line's own ending. Lookups find the first matching header,
 * then scan only up to the next header for a key. Edits insert or erase whole lines, and
 * insert_line gives an ending to any unterminated line before the new one, using the style taken
 * from the first ending parse saw.
 */
#include "core/profile_document.h"

#include "core/ansi_case.h"

namespace orv::core {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string value_of(std::string_view line) {
    // Called only on Entry lines, which always contain '=', so find never misses. For "Port =
    // 'COM1'" the trimmed text is 'COM1' and the matching quotes are stripped to COM1. A lone
    // quote or unmatched quotes stay in the value.
    std::string_view v = trim(line.substr(line.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v);
}

// A value or name may not break the line structure of the file.
std::string_view first_line(std::string_view s) { return s.substr(0, s.find_first_of("\r\n")); }

}  // namespace

ProfileDocument::Line ProfileDocument::classify(std::string text, std::string eol) {
    Line line{std::move(text), std::move(eol), Kind::Other, {}};
    std::string_view t = trim(line.text);
    if (!t.empty() && t.front() == '[') {
        std::size_t close = t.find(']');
        line.kind = Kind::Section;
        // A header without ']' takes the rest of the line as its name. For "[Fonts] x", close is 6
        // and the name is "Fonts".
        line.name = std::string(trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    } else if (!t.empty() && t.front() != ';' && t.find('=') != std::string_view::npos) {
        line.kind = Kind::Entry;
        line.name = std::string(trim(t.substr(0, t.find('='))));
    }
    return line;
}

ProfileDocument ProfileDocument::parse(std::string_view bytes) {
    ProfileDocument doc;
    bool style_known = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t nl = bytes.find('\n', pos);
        std::string_view text = bytes.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // A view of a literal, made a string once: assigning short literals to one string in turn
        // makes GCC 12 at -O3 warn of an uninitialised read (-Wmaybe-uninitialized).
        std::string_view eol;
        // Only a piece followed by '\n' gets an ending, and only one '\r' right before it is
        // stripped. A final piece without '\n' keeps an empty ending, so a file lacking a trailing
        // newline is written back the same. A file ending in '\n' adds no extra empty line.
        if (nl != std::string_view::npos) {
            const bool cr = !text.empty() && text.back() == '\r';
            if (cr) text.remove_suffix(1);
            eol = cr ? "\r\n" : "\n";
            // When no line has an ending, style_ keeps its CR LF default.
            if (!style_known) {
                doc.style_ = std::string(eol);
                style_known = true;
            }
        }
        doc.lines_.push_back(classify(std::string(text), std::string(eol)));
        pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    return doc;
}

std::string ProfileDocument::serialize() const {
    std::string out;
    for (const Line& l : lines_) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

std::optional<std::size_t> ProfileDocument::find_section(std::string_view section) const {
    std::string_view want = trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && ansi_equal_nocase(lines_[i].name, want)) return i;
    }
    return std::nullopt;
}

std::size_t ProfileDocument::section_end(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
    return i;
}

std::optional<std::size_t> ProfileDocument::find_key(std::size_t header, std::string_view key) const {
    std::string_view want = trim(key);
    // The scan stops at the next header, so a key that appears only in a later duplicate of the
    // section is never found.
    for (std::size_t i = header + 1, end = section_end(header); i < end; ++i) {
        if (lines_[i].kind == Kind::Entry && ansi_equal_nocase(lines_[i].name, want)) return i;
    }
    return std::nullopt;
}

std::vector<std::string> ProfileDocument::sections() const {
    std::vector<std::string> out;
    for (const Line& l : lines_) {
        if (l.kind == Kind::Section) out.push_back(l.name);
    }
    return out;
}

std::optional<std::vector<std::string>> ProfileDocument::keys(std::string_view section) const {
    auto header = find_section(section);
    if (!header) return std::nullopt;
    std::vector<std::string> out;
    for (std::size_t i = *header + 1, end = section_end(*header); i < end; ++i) {
        if (lines_[i].kind == Kind::Entry) out.push_back(lines_[i].name);
    }
    return out;
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const {
    auto header = find_section(section);
    if (!header) return std::nullopt;
    auto line = find_key(*header, key);
    if (!line) return std::nullopt;
    return value_of(lines_[*line].text);
}

void ProfileDocument::insert_line(std::size_t at, std::string text) {
    // The line before a new line must end, even if it was the file's unterminated last line.
    if (at > 0 && lines_[at - 1].eol.empty()) lines_[at - 1].eol = style_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), classify(std::move(text), style_));
}

bool ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    std::string_view v = first_line(value);
    auto header = find_section(section);
    if (!header) {
        // Separates a new section from the one before by a single blank line, unless the document
        // is empty or already ends with a blank line.
        if (!lines_.empty() && !trim(lines_.back().text).empty()) insert_line(lines_.size(), "");
        // Built by appending: "[" + a temporary string makes GCC 12 at -O3 warn of a false overlap.
        std::string header_line = "[";
        header_line += trim(first_line(section));
        header_line += ']';
        insert_line(lines_.size(), header_line);
        insert_line(lines_.size(), std::string(trim(first_line(key))) + "=" + std::string(v));
        return true;
    }
    if (auto line = find_key(*header, key)) {
        // Compares against the unquoted value. Setting COM1 on the line k = "COM1" returns false
        // and keeps the quotes and spacing.
        if (value_of(lines_[*line].text) == v) return false;  // already so; the line stays as it is
        // Keeps the key's spelling as stored but drops the original spacing and quotes.
        lines_[*line].text = lines_[*line].name + "=" + std::string(v);
        return true;
    }
    // After the section's last non-blank line, so blank lines between sections stay between them.
    std::size_t at = section_end(*header);
    while (at > *header + 1 && trim(lines_[at - 1].text).empty()) --at;
    insert_line(at, std::string(trim(first_line(key))) + "=" + std::string(v));
    return true;
}

bool ProfileDocument::remove_key(std::string_view section, std::string_view key) {
    auto header = find_section(section);
    if (!header) return false;
    auto line = find_key(*header, key);
    if (!line) return false;
    // Only the first matching key goes, so a duplicate further down then becomes the visible one.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool ProfileDocument::remove_section(std::string_view section) {
    auto header = find_section(section);
    if (!header) return false;
    std::size_t end = section_end(*header);
    // Erases from the header up to the next header, including the section's comments and the blank
    // lines that follow it.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header), lines_.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
}

}  // namespace orv::core
