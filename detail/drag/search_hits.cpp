/*
 * Collects the full paths of the selected search result rows for a drag. Each selected row is
 * tested for a leading '[', and its path is read from the row's item data. Rows with empty text,
 * no item data or an error value add nothing.
 */
#include "detail/drag/search_hits.h"

#include <cstring>

#include "win16/windows.h"

namespace orvantex {

namespace {

bool IsDirectoryRow(HWND list, int row) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length <= 0) return false;
    // One extra byte for the terminator that LB_GETTEXT writes.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    return text[0] == '[';
}

std::string HitPath(HWND list, int row) {
    const LRESULT data = SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    if (data == LB_ERR || data == 0) return {};
    return reinterpret_cast<const char*>(data);
}

} // namespace

std::vector<std::string> SelectedHitPaths(HWND list) {
    std::vector<std::string> paths;
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    // An LB_ERR count is negative, so the loop then runs over no rows.
    for (LRESULT row = 0; row < count; ++row) {
        const int r = static_cast<int>(row);
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(r), 0) <= 0 || IsDirectoryRow(list, r)) continue;
        std::string path = HitPath(list, r);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace orvantex
