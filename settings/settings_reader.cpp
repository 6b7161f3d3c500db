#include "settings/settings_reader.h"

#include <algorithm>
#include <cstring>

#include "settings/settings_keys.h"
#include "win16/kernel.h"

namespace orvantex {

namespace {

// The value text behind a key runs to the next carriage return (or the end of the text); the
// read position then moves behind that carriage return and a line feed after it.
struct ValueText {
    std::string_view text;
    std::size_t next = 0;
};

ValueText ValueAt(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\0')
        ++end;
    ValueText value{text.substr(start, end - start), end};
    if (end < text.size() && text[end] == '\r') {
        value.next = end + 1;
        if (value.next < text.size() && text[value.next] == '\n') ++value.next;
    }
    return value;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Converts like atol in 32-bit arithmetic: leading blanks and tabs, an optional sign, decimal
// digits up to the first other character. Longer numbers wrap, as 32-bit arithmetic does.
std::uint32_t ReadLong(std::string_view text, std::size_t& i, bool (*skip)(char)) {
    while (i < text.size() && skip(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    while (i < text.size() && IsDigit(text[i]))
        value = value * 10u + static_cast<std::uint32_t>(text[i++] - '0');
    return negative ? 0u - value : value;
}

std::uint32_t ReadLong(std::string_view text) {
    std::size_t i = 0;
    return ReadLong(text, i, IsBlank);
}

// "%i,%i" from at most the 80 bytes behind a position key; a part that does not parse leaves
// its coordinate as it was.
void ReadPosition(std::string_view text, std::size_t start, SavedPosition& position) {
    std::string_view window = text.substr(start, 80);
    window = window.substr(0, std::min(window.find('\0'), window.size()));
    std::size_t i = 0;
    while (i < window.size() && IsSpace(window[i]))
        ++i;
    std::size_t digits_from = i + ((i < window.size() && (window[i] == '-' || window[i] == '+')) ? 1 : 0);
    if (digits_from >= window.size() || !IsDigit(window[digits_from])) return;
    position.x = static_cast<INT16>(ReadLong(window, i, IsSpace));
    if (i >= window.size() || window[i] != ',') return;
    ++i;
    while (i < window.size() && IsSpace(window[i]))
        ++i;
    digits_from = i + ((i < window.size() && (window[i] == '-' || window[i] == '+')) ? 1 : 0);
    if (digits_from >= window.size() || !IsDigit(window[digits_from])) return;
    position.y = static_cast<INT16>(ReadLong(window, i, IsSpace));
}

std::string NumberedKey(const char* format, int n) {
    char key[32];
    wsprintf(key, format, n);
    return key;
}

constexpr const char* kBadList = "Bad  orvantex.ini, Reiniting.[2]";
constexpr const char* kBadPaths = "Bad  orvantex.ini, Reiniting.[3]";

// Reads one saved list: `count` keys from `format`; non-empty values within `limit` characters
// are kept. False when a key is missing (its message is then recorded).
bool ReadList(std::string_view text, KeyBlockResult& result, const char* format, int count, std::size_t limit,
              const char* problem, std::vector<std::string>& items) {
    for (int n = 0; n < count; ++n) {
        const auto found = FindKey(text, result.position, NumberedKey(format, n));
        if (!found) {
            result.problems.push_back(problem);
            return false;
        }
        const ValueText value = ValueAt(text, *found);
        result.position = value.next;
        if (!value.text.empty() && value.text.size() <= limit) items.emplace_back(value.text);
    }
    return true;
}

} // namespace

std::optional<std::size_t> FindKey(std::string_view text, std::size_t position, std::string_view key) {
    for (std::size_t p = position; p < text.size() && text[p] != '\0'; ++p) {
        if (text.substr(p, key.size()) == key) return p + key.size();
    }
    return std::nullopt;
}

KeyBlockResult ReadKeyBlock(std::string_view text, std::size_t position, SettingsRecord& record,
                            HighlightColors& colours) {
    KeyBlockResult result;
    result.position = position;

    for (const SettingsKey& key : SettingsKeys()) {
        const auto found = FindKey(text, result.position, key.key);
        std::uint32_t value = 0xFFFFFFFFu;
        if (found) {
            const ValueText text_of_value = ValueAt(text, *found);
            value = ReadLong(text_of_value.text);
            result.position = text_of_value.next;
        } else {
            result.problems.push_back("Bad Entry in orvantex.ini:  " + std::string(key.key));
        }
        const bool reads_minus_one =
            key.field ? static_cast<INT16>(value & 0xFFFF) == -1 : value == 0xFFFFFFFFu;
        if (reads_minus_one) {
            if (key.field)
                record.*key.field = static_cast<INT16>(key.whenMissing);
            else
                colours.*key.colour = static_cast<COLORREF>(key.whenMissing);
            return result;
        }
        if (key.field)
            record.*key.field = static_cast<INT16>(value & 0xFFFF);
        else
            colours.*key.colour = value;
    }
    // An edited file may hold any depth; the stack needs 1 to 99.
    record.stackDepth = std::clamp<INT16>(record.stackDepth, 1, 99);

    const auto editor = FindKey(text, result.position, "Editor Path =");
    if (!editor) {
        result.problems.push_back(kBadList);
        return result;
    }
    const ValueText editor_text = ValueAt(text, *editor);
    const std::size_t editor_length = std::min<std::size_t>(editor_text.text.size(), kEditorPathSize - 1);
    std::memcpy(record.editorPath, editor_text.text.data(), editor_length);
    record.editorPath[editor_length] = '\0';
    result.position = editor_text.next;

    if (!ReadList(text, result, "DefFileSpec%02d=", 15, kPatternTextLimit, kBadList, result.patterns))
        return result;
    if (!ReadList(text, result, "PathSpec%02d=", 100, kPathTextLimit, kBadPaths, result.paths)) return result;

    // The positions do not move the read position past their values.
    auto read_position_key = [&](const std::string& key, SavedPosition& into) {
        const auto found = FindKey(text, result.position, key);
        if (!found) {
            result.problems.push_back(kBadPaths);
            return false;
        }
        result.position = *found;
        ReadPosition(text, *found, into);
        return true;
    };
    if (!read_position_key("Trash Pos =", record.trashPos)) return result;
    if (!read_position_key("Print Pos =", record.printPos)) return result;
    for (int slot = 0; slot < kIconPositionSlots; ++slot) {
        if (!read_position_key(NumberedKey("Floppy%02d Pos = ", slot), record.iconPositions[slot]))
            return result;
    }
    result.complete = true;
    return result;
}

} // namespace orvantex
