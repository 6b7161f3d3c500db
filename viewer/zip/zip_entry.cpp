/*
 * Builds the text of one archive member's listing line: fixed-width columns for name, size,
 * encryption, ratio, method, date and time, attributes, host and compressed size. Host and method
 * codes become three-letter names, with any code past a table's end shown as its last entry. The
 * attribute text depends on the host: MS-DOS and OS/2 attribute bits, VMS permission groups, or
 * Unix mode letters for any other host. ListingFormats keeps each thousands and date text it has
 * made, and EntryLine asks it for them instead of formatting again.
 */
#include "viewer/zip/zip_entry.h"

#include <array>

#include "frame/formats.h"
#include "win16/windows.h"

namespace orvantex::zip {

namespace {

constexpr std::array<const char*, 11> kHosts = {"DOS", "ami", "vms", "unx", "cms", "atr",
                                                "OS2", "MAC", "zzz", "cpm", "???"};
constexpr std::array<const char*, 10> kMethods = {"str", "srk", "rd1", "rd2", "rd3",
                                                  "rd4", "imp", "tkn", "def", "unk"};

constexpr std::uint8_t kHostDos = 0;
constexpr std::uint8_t kHostVms = 2;
constexpr std::uint8_t kHostOs2 = 6;
constexpr std::size_t kAttributeWidth = 15;
constexpr std::size_t kVersionColumn = 12;

std::string VersionText(std::uint8_t version) {
    // A version of 20 gives "2.0"; 63 gives "6.3".
    return std::to_string(version / 10) + "." + std::to_string(version % 10);
}

// Puts `text` at the start of a field of spaces, and the version at its 13th character when
// the text leaves room before it.
std::string Field(const std::string& text, std::uint8_t version, bool withVersion) {
    std::string field(kAttributeWidth, ' ');
    // Only the first 15 characters of `text` are copied, so the field stays 15 wide when the text
    // is shorter or longer.
    field.replace(0, std::min(text.size(), kAttributeWidth), text, 0, kAttributeWidth);
    // The field is cut at the 12th character and the version is appended, so "arc,,rw," with
    // version 20 gives "arc,,rw,    2.0".
    if (withVersion) field = field.substr(0, kVersionColumn) + VersionText(version);
    return field;
}

std::string DosAttributes(std::uint8_t a, std::uint8_t version) {
    // The commas are always present, so an unset attribute leaves an empty slot. For example, a =
    // 0x21 gives "arc,,rdo," (9 characters), which leaves room for the version. All four bits give
    // 15 characters and no version.
    std::string text = std::string(a & 0x20 ? "arc" : "") + "," + (a & 0x02 ? "hid" : "") + "," +
                       (a & 0x01 ? "rdo" : "rw") + "," + (a & 0x04 ? "sys" : "");
    return Field(text, version, text.size() < kVersionColumn);
}

// Three groups of R, W, E, D; W and D share a bit.
std::string VmsAttributes(std::uint16_t m, std::uint8_t version) {
    struct Group {
        std::uint16_t read, writeDelete, execute;
    };
    constexpr Group kGroups[] = {{0x100, 0x080, 0x040}, {0x020, 0x010, 0x008}, {0x004, 0x002, 0x001}};
    std::string text;
    for (const Group& g : kGroups) {
        if (m & g.read) text += 'R';
        if (m & g.writeDelete) text += 'W';
        if (m & g.execute) text += 'E';
        if (m & g.writeDelete) text += 'D';
        text += ',';
    }
    // Room is measured without the trailing comma, which the next line turns into a blank.
    // "R,R,R," counts 5 and gets the version. "RWED,RWED,RWED," counts 14 and does not.
    const bool room = text.size() - 1 < kVersionColumn;
    text.back() = ' ';
    return Field(text, version, room);
}

char UnixType(std::uint16_t m) {
    // The top four bits of the mode hold the file type; any other value shows as '?'.
    switch (m & 0xF000) {
        case 0x4000: return 'd';
        case 0x8000: return '-';
        case 0xA000: return 'l';
        case 0xC000: return 's';
        case 0x1000: return 'p';
        case 0x2000: return 'c';
        case 0x3000: return 'b';
        default: return '?';
    }
}

// The execute letter of a group: x, or the special bit's lower-case letter with it, or its
// upper-case letter (l for the set-group-id bit without execute) without it.
char UnixExecute(std::uint16_t m, std::uint16_t execute, std::uint16_t special, char with, char without) {
    if (m & execute) return (m & special) ? with : 'x';
    return (m & special) ? without : '-';
}

std::string UnixAttributes(std::uint16_t m, std::uint8_t version) {
    std::string text;
    text += UnixType(m);
    text += m & 0x100 ? 'r' : '-';
    text += m & 0x080 ? 'w' : '-';
    text += UnixExecute(m, 0x040, 0x800, 's', 'S');
    text += m & 0x020 ? 'r' : '-';
    text += m & 0x010 ? 'w' : '-';
    text += UnixExecute(m, 0x008, 0x400, 's', 'l');
    text += m & 0x004 ? 'r' : '-';
    text += m & 0x002 ? 'w' : '-';
    text += UnixExecute(m, 0x001, 0x200, 't', 'T');
    // Unlike the other hosts, this text does not go through Field: ten letters, two blanks and the
    // version, with no width cap.
    return text + "  " + VersionText(version);
}

} // namespace

const char* HostName(std::uint8_t host) {
    return kHosts[std::min<std::size_t>(host, kHosts.size() - 1)];
}

const char* MethodName(std::uint16_t method) {
    return kMethods[std::min<std::size_t>(method, kMethods.size() - 1)];
}

std::string NameField(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    // The tail keeps its slash, so "docs/readme.txt" gives " /readme.txt" and "a/verylongname.txt"
    // gives "/verylongnam".
    const std::string tail = slash == std::string::npos ? name : name.substr(slash);
    if (tail.size() <= 12) return std::string(12 - tail.size(), ' ') + tail;
    return tail.substr(0, 12);
}

const std::string& ListingFormats::thousands(std::uint32_t value) {
    // An empty text is inserted only the first time a value is asked for. The returned reference
    // stays valid because an unordered_map never moves its elements on rehash.
    auto [it, added] = thousands_.try_emplace(value);
    if (added) {
        char text[kThousandsTextSize] = {};
        FormatThousands(value, text);
        it->second = text;
    }
    return it->second;
}

const std::string& ListingFormats::dateTime(std::uint16_t time, std::uint16_t date) {
    // The time goes in the high 16 bits and the date in the low 16, so each pair has its own key.
    auto [it, added] = dateTimes_.try_emplace(static_cast<std::uint32_t>(time) << 16 | date);
    if (added) {
        char text[kDateTimeTextSize] = {};
        FormatDateTime(text, time, date, option_);
        it->second = text;
    }
    return it->second;
}

std::string SizeField(std::uint32_t size) {
    char text[kThousandsTextSize] = {};
    FormatThousands(size, text);
    return SizeField(std::string(text));
}

std::string SizeField(const std::string& thousandsText) {
    std::string digits(thousandsText);
    // Leading blanks from the thousands text are dropped before the text is padded again to 11
    // places.
    digits.erase(0, digits.find_first_not_of(' '));
    if (digits.size() >= 11) return digits;
    return std::string(11 - digits.size(), ' ') + digits;
}

int Ratio(std::uint32_t uncompressed, std::uint32_t compressed) {
    // A member of size zero shows 0 instead of dividing by zero.
    if (uncompressed == 0) return 0;
    const std::int64_t u = uncompressed;
    // In 64 bits, so that members of 2 GiB and more get their true ratio.
    const std::int64_t difference = u - static_cast<std::int64_t>(compressed);
    std::int64_t quotient = 0;
    // For u = 1000 and c = 250, the quotient is 750 * 1000 / 1000 = 750, giving (750 + 5) / 10 =
    // 75. Above 2,000,000, u = 4,000,000 and c = 1,000,000 give 3,000,000 / 4000 = 750, the same
    // ratio.
    if (u <= 2'000'000)
        quotient = difference * 1000 / u;
    else
        quotient = difference / (u / 1000);
    // The last step worked on the low 16 bits of the quotient.
    const auto low = static_cast<std::int16_t>(static_cast<std::uint16_t>(quotient + 5));
    // A member that grew, with u = 100 and c = 200, gives -1000 + 5 = -995, and -995 / 10
    // truncates to -99.
    return low / 10;
}

std::string AttributeField(std::uint8_t host, std::uint8_t version, std::uint32_t externalAttributes) {
    // VMS and Unix read the high 16 bits of the external attributes; MS-DOS and OS/2 read only the
    // low byte.
    const auto mode = static_cast<std::uint16_t>(externalAttributes >> 16);
    if (host == kHostDos || host == kHostOs2)
        return DosAttributes(static_cast<std::uint8_t>(externalAttributes & 0xFF), version);
    if (host == kHostVms) return VmsAttributes(mode, version);
    return UnixAttributes(mode, version);
}

std::string EntryLine(const ZipEntry& entry, ListingFormats& formats) {
    const std::uint32_t compressed = entry.shownCompressed();
    char ratio[16] = {};
    // The ratio takes at least two places, such as " 75%".
    wsprintf(ratio, "%2d%%", Ratio(entry.uncompressed, compressed));
    const std::string& dateTime = formats.dateTime(entry.time, entry.date);
    // A slash anywhere in the name puts the full name on a second line.
    const bool inDirectory = entry.name.find('/') != std::string::npos;

    std::string line = NameField(entry.name) + " " + SizeField(formats.thousands(entry.uncompressed)) + "  " +
                       (entry.encrypted() ? " Y " : "no ") + " " + ratio;
    line += std::string(" ") + MethodName(entry.method) + "  " + dateTime + " " +
            AttributeField(entry.host, entry.version, entry.externalAttributes) + "  " +
            HostName(entry.host) + " " + SizeField(formats.thousands(compressed)) +
            (inDirectory ? ' ' : '\n');
    if (inDirectory) line += entry.name + "\n";
    return line;
}

} // namespace orvantex::zip
