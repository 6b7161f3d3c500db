// The drag list: the text that names the dragged files while a drag runs, and the paths read back
// from it for the drop. Window-free, so that its limits can be tested on their own.
//
// From the main window's file list or the detail list the text is the current directory followed
// by a blank and each item's text ("c:\dos a.txt b.txt"); with one item the first blank becomes a
// backslash, or goes when the directory already ends with one, so that the text is that item's
// full path ("c:\a.txt", never "c:\\a.txt"). From the search result list it is the hits' full paths
// separated by blanks. DOS names and paths hold no blanks, which is what makes this work.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvantex {

// The block that holds the text, and the most characters the text may have.
inline constexpr std::size_t kDragListBytes = 16000;
inline constexpr std::size_t kDragTextLimit = 15900;
// The longest path a drop hands over.
inline constexpr std::size_t kDropPathLimit = 199;

// The text of a drag from a file list or the detail list; nullopt when it would grow past
// kDragTextLimit characters.
std::optional<std::string> FileDragText(std::string_view directory, const std::vector<std::string>& names);
// The path of item `index` (from 0) of such a text; "" past the last item.
std::string FileDragPath(std::string_view text, std::size_t index);

// The text of a drag of search hits (their full paths); nullopt past kDragTextLimit.
std::optional<std::string> SearchDragText(const std::vector<std::string>& paths);
// The `index`-th blank-separated path of such a text; "" past the last.
std::string SearchDragPath(std::string_view text, std::size_t index);

} // namespace orvantex
