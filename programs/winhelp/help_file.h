// The help file: topics with context numbers, titles, paragraphs and links, read from the
// project's own text format (docs/winhelp.md). Window-free, so that tests and the check of the
// shipped files need no window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winhelp {

// A piece of a paragraph: plain text, or a link that jumps to the topic with `target`.
struct Run {
    std::string text;
    std::optional<long> target;
};

struct Paragraph {
    bool bullet = false; // drawn indented after a bullet
    std::vector<Run> runs;
};

struct Topic {
    long context = 0;
    std::string title;
    std::vector<std::string> keywords;
    std::vector<Paragraph> paragraphs;
};

struct HelpFile {
    std::string title;         // the caption of the help window
    long contents = 0;         // the topic HELP_INDEX shows
    std::vector<Topic> topics; // in file order: the browse sequence

    const Topic* Find(long context) const;
    // The index of the topic in `topics`, or -1.
    int IndexOf(long context) const;
    // Every keyword with the topic it names, sorted without regard to case.
    std::vector<std::pair<std::string, long>> Keywords() const;
};

struct ParseResult {
    std::optional<HelpFile> file;
    std::string error; // "line 12: ..." when `file` is empty
};

// Reads the text of a help file. A file without its "@help" line, a topic line without a
// number, a context used twice, an unclosed link or a link to a context the file lacks is
// refused with the line it was found on.
ParseResult ParseHelpFile(std::string_view text);

} // namespace winhelp
