/*
 * Builds the settings file text in memory. ComposeSettingsText writes the section key and every
 * key from SettingsKeys, each taken from either a record field or a highlight colour. It then
 * writes the editor path, 15 pattern slots, 100 path slots and the positions, ending at
 * "[Clipboard]". ComposeEntry gives the block for one clipboard entry, to be appended after that
 * text. Every formatted piece passes through `line`, so no piece exceeds wsprintf's buffer.
 */
#include "settings/settings_writer.h"

#include "clipboard/clip_stack.h"
#include "settings/settings_keys.h"
#include "settings/settings_reader.h"
#include "win16/kernel.h"

namespace orvantex {

namespace {

// Formats into a stack buffer of kWsprintfLimit bytes and appends only the count wsprintf returns;
// a zero or negative count appends nothing.
template <class... Args> void line(std::string& out, const char* format, const Args&... args) {
    char text[win16::kWsprintfLimit];
    const int length = wsprintf(text, format, args...);
    out.append(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

// An index past the end, an item over `limit` or an item holding CR or LF gives an empty value, so
// every numbered slot is still written.
std::string SavedItem(const std::vector<std::string>& items, std::size_t index, std::size_t limit) {
    if (index >= items.size()) return {};
    const std::string& item = items[index];
    if (item.size() > limit || item.find_first_of("\r\n") != std::string::npos) return {};
    return item;
}

} // namespace

std::string ComposeSettingsText(const SettingsRecord& record, const HighlightColors& colours,
                                const std::vector<std::string>& patternItems,
                                const std::vector<std::string>& pathItems) {
    std::string out;
    out.append(kSectionKey).append("\r\n");
    for (const SettingsKey& key : SettingsKeys()) {
        const std::string format = std::string(key.line) + "\r\n";
        if (key.field)
            line(out, format.c_str(), record.*key.field);
        else
            line(out, format.c_str(), static_cast<LONG>(colours.*key.colour));
    }
    line(out, "Editor Path =%s\r\n", record.editorPath);
    // Slot n takes combo item n + 5, so DefFileSpec00 holds item 5 and DefFileSpec14 holds item
    // 19.
    for (int n = 0; n < 15; ++n) {
        line(out, "DefFileSpec%02d=%s\r\n", n,
             SavedItem(patternItems, 5 + static_cast<std::size_t>(n), kPatternTextLimit));
    }
    // All 100 PathSpec lines are written even when the box holds fewer items; the missing ones are
    // empty.
    for (int n = 0; n < 100; ++n) {
        line(out, "PathSpec%02d=%s\r\n", n,
             SavedItem(pathItems, static_cast<std::size_t>(n), kPathTextLimit));
    }
    line(out, "Trash Pos = %i,%i\r\nPrint Pos = %i,%i\r\n", record.trashPos.x, record.trashPos.y,
         record.printPos.x, record.printPos.y);
    for (int slot = 0; slot < kIconPositionSlots; ++slot) {
        line(out, "Floppy%02d Pos = %i,%i\r\n", slot, record.iconPositions[slot].x,
             record.iconPositions[slot].y);
    }
    out.append("[Clipboard]");
    return out;
}

std::string ComposeEntry(int number, const char* data, std::size_t length, int format,
                         const std::string& source) {
    std::string out;
    // The length is printed as at least five digits, for example "<00006>" for "hello" with its
    // zero.
    line(out, "\r\n[%02i]<%05u>[", number, static_cast<unsigned>(length));
    const std::size_t data_at = out.size();
    out.append(data, length);
    if (length > 0 && out[data_at] == '\0' && format != kClipBitmap) out[data_at] = ' ';
    out.append("]\r\n");
    out.push_back(static_cast<char>(format));
    // The length is written as a signed 16-bit number; no source text of the program comes near it.
    const std::string saved_source = source.substr(0, 32767);
    line(out, "   <%05i>[", static_cast<int>(saved_source.size()));
    out.append(saved_source);
    out.append("]");
    return out;
}

} // namespace orvantex
