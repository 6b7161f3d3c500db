// Where the words of a topic go in a view of a given width: the title on top, then the
// paragraphs word-wrapped, bullets indented. Window-free: the caller measures the text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "help_file.h"

namespace winhelp {

enum class TextKind { Title, Body, Link };

struct Piece {
    int x = 0, y = 0, width = 0, height = 0; // in the topic's own coordinates (y grows down)
    std::string text;
    TextKind kind = TextKind::Body;
    int link = -1; // the index into TopicLayout::targets for the pieces of a link
};

struct TextMetrics {
    std::function<int(std::string_view, TextKind)> width;
    int titleHeight = 16;
    int lineHeight = 14;
};

struct TopicLayout {
    std::vector<Piece> pieces;
    std::vector<long> targets; // the context each link jumps to, in reading order
    int height = 0;            // of the whole topic, margins included
};

inline constexpr int kMargin = 8;
inline constexpr int kBulletIndent = 16;

TopicLayout LayoutTopic(const Topic& topic, int width, const TextMetrics& metrics);

// The link under a point of the topic, or -1.
int LinkAt(const TopicLayout& layout, int x, int y);

} // namespace winhelp
