// One profile (.INI) file in memory, edited so that writing it back changes only what was asked.
//
// Lines keep their exact text and their own line ending; new lines take the style of the file's
// first line ending (CR LF for a new file, as DOS wrote them). Section and key names match
// case-insensitively by ANSI rules, ignoring blanks around them; the first of duplicate sections
// or keys wins. A value is the text after the first '=', without surrounding blanks and without
// one pair of matching surrounding quotes. Lines starting with ';' are comments; other lines
// without '=' are kept but are not keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::core {

class ProfileDocument {
  public:
    static ProfileDocument parse(std::string_view bytes);
    std::string serialize() const;

    std::vector<std::string> sections() const;
    // Key names of a section in file order, or nullopt when the section is missing.
    std::optional<std::vector<std::string>> keys(std::string_view section) const;
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Each returns true when the document changed.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    bool remove_key(std::string_view section, std::string_view key);
    bool remove_section(std::string_view section);

  private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        std::string text; // without its line ending
        std::string eol;  // "\r\n", "\n" or "" for a last line without one
        Kind kind = Kind::Other;
        std::string name; // section name or key, trimmed
    };

    static Line classify(std::string text, std::string eol);
    std::optional<std::size_t> find_section(std::string_view section) const;
    std::size_t section_end(std::size_t header) const; // index after the section's last line
    std::optional<std::size_t> find_key(std::size_t header, std::string_view key) const;
    void insert_line(std::size_t at, std::string text);

    std::vector<Line> lines_;
    std::string style_ = "\r\n";
};

} // namespace orv::core
