/*
 * Turns a Topic into positioned pieces of text for a given width: WordsOf splits each run into
 * words that keep their following blanks and numbers the links in reading order, and FlowWords
 * places the words line by line, wrapping before a word whose visible part would pass the right
 * edge. LayoutTopic lays out the title, then each paragraph, with a bullet and indent where asked,
 * and sums the height. The caller supplies text widths through TextMetrics, and LinkAt later finds
 * the link under a point in the same coordinates.
 */
#include "topic_layout.h"

#include <algorithm>

namespace winhelp {

namespace {

// One word with the blank that follows it, so that the blanks of a line stay where they were.
struct Word {
    std::string text;
    TextKind kind;
    // Index into the layout's targets, or -1 for plain text.
    int link;
};

std::vector<Word> WordsOf(const std::vector<Run>& runs, std::vector<long>* targets) {
    std::vector<Word> words;
    for (const Run& run : runs) {
        int link = -1;
        // Every linked run gets its own index, even when two runs jump to the same context.
        if (run.target) {
            link = static_cast<int>(targets->size());
            targets->push_back(*run.target);
        }
        const TextKind kind = run.target ? TextKind::Link : TextKind::Body;
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            // "see the index" becomes "see ", "the " and "index"; "a  b" becomes "a ", " " and
            // "b".
            std::size_t end = run.text.find(' ', pos);
            end = end == std::string::npos ? run.text.size() : end + 1;
            words.push_back(Word{run.text.substr(pos, end - pos), kind, link});
            pos = end;
        }
    }
    return words;
}

std::string WithoutTrailingBlank(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Places words from `left` to `right`, wrapping; returns the y below the last line.
int FlowWords(const std::vector<Word>& words, int left, int right, int y, int line_height,
              TextKind title_or_body, const TextMetrics& m, std::vector<Piece>* pieces) {
    int x = left;
    bool line_empty = true;
    std::string blanks_before; // the blanks after the previous word
    for (const Word& w : words) {
        const TextKind kind = title_or_body == TextKind::Title ? TextKind::Title : w.kind;
        const std::string shown = WithoutTrailingBlank(w.text);
        const int shown_width = m.width(shown, kind);
        // The fit test ignores the trailing blank, so a word may end exactly at `right`; a word
        // wider than the whole line is placed alone on its line.
        if (!line_empty && x + shown_width > right) {
            x = left;
            y += line_height;
            line_empty = true;
        }
        Piece p;
        p.x = x;
        p.y = y;
        p.text = shown;
        p.width = shown_width;
        p.height = line_height;
        p.kind = kind;
        p.link = title_or_body == TextKind::Title ? -1 : w.link;
        // The words of one link on one line make one piece, so that its underline runs on.
        Piece* previous = pieces->empty() ? nullptr : &pieces->back();
        if (!shown.empty() && p.link >= 0 && previous && previous->link == p.link && previous->y == p.y) {
            // The blanks between the words join the text and the width stretches to the new word's
            // end.
            previous->text += blanks_before + shown;
            previous->width = p.x + p.width - previous->x;
        } else if (!shown.empty()) {
            pieces->push_back(p);
        }
        blanks_before = w.text.substr(shown.size());
        // The advance includes the blank, so the next word starts after it.
        x += m.width(w.text, kind);
        line_empty = false;
    }
    // An empty paragraph still takes one line.
    return y + line_height;
}

} // namespace

TopicLayout LayoutTopic(const Topic& topic, int width, const TextMetrics& m) {
    TopicLayout layout;
    // Very narrow views still get a line to wrap in: width 10 gives max(2, 9) = 9.
    const int right = std::max(width - kMargin, kMargin + 1);
    int y = kMargin;
    if (!topic.title.empty()) {
        std::vector<long> none;
        // Title words carry no links, so their numbers go into a list that is thrown away.
        const std::vector<Word> title = WordsOf({Run{topic.title, std::nullopt}}, &none);
        y = FlowWords(title, kMargin, right, y, m.titleHeight, TextKind::Title, m, &layout.pieces);
        y += m.lineHeight / 2;
    }
    for (const Paragraph& p : topic.paragraphs) {
        const std::vector<Word> words = WordsOf(p.runs, &layout.targets);
        int left = kMargin;
        if (p.bullet) {
            Piece bullet;
            // With kMargin 8 the bullet is drawn at x = 12 and its text starts at 24.
            bullet.x = kMargin + 4;
            bullet.y = y;
            bullet.text = "\x95"; // the ANSI bullet
            bullet.width = m.width(bullet.text, TextKind::Body);
            bullet.height = m.lineHeight;
            layout.pieces.push_back(bullet);
            left += kBulletIndent;
        }
        y = FlowWords(words, left, right, y, m.lineHeight, TextKind::Body, m, &layout.pieces);
        // List items sit 2 pixels apart; other paragraphs are followed by half a line.
        y += p.bullet ? 2 : m.lineHeight / 2;
    }
    layout.height = y + kMargin;
    return layout;
}

int LinkAt(const TopicLayout& layout, int x, int y) {
    for (const Piece& p : layout.pieces)
        if (p.link >= 0 && x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height) return p.link;
    return -1;
}

} // namespace winhelp
