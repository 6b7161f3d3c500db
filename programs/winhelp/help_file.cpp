/*
 * Parses a plain-text help source into a HelpFile. The source is made of `@help`, `@contents`,
 * `@topic` and `@keywords` directives, comment lines beginning with ';', and text lines that form
 * paragraphs with links written {text|context}. Parser reads the lines once, appending topics and
 * paragraphs as it goes and noting each link as pending; after the last line it checks the header,
 * the link targets and the contents topic. The first error stops parsing and is returned as "line
 * N: message". HelpFile looks topics up by a linear search and lists keywords sorted without
 * regard to case.
 */
#include "help_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace winhelp {

namespace {

// Removes leading and trailing whitespace; a line of blanks becomes empty.
std::string Trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The whole text must be a decimal number that is not negative: "12" passes, while "12a", "-3" and
// "" fail. strtol also accepts leading blanks and a '+'.
bool ParseNumber(std::string_view text, long* out) {
    const std::string s(text);
    if (s.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || value < 0) return false;
    *out = value;
    return true;
}

// A link waiting for the check that its target exists, with the line that named it.
struct PendingLink {
    long target;
    int line;
};

class Parser {
  public:
    ParseResult Parse(std::string_view text) {
        std::size_t pos = 0;
        // The `<=` test lets a last line without a newline be read. line_ counts from 1 and names
        // the line in every message.
        while (pos <= text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++line_;
            if (!Line(line)) return Failed();
            if (end == text.size()) break;
            pos = end + 1;
        }
        // Fail writes error_ with the line number, and Failed hands error_ back.
        if (!seen_header_) return Fail("the file does not begin with an @help line"), Failed();
        // Links are checked only after every topic is known, so a link may point forward; the
        // error names the link's own line.
        for (const PendingLink& link : links_)
            if (!file_.Find(link.target)) {
                line_ = link.line;
                return Fail("a link to the missing topic " + std::to_string(link.target)), Failed();
            }
        if (file_.topics.empty()) {
            // This error carries no line number.
            error_ = "the file has no topic";
            return Failed();
        }
        // Without @contents, the first topic becomes the contents.
        if (!has_contents_)
            file_.contents = file_.topics.front().context;
        else if (!file_.Find(file_.contents)) {
            line_ = contents_line_;
            return Fail("@contents names a missing topic"), Failed();
        }
        ParseResult r;
        r.file = std::move(file_);
        return r;
    }

  private:
    // A ';' or '@' counts only in the first column. Blank lines before the header are allowed;
    // after it, a blank line closes the open paragraph.
    bool Line(std::string_view line) {
        if (!line.empty() && line.front() == ';') return true;
        if (!line.empty() && line.front() == '@') return Directive(line.substr(1));
        if (!seen_header_) {
            if (Trimmed(line).empty()) return true;
            return Fail("the file does not begin with an @help line");
        }
        const std::string text = Trimmed(line);
        if (text.empty()) {
            open_ = false;
            return true;
        }
        if (file_.topics.empty()) return Fail("text before the first @topic");
        Topic& topic = file_.topics.back();
        // A line beginning "- " always starts a new bullet paragraph. Any other line joins the
        // open paragraph after a space: "Hello" then "world" gives "Hello world".
        const bool bullet = text.rfind("- ", 0) == 0;
        if (!open_ || bullet) {
            topic.paragraphs.emplace_back();
            topic.paragraphs.back().bullet = bullet;
            open_ = true;
        } else {
            AddText(topic.paragraphs.back(), " ");
        }
        return AddRuns(topic.paragraphs.back(),
                       bullet ? std::string_view(text).substr(2) : std::string_view(text));
    }

