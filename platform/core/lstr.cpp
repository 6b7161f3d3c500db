// The lstr* string calls. Null pointers are tolerated (they give 0 or nullptr) where the target
// would have faulted.
#include <cstring>

#include "core/collation.h"
#include "win16/kernel.h"

int lstrlen(LPCSTR text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
    if (!destination || !source) return nullptr;
    // memmove, so overlapping source and destination still copy correctly.
    std::memmove(destination, source, std::strlen(source) + 1);
    return destination;
}

// Copies at most max_count - 1 characters and always terminates: max_count 4 with "hello" gives
// "hel". With max_count 0 or below, nothing is written.
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int max_count) {
    if (!destination || !source || max_count <= 0) return destination;
    std::size_t n = 0;
    while (n + 1 < static_cast<std::size_t>(max_count) && source[n])
        ++n;
    std::memmove(destination, source, n);
    destination[n] = '\0';
    return destination;
}

LPSTR lstrcat(LPSTR destination, LPCSTR source) {
    if (!destination || !source) return nullptr;
    std::memmove(destination + std::strlen(destination), source, std::strlen(source) + 1);
    return destination;
}

// A null pointer compares as an empty string, so it equals "" and sorts before any non-empty
// string.
int lstrcmp(LPCSTR a, LPCSTR b) {
    return orv::core::collate(a ? a : "", b ? b : "");
}
int lstrcmpi(LPCSTR a, LPCSTR b) {
    return orv::core::collate_nocase(a ? a : "", b ? b : "");
}
