// One member of an archive as its central file header describes it, and the texts of its line
// in the listing.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace orvantex::zip {

struct ZipEntry {
    std::uint8_t version = 0; // version made by, times ten
    std::uint8_t host = 0;    // host system that made it
    std::uint16_t flags = 0;  // bit 0: encrypted
    std::uint16_t method = 0;
    std::uint16_t time = 0; // MS-DOS time and date of the last change
    std::uint16_t date = 0;
    std::uint32_t compressed = 0;
    std::uint32_t uncompressed = 0;
    std::uint32_t externalAttributes = 0;
    std::string name; // as stored, "/" between directories

    bool encrypted() const { return flags & 1; }
    // The compressed size without the 12-byte encryption header an encrypted member carries.
    std::uint32_t shownCompressed() const { return encrypted() ? compressed - 12 : compressed; }
};

// "DOS", "unx", ... ; "???" from 10 on.
const char* HostName(std::uint8_t host);
// "str", "def", ... ; "unk" from 9 on.
const char* MethodName(std::uint16_t method);

// The 12-character name column: the name from its last "/" on, right-aligned when it fits,
// else its first 12 characters.
std::string NameField(const std::string& name);
// The thousands and date texts of one listing. Each format reads WIN.INI's [intl] section at
// every call, a file lookup each time; within one listing the settings cannot change, so a text
// once made is kept for the rest of the listing (archives share dates, and often sizes).
class ListingFormats {
  public:
    explicit ListingFormats(int dateTimeOption) : option_(dateTimeOption) {}
    const std::string& thousands(std::uint32_t value);
    const std::string& dateTime(std::uint16_t time, std::uint16_t date);

  private:
    int option_;
    std::unordered_map<std::uint32_t, std::string> thousands_;
    std::unordered_map<std::uint32_t, std::string> dateTimes_;
};

// A size's thousands text right-aligned in 11 places; a longer text (a billion or more) is kept
// whole and pushes the rest of the line right.
std::string SizeField(const std::string& thousandsText);
std::string SizeField(std::uint32_t size);
// The compression ratio in percent, rounded: ((u - c) * 1000 / u + 5) / 10, or for u above
// 2,000,000 (u - c) / (u / 1000) in place of the first quotient, whose low 16 bits the last step
// works on. A member that grew gives a negative ratio. Worked in 64 bits, so that no size
// overflows, divides by zero or wraps to a negative figure.
int Ratio(std::uint32_t uncompressed, std::uint32_t compressed);
// The attribute column: MS-DOS attribute names, VMS permission groups or Unix mode letters by
// the host, with the "made by" version at its 13th character where there is room.
std::string AttributeField(std::uint8_t host, std::uint8_t version, std::uint32_t externalAttributes);

// The member's whole line, ended by a line feed (two lines when its name has a directory part:
// the full name follows on the next).
std::string EntryLine(const ZipEntry& entry, ListingFormats& formats);

} // namespace orvantex::zip
