/*
 * Builds and reads back the blank-separated drag text. FileDragText joins the directory and the
 * names, checking the limit after each append; with one name it turns the joining blank into the
 * path's backslash. FileDragPath splits the directory off at the first blank and joins it to the
 * name at `index`. Search text is just the paths joined by blanks. Every path read back is cut to
 * kDropPathLimit characters.
 */
#include "detail/drag/drag_text.h"

namespace orvantex {

namespace {

// The `index`-th word of `text` separated by single blanks; "" past the last.
std::string_view Word(std::string_view text, std::size_t index) {
    std::size_t start = 0;
    // Each pass skips one blank. Example: Word("a.txt b.txt", 1) starts at 6 and gives "b.txt";
    // Word("a b", 2) runs out of blanks and gives "".
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) return {};
        start = blank + 1;
    }
    const std::size_t end = text.find(' ', start);
    return text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
}

std::string Cut(std::string path) {
    // Longer paths are cut without notice; a path of 250 characters keeps its first 199.
    if (path.size() > kDropPathLimit) path.resize(kDropPathLimit);
    return path;
}

bool EndsWithBackslash(std::string_view text) {
    return !text.empty() && text.back() == '\\';
}

} // namespace

std::optional<std::string> FileDragText(std::string_view directory, const std::vector<std::string>& names) {
    std::string text(directory);
    if (text.size() > kDragTextLimit) return std::nullopt;
    for (const std::string& name : names) {
        text += ' ';
        text += name;
        if (text.size() > kDragTextLimit) return std::nullopt;
    }
    if (names.size() == 1) {
        const std::size_t blank = directory.size();
        if (EndsWithBackslash(directory))
            text.erase(blank, 1);
        else
            text[blank] = '\\';
    }
    return text;
}

std::string FileDragPath(std::string_view text, std::size_t index) {
    const std::size_t blank = text.find(' ');
    // A text without a blank is one full path, which is item 0 only.
    if (blank == std::string_view::npos) return index == 0 ? Cut(std::string(text)) : std::string();
    const std::string_view directory = text.substr(0, blank);
    // Example: "c:\dos a.txt b.txt" with index 1 gives "c:\dos" and "b.txt", joined as
    // "c:\dos\b.txt".
    const std::string_view name = Word(text.substr(blank + 1), index);
    if (name.empty()) return {};
    std::string path(directory);
    if (!EndsWithBackslash(directory)) path += '\\';
    path += name;
    return Cut(std::move(path));
}

std::optional<std::string> SearchDragText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        // The first path gets no blank before it, so it is word 0 for SearchDragPath.
        if (!text.empty()) text += ' ';
        text += path;
        if (text.size() > kDragTextLimit) return std::nullopt;
    }
    return text;
}

std::string SearchDragPath(std::string_view text, std::size_t index) {
    return Cut(std::string(Word(text, index)));
}

} // namespace orvantex
