// The program icon cache: slot choice, the hash and no-icon tables, and drawing an icon into its
// slot's tile.
#include "detail/icon_cache.h"

#include <cstring>
#include <string_view>

#include "detail/gdi_scope.h"
#include "detail/tile_state.h"
#include "detail/tiles.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "win16/windows.h"

namespace orvantex {

using tiles_detail::DisplayDC;
using tiles_detail::MemoryDC;
using tiles_detail::OwnedBitmap;

namespace {

// A slot is reused when no slot is empty: the one with the smallest count, but a slot whose count
// reached this figure is never preferred (every slot that busy gives slot 0).
constexpr INT16 kBusySlotCount = 32000;
// A reused slot starts this far above the count it took over, so that the next miss does not
// push the new icon out at once.
constexpr int kReuseBonus = 5;
// The no-icon entry of a text too long for its 13 bytes starts with this byte (no name does); the
// text itself waits in TileState::longNoIconTexts.
constexpr char kLongTextMark = '\x01';

constexpr INT16 kHashUnknown = -1;
constexpr INT16 kHashNoIcon = 0;

// Counts only grow; they stop at the largest 16-bit value instead of wrapping to negative
// figures that would make a busy slot look the least used.
INT16 grown(INT16 count, int by) {
    int sum = count + by;
    return static_cast<INT16>(sum > 32767 ? 32767 : sum);
}

std::string_view FileNamePart(LPCSTR path) {
    std::string_view p(path);
    auto slash = p.rfind('\\');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

bool MiniIconsOn() {
    const INT16* flag = tileState().miniIconsFlag;
    return !flag || *flag != 0;
}

// The no-icon table, locked while a lookup or an update uses it.
class NoIconTable {
  public:
    NoIconTable() : handle_(tileState().noIconTable), base_(static_cast<char*>(GlobalLock(handle_))) {}
    ~NoIconTable() {
        if (base_) GlobalUnlock(handle_);
    }
    NoIconTable(const NoIconTable&) = delete;
    NoIconTable& operator=(const NoIconTable&) = delete;
    bool ok() const { return base_ != nullptr; }

    bool holds(int hash, std::string_view text) const {
        const char* entry = base_ + hash * kNoIconTextSize;
        if (entry[0] == kLongTextMark) {
            auto& longs = tileState().longNoIconTexts;
            auto it = longs.find(hash);
            return it != longs.end() && it->second == text;
        }
        return text.size() < kNoIconTextSize && std::string_view(entry) == text;
    }

    void store(int hash, std::string_view text) {
        char* entry = base_ + hash * kNoIconTextSize;
        std::memset(entry, 0, kNoIconTextSize);
        auto& longs = tileState().longNoIconTexts;
        if (text.size() < kNoIconTextSize) {
            std::memcpy(entry, text.data(), text.size());
            longs.erase(hash);
        } else {
            entry[0] = kLongTextMark;
            longs[hash] = std::string(text);
        }
    }

  private:
    HGLOBAL handle_;
    char* base_;
};

int FindSlotByName(std::string_view name) {
    const auto& slots = tileState().slots;
    for (int i = 0; i < kIconSlotCount; ++i)
        if (slots[i].useCount != 0 && slots[i].name == name) return i;
    return -1;
}

int ChooseSlotToFill() {
    const auto& slots = tileState().slots;
    for (int i = 0; i < kIconSlotCount; ++i)
        if (slots[i].useCount == 0) return i;
    int chosen = 0;
    INT16 smallest = kBusySlotCount;
    for (int i = 0; i < kIconSlotCount; ++i) {
        if (slots[i].useCount < smallest) {
            smallest = slots[i].useCount;
            chosen = i;
        }
    }
    return chosen;
}

// Draws the icon on a white 32 x 32 ground and shrinks it into the tile's top left 15 x 15
// pixels; the tile's last row and column stay white. The icon is destroyed in every case.
bool RenderIntoTile(HICON icon, POINT tile) {
    bool done = false;
    {
        DisplayDC screen;
        OwnedBitmap scratch(CreateCompatibleBitmap(screen.get(), 2 * kTileSize, 2 * kTileSize));
        MemoryDC scratchDC(screen.get(), scratch.get());
        MemoryDC tileDC(screen.get(), TileBitmap());
        if (screen.get() && scratchDC.ok() && tileDC.ok()) {
            for (int qy = 0; qy < 2; ++qy)
                for (int qx = 0; qx < 2; ++qx)
                    BitBlt(scratchDC.get(), qx * kTileSize, qy * kTileSize, kTileSize, kTileSize,
                           tileDC.get(), kTileWhite.x, kTileWhite.y, SRCCOPY);
            DrawIcon(scratchDC.get(), 0, 0, icon);
            // Shrinking by picking pixels keeps an icon's drawers, letters and outlines apart; the
            // DC's default, which ANDs the dropped pixels together, turned most icons dark.
            SetStretchBltMode(tileDC.get(), COLORONCOLOR);
            StretchBlt(tileDC.get(), tile.x, tile.y, kTileSize - 1, kTileSize - 1, scratchDC.get(), 0, 0,
                       2 * kTileSize, 2 * kTileSize, SRCCOPY);
            done = true;
        }
    }
    DestroyIcon(icon);
    return done;
}

} // namespace

int IconCacheHash(LPCSTR text) {
    unsigned sum = 0;
    for (const char* c = text; *c; ++c)
        sum += static_cast<unsigned>(static_cast<signed char>(*c));
    return static_cast<int>(sum & 0x0FFF);
}

void SetMiniIconsFlag(const INT16* flag) {
    tileState().miniIconsFlag = flag;
}

void InitIconCache() {
    TileState& s = tileState();
    for (int i = 0; i < kIconSlotCount; ++i) {
        IconSlot& slot = s.slots[i];
        slot.name.clear();
        slot.useCount = 0;
        slot.tile = POINT{kTileSize * (i % 4), 64 + kTileSize * (i / 4)};
    }
    s.hashEntries.fill(kHashUnknown);
    // A handle that no longer names the table (the memory module was reset without
    // ResetTileState) is dropped rather than trusted.
    if (!IsNoIconTable(s.noIconTable)) s.noIconTable = 0;
    if (!s.noIconTable) {
        s.noIconTable = GlobalAlloc(GHND, kNoIconTableBytes);
        CheckAllocation(s.noIconTable);
    }
}

std::optional<POINT> ProgramIconTile(LPCSTR path) {
    if (!MiniIconsOn() || !path) return std::nullopt;
    TileState& s = tileState();
    NoIconTable noIcon;
    if (!noIcon.ok() || !TileBitmap()) return std::nullopt;

    const int hash = IconCacheHash(path);
    INT16& entry = s.hashEntries[hash];
    const std::string_view name = FileNamePart(path);

    if (entry == kHashNoIcon) {
        if (noIcon.holds(hash, path)) return std::nullopt;
        entry = kHashUnknown;
    }
    if (entry > 0) {
        IconSlot& slot = s.slots[entry - 1];
        if (slot.name == name) {
            slot.useCount = grown(slot.useCount, 1);
            return slot.tile;
        }
    }
    if (int found = FindSlotByName(name); found >= 0) {
        IconSlot& slot = s.slots[found];
        slot.useCount = grown(slot.useCount, 1);
        return slot.tile;
    }

    const int chosen = ChooseSlotToFill();
    HICON icon = ExtractIcon(frameState().appInstance, path, 0);
    if (icon == 0 || icon == 1) {
        entry = kHashNoIcon;
        noIcon.store(hash, path);
        return std::nullopt;
    }
    IconSlot& slot = s.slots[chosen];
    if (!RenderIntoTile(icon, slot.tile)) return std::nullopt;
    entry = static_cast<INT16>(chosen + 1);
    slot.useCount = slot.useCount == 0 ? INT16{1} : grown(slot.useCount, kReuseBonus);
    slot.name = std::string(name);
    return slot.tile;
}

} // namespace orvantex
