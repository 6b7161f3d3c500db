/*
 * Holds the table that ties each settings-file key to the record field or highlight colour it
 * fills, and resets a record to its defaults before a load. The reader walks the table in order
 * with a forward-only search, and the saver writes one line per entry from its template, so the
 * array order is the order of the file. Each entry names exactly one target, a field pointer or a
 * colour pointer, with the other left null. The reader tells the two kinds apart by whether the
 * field pointer is set.
 */
#include "settings/settings_keys.h"

namespace orvantex {

using R = SettingsRecord;
using C = HighlightColors;

namespace {

// The reader keeps only the low 16 bits of the parsed value for these keys. So a stored 65535
// reads as -1 and is replaced by `missing`, just as an absent key is.
constexpr SettingsKey integer(std::string_view key, std::string_view line, INT16 R::*field, LONG missing) {
    return SettingsKey{key, line, field, nullptr, missing};
}
// For colour keys only a parse of exactly 0xFFFFFFFF (a written -1, or a missing key) counts as
// missing. Every other value keeps all 32 bits.
constexpr SettingsKey colour(std::string_view key, std::string_view line, COLORREF C::*member, LONG missing) {
    return SettingsKey{key, line, nullptr, member, missing};
}

// The four size and age thresholds store their defaults when missing: a threshold of -1 would
// colour every file as medium, large, old or new.
const std::array<SettingsKey, 34> kKeys = {{
    integer("PathName =", "PathName = %i", &R::copyPathOnly, 0),
    integer("\\ to / = ", "\\ to / = %i", &R::slashConvert, 0),
    integer("Entries = ", "Entries = %i", &R::stackDepth, 20),
    integer("Minimize on Use = ", "Minimize on Use = %i", &R::minimizeOnUse, 0),
    integer("Prompt on Overwrite = ", "Prompt on Overwrite = %i", &R::promptOnOverwrite, 8),
    integer("Prompt on Delete = ", "Prompt on Delete = %i", &R::promptOnDelete, 8),
    integer("Show Selected Only = ", "Show Selected Only = %i", &R::showSelectedOnly, 8),
    integer("Medium File Size = ", "Medium File Size = %i", &R::mediumFileSize, 100),
    colour("Med Col = ", "Med Col = %li", &C::mediumColor, 0),
    colour("Lar Col = ", "Lar Col = %li", &C::largeColor, 0),
    colour("Old Col = ", "Old Col = %li", &C::oldColor, 0),
    colour("New Col = ", "New Col = %li", &C::newColor, 0),
    colour("Arc Col = ", "Arc Col = %li", &C::archiveColor, 0),
    colour("Hid Col = ", "Hid Col = %li", &C::hiddenColor, 0),
    colour("Sys Col = ", "Sys Col = %li", &C::systemColor, 0),
    colour("Rdo Col = ", "Rdo Col = %li", &C::readOnlyColor, 0),
    colour("Dbk Col = ", "Dbk Col = %li", &C::backgroundColor, 0xFFFFFF),
    colour("Vbk Col = ", "Vbk Col = %li", &C::viewBackColor, 0xFFFFFF),
    colour("Unh Col = ", "Unh Col = %li", &C::plainColor, 0),
    colour("Vtx Col = ", "Vtx Col = %li", &C::viewTextColor, 0),
    colour("Sel Col = ", "Sel Col = %li", &C::spareColor, 0x0000FF),
    integer("Large File Size = ", "Large File Size = %i", &R::largeFileSize, 500),
    integer("New Days = ", "New Days = %i", &R::newDays, 7),
    integer("Old Days = ", "Old Days = %i", &R::oldDays, 365),
    integer("Sort Type = ", "Sort Type = %i", &R::sortType, 201),
    integer("Sort Descending = ", "Sort Descending = %i", &R::sortDescending, 8),
    integer("Preserve Date = ", "Preserve Date = %i", &R::preserveDate, 8),
    integer("Prompt on Directory Delete = ", "Prompt on Directory Delete = %i", &R::promptOnDirectoryDelete,
            8),
    integer("Mouse Action = ", "Mouse Action = %i", &R::mouseAction, 102),
    integer("Date/Time Opt = ", "Date/Time Opt = %i", &R::dateTimeOption, 99),
    integer("Include/All Files = ", "Include/All Files = %i", &R::listAttributes, 0),
    integer("Extended Selection = ", "Extended Selection = %i", &R::miniIcons, 1),
    integer("Lock Icons = ", "Lock Icons = %i", &R::lockIcons, 1),
    integer("Show Icons = ", "Show Icons = %i", &R::showIcons, 1),
}};

} // namespace

// Callers share this one namespace-scope table rather than a copy.
const std::array<SettingsKey, 34>& SettingsKeys() {
    return kKeys;
}

// The whole-record assignment sets stackHead and settingsPath back to null without freeing them.
// The caller must release them first, as LoadSettingsFile does through ReleaseRecordBlocks.
void SetSettingsDefaults(SettingsRecord& record, HighlightColors& colours) {
    // The owner window and the open-file record survive the reset. The loader's message boxes need
    // the owner, and its later OF_REOPEN open reuses fileInfo.
    const HWND owner = record.ownerWindow;
    const OFSTRUCT file = record.fileInfo;
    record = SettingsRecord{};
    record.ownerWindow = owner;
    record.fileInfo = file;
    colours = HighlightColors{};
}

} // namespace orvantex