    bool Directive(std::string_view body) {
        // The name runs to the first space and is lower-cased: "@TOPIC 5 Intro" gives name "topic"
        // and rest "5 Intro".
        const std::size_t blank = body.find(' ');
        const std::string name = Lower(std::string(body.substr(0, blank)));
        const std::string rest = blank == std::string_view::npos ? "" : Trimmed(body.substr(blank + 1));
        // Every directive closes the open paragraph, so text after it starts a new one.
        open_ = false;
        if (name == "help") {
            if (seen_header_) return Fail("a second @help line");
            seen_header_ = true;
            file_.title = rest;
            return true;
        }
        if (!seen_header_) return Fail("the file does not begin with an @help line");
        if (name == "contents") {
            if (!ParseNumber(rest, &file_.contents)) return Fail("@contents needs a context number");
            has_contents_ = true;
            contents_line_ = line_;
            return true;
        }
        if (name == "topic") {
            const std::size_t gap = rest.find(' ');
            Topic topic;
            // "5 Intro" gives context 5 and title "Intro"; "5" alone gives an empty title.
            if (!ParseNumber(std::string_view(rest).substr(0, gap), &topic.context))
                return Fail("@topic needs a context number");
            // A context may name one topic only; a second use fails.
            if (file_.Find(topic.context))
                return Fail("the context " + std::to_string(topic.context) + " is used twice");
            topic.title = gap == std::string::npos ? "" : Trimmed(std::string_view(rest).substr(gap + 1));
            file_.topics.push_back(std::move(topic));
            return true;
        }
        if (name == "keywords") {
            if (file_.topics.empty()) return Fail("@keywords before the first @topic");
            std::size_t pos = 0;
            // The words are split at ';' and trimmed, and empty ones are dropped: "print; ;Files"
            // gives "print" and "Files".
            while (pos <= rest.size()) {
                std::size_t end = rest.find(';', pos);
                if (end == std::string::npos) end = rest.size();
                const std::string word = Trimmed(std::string_view(rest).substr(pos, end - pos));
                if (!word.empty()) file_.topics.back().keywords.push_back(word);
                pos = end + 1;
            }
            return true;
        }
        return Fail("unknown directive @" + name);
    }

    // Text is merged into the last run when that run is not a link, so text after a link starts a
    // new run.
    static void AddText(Paragraph& p, std::string_view text) {
        if (text.empty()) return;
        if (!p.runs.empty() && !p.runs.back().target)
            p.runs.back().text += text;
        else
            p.runs.push_back(Run{std::string(text), std::nullopt});
    }

    // Plain text with links written {text|context}.
    bool AddRuns(Paragraph& p, std::string_view text) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t open = text.find('{', pos);
            if (open == std::string_view::npos) {
                AddText(p, text.substr(pos));
                break;
            }
            AddText(p, text.substr(pos, open - pos));
            const std::size_t close = text.find('}', open);
            if (close == std::string_view::npos) return Fail("a link without its closing }");
            const std::string_view link = text.substr(open + 1, close - open - 1);
            const std::size_t bar = link.rfind('|');
            long target = 0;
            if (bar == std::string_view::npos || !ParseNumber(Trimmed(link.substr(bar + 1)), &target))
                return Fail("a link needs the form {text|context}");
            const std::string shown = Trimmed(link.substr(0, bar));
            if (shown.empty()) return Fail("a link without text");
            p.runs.push_back(Run{shown, target});
            // The target is checked only after the whole file is read, so the line is kept for the
            // error message.
            links_.push_back(PendingLink{target, line_});
            pos = close + 1;
        }
        return true;
    }

    bool Fail(const std::string& message) {
        error_ = "line " + std::to_string(line_) + ": " + message;
        return false;
    }
    ParseResult Failed() const {
        ParseResult r;
        r.error = error_;
        return r;
    }

    HelpFile file_;
    std::vector<PendingLink> links_;
    std::string error_;
    int line_ = 0;
    int contents_line_ = 0;
    bool seen_header_ = false;
    bool has_contents_ = false;
    bool open_ = false; // a paragraph takes the next text line
};

} // namespace

// The pointer points into `topics` and stays valid only while that vector is not changed.
const Topic* HelpFile::Find(long context) const {
    const int i = IndexOf(context);
    return i < 0 ? nullptr : &topics[static_cast<std::size_t>(i)];
}

int HelpFile::IndexOf(long context) const {
    for (std::size_t i = 0; i < topics.size(); ++i)
        if (topics[i].context == context) return static_cast<int>(i);
    return -1;
}

std::vector<std::pair<std::string, long>> HelpFile::Keywords() const {
    std::vector<std::pair<std::string, long>> all;
    for (const Topic& t : topics)
        for (const std::string& k : t.keywords)
            all.emplace_back(k, t.context);
    // stable_sort keeps the topics' order among equal keywords, and the comparison ignores case.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
    return all;
}

ParseResult ParseHelpFile(std::string_view text) {
    // A new Parser for each call, so no state carries from one file to the next.
    return Parser().Parse(text);
}

} // namespace winhelp
