// Drop blocks and the drag-and-drop calls that read them.
#include "shell/drop.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"
#include "win16/kernel.h"
#include "win16/shell.h"
#include "win16/user.h"

namespace orv::shell {

namespace {

// Reads two bytes with no bounds check; parse_drop_block checks for at least 8 bytes before
// reading offsets 0 through 7.
WORD le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<WORD>(b[at] | (b[at + 1] << 8));
}

void put16(std::uint8_t* p, WORD v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// A locked view of a drop block for the duration of one call.
class LockedDrop {
  public:
    // A size of zero, which a bad handle gives, leaves the block unlocked and makes contents()
    // return nullopt.
    explicit LockedDrop(HDROP h) : handle_(h) {
        size_ = GlobalSize(h);
        data_ = size_ ? static_cast<const std::uint8_t*>(GlobalLock(h)) : nullptr;
    }
    ~LockedDrop() {
        // Unlocks only what this object locked, so each call leaves the block's lock count as it
        // found it.
        if (data_) GlobalUnlock(handle_);
    }
    LockedDrop(const LockedDrop&) = delete;
    LockedDrop& operator=(const LockedDrop&) = delete;
    std::optional<DropContents> contents() const {
        if (!data_) return std::nullopt;
        return parse_drop_block(std::span<const std::uint8_t>(data_, size_));
    }

  private:
    HDROP handle_;
    DWORD size_ = 0;
    const std::uint8_t* data_ = nullptr;
};

} // namespace

HDROP make_drop_block(const std::vector<std::string>& ansi_paths, POINT point, bool nonclient) {
    // One byte per path for its zero, plus the final zero. {"A.TXT","B"} needs 8 + 6 + 2 + 1 = 17
    // bytes.
    std::size_t size = kDropHeaderSize + 1;
    for (const auto& p : ansi_paths)
        size += p.size() + 1;
    if (size > 0xFFFFFFFFu) return 0;
    // GMEM_ZEROINIT already puts every terminator and the final zero in place, so the loop below
    // copies only path bytes.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    if (!h) return 0;
    auto* p = static_cast<std::uint8_t*>(GlobalLock(h));
    put16(p, kDropHeaderSize);
    // Points beyond the INT16 range are clamped. For example, x = 40000 is stored as 32767.
    put16(p + 2, static_cast<WORD>(static_cast<INT16>(std::clamp(point.x, -32768, 32767))));
    put16(p + 4, static_cast<WORD>(static_cast<INT16>(std::clamp(point.y, -32768, 32767))));
    put16(p + 6, nonclient ? 1 : 0);
    std::size_t at = kDropHeaderSize;
    for (const auto& path : ansi_paths) {
        // A zero inside a path would end it early and shift the rest: keep only what comes before.
        std::size_t n = std::min(path.size(), path.find('\0'));
        std::memcpy(p + at, path.data(), n);
        at += n + 1;
    }
    GlobalUnlock(h);
    return h;
}

std::optional<DropContents> parse_drop_block(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kDropHeaderSize) return std::nullopt;
    WORD first = le16(bytes, 0);
    // The first path must start at or after the header and inside the block. first equal to the
    // size yields an empty list.
    if (first < kDropHeaderSize || first > bytes.size()) return std::nullopt;
    DropContents out;
    out.point.x = static_cast<INT16>(le16(bytes, 2));
    out.point.y = static_cast<INT16>(le16(bytes, 4));
    out.nonclient = le16(bytes, 6) != 0;
    std::size_t pos = first;
    // Stops at a zero where a path would begin, or at the block's end. A path missing its zero
    // takes stop equal to the size, and pos then passes the end.
    while (pos < bytes.size() && bytes[pos] != 0) {
        auto end = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end(), std::uint8_t{0});
        std::size_t stop = static_cast<std::size_t>(end - bytes.begin());
        out.paths.emplace_back(reinterpret_cast<const char*>(bytes.data() + pos), stop - pos);
        pos = stop + 1;
    }
    return out;
}

bool post_drop(HWND target, const std::vector<std::string>& ansi_paths, POINT client_point) {
    if (!IsWindow(target)) return false;
    RECT client;
    GetClientRect(target, &client);
    // Right and bottom are exclusive, so a point on the client rectangle's right or bottom edge
    // counts as outside.
    bool outside = client_point.x < client.left || client_point.x >= client.right ||
                   client_point.y < client.top || client_point.y >= client.bottom;
    HDROP block = make_drop_block(ansi_paths, client_point, outside);
    if (!block) return false;
    // The block is given to the target's task before the post so that the receiver's DragFinish
    // can free it.
    core::give_block(block, GetWindowTask(target));
    if (!PostMessage(target, WM_DROPFILES, block, 0)) {
        // A post that fails leaves no receiver for the block, so it is freed here.
        GlobalFree(block);
        return false;
    }
    return true;
}

} // namespace orv::shell

using namespace orv::shell;

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    if (!IsWindow(hwnd)) return;
    // Only the WS_EX_ACCEPTFILES bit changes; the other extended styles are written back as they
    // were.
    DWORD ex = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
    ex = accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES);
    SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(ex));
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
    LockedDrop locked(drop);
    auto contents = locked.contents();
    if (!contents) return 0;
    // Index 0xFFFF asks for the number of paths, capped at 0xFFFF.
    if (index == 0xFFFF) return static_cast<UINT>(std::min<std::size_t>(contents->paths.size(), 0xFFFF));
    if (index >= contents->paths.size()) return 0;
    std::string_view path = contents->paths[index];
    // A null buffer asks for the path's length, without its zero.
    if (!buffer) return static_cast<UINT>(std::min<std::size_t>(path.size(), 0xFFFF));
    if (size == 0) return 0;
    // Copies at most size - 1 bytes and adds the zero. "C:\A.TXT" with size 5 gives "C:\A" and
    // returns 4.
    std::size_t n = std::min<std::size_t>(path.size(), size - 1u);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    LockedDrop locked(drop);
    auto contents = locked.contents();
    if (!contents) return FALSE;
    if (point) *point = contents->point;
    // The point is filled in either way; FALSE only says it lies outside the client area.
    return contents->nonclient ? FALSE : TRUE;
}

void DragFinish(HDROP drop) {
    // Repeats while GlobalUnlock reports the block still locked, so GlobalFree is not held back by
    // locks the receiver left.
    while (GlobalUnlock(drop)) {
    }
    GlobalFree(drop);
}
