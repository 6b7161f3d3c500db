#include "settings/settings_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "clipboard/clip_stack.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "resources/orvantex_ids.h"
#include "settings/settings_keys.h"
#include "settings/settings_reader.h"
#include "settings/settings_writer.h"
#include "win16/dos.h"
#include "win16/kernel.h"

namespace orvantex {

namespace {

constexpr UINT kShareOpen = OF_READWRITE | OF_SHARE_DENY_WRITE;

void Notice(std::vector<SettingsNotice>& notices, std::string text, UINT style = MB_ICONSTOP) {
    notices.push_back({std::move(text), style});
}

std::string PathOf(const SettingsRecord& record) {
    if (!record.settingsPath) return SettingsFilePath();
    const auto* text = static_cast<const char*>(GlobalLock(record.settingsPath));
    std::string path = text ? text : "";
    GlobalUnlock(record.settingsPath);
    return path;
}

HGLOBAL MakePathBlock(const std::string& path) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(path.size() + 1));
    if (!block) return 0;
    std::memcpy(GlobalLock(block), path.c_str(), path.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Writes all of `bytes`; false when the disk took fewer.
bool WriteAll(HFILE file, const char* bytes, std::size_t count) {
    while (count > 0) {
        const UINT chunk = static_cast<UINT>(std::min<std::size_t>(count, 0x8000));
        const UINT written = _lwrite(file, bytes, chunk);
        if (written != chunk) return false;
        bytes += chunk;
        count -= chunk;
    }
    return true;
}

void ReleaseRecordBlocks(SettingsRecord& record) {
    if (record.settingsPath) GlobalFree(record.settingsPath);
    record.settingsPath = 0;
    ReleaseAllEntries(ClipStackOf(record));
}

// Writes the key text from a working block and the stack's entries; false when a write fell
// short. Each entry's data and source are released once it is written.
bool WriteFile(HFILE file, HGLOBAL work, std::size_t text_size, SettingsRecord& record) {
    bool complete = WriteAll(file, static_cast<const char*>(GlobalLock(work)), text_size);
    GlobalUnlock(work);

    int written_number = 0;
    for (int n = 1; n <= record.stackDepth; ++n) {
        ClipEntry* entry = EntryByNumber(ClipStackOf(record), n);
        if (!entry) break;
        const DWORD block_size = GlobalSize(entry->data);
        // The block holds one zero byte more than was captured or loaded; it is not saved.
        const std::size_t length = block_size ? block_size - 1 : 0;
        const auto* data = static_cast<const char*>(GlobalLock(entry->data));
        const auto* source = static_cast<const char*>(GlobalLock(entry->source));
        // The file's five-digit length holds at most 65,535; larger entries are not saved.
        if (data && length <= 65535) {
            const std::string bytes =
                ComposeEntry(++written_number, data, length, entry->format, source ? source : "");
            complete = WriteAll(file, bytes.data(), bytes.size()) && complete;
        }
        if (data) GlobalUnlock(entry->data);
        if (source) GlobalUnlock(entry->source);
        ReleaseEntryBlocks(*entry);
    }
    return complete;
}

std::string OemPath(const std::string& ansi) {
    std::string oem(ansi);
    AnsiToOem(ansi.c_str(), oem.data());
    return oem;
}

} // namespace

std::string SettingsFilePath() {
    char directory[145] = {};
    const UINT length = GetWindowsDirectory(directory, 144);
    if (length == 0 || length >= 144) directory[0] = '\0';
    char path[160] = {};
    lstrcpyn(path, directory, sizeof path);
    AppendPathPart(path, "orvantex.ini");
    return path;
}

SettingsLoadResult LoadSettingsFile(SettingsRecord& record, HighlightColors& colours,
                                    const LargeFileQuestion& reinitialiseLargeFile) {
    SettingsLoadResult result;
    ReleaseRecordBlocks(record);
    SetSettingsDefaults(record, colours);
    lstrcpyn(record.editorPath, ResourceText(IDS_DEFAULT_EDITOR), kEditorPathSize);
    for (UINT id : {IDS_PATTERN_ALL, IDS_PATTERN_EXE, IDS_PATTERN_BAT, IDS_PATTERN_TXT, IDS_PATTERN_INI})
        result.patterns.emplace_back(ResourceText(id));

    const std::string path = SettingsFilePath();
    record.settingsPath = MakePathBlock(path);
    if (CheckAllocation(record.settingsPath)) {
        record.keepFileOnSave = true;
        return result;
    }

    OFSTRUCT& info = record.fileInfo;
    if (OpenFile(path.c_str(), &info, OF_EXIST) == HFILE_ERROR &&
        (info.nErrCode == ERROR_FILE_NOT_FOUND || info.nErrCode == ERROR_PATH_NOT_FOUND)) {
        Notice(result.notices, "Creating new orvantex.ini file:", MB_ICONINFORMATION);
        const HFILE created = OpenFile(path.c_str(), &info, OF_CREATE | kShareOpen);
        if (created == HFILE_ERROR) {
            Notice(result.notices, "Can't create orvantex.ini");
            result.endProgram = true;
        } else {
            _lclose(created);
        }
        return result;
    }
    // Any other failure of the existence test (the file locked by someone else, say) falls
    // through to the open, which then fails and leaves the file alone.

    HFILE file = OpenFile(path.c_str(), &info, kShareOpen);
    if (file == HFILE_ERROR) {
        Notice(result.notices, "Can't Open orvantex.ini");
        record.keepFileOnSave = true;
        return result;
    }
    if (FileLength(file) > kLargeSettingsFile && reinitialiseLargeFile && reinitialiseLargeFile()) {
        _lclose(file);
        return result;
    }

    HGLOBAL buffer = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kKeySearchBytes + 1);
    if (CheckAllocation(buffer)) {
        _lclose(file);
        record.keepFileOnSave = true;
        return result;
    }
    auto* bytes = static_cast<char*>(GlobalLock(buffer));
    UINT count = _lread(file, bytes, kKeySearchBytes);
    if (count == static_cast<UINT>(HFILE_ERROR) || count > kKeySearchBytes) count = 0;
    _lclose(file);
    const std::string_view text(bytes, count);

    const auto section = FindKey(text, 0, kSectionKey);
    if (!section) {
        Notice(result.notices, "Bad  orvantex.ini, Reiniting.[1]");
        FreeBlock(buffer);
        return result;
    }

    KeyBlockResult keys = ReadKeyBlock(text, *section, record, colours);
    // However far a damaged file was read, the stack keeps a depth it can have (1 to 99), so
    // that the file saved from it reads back the same.
    record.stackDepth = std::clamp<INT16>(record.stackDepth, 1, 99);
    result.patterns.insert(result.patterns.end(), keys.patterns.begin(), keys.patterns.end());
    result.paths = std::move(keys.paths);
    for (std::string& problem : keys.problems)
        Notice(result.notices, std::move(problem));

    if (keys.complete) {
        file = OpenFile(path.c_str(), &info, OF_REOPEN | kShareOpen);
        if (file == HFILE_ERROR) {
            Notice(result.notices, "Problem with orvantex.ini");
        } else {
            result.entriesLoaded = ReadClipboardSection(file, text, keys.position, record);
            _lclose(file);
        }
    }
    FreeBlock(buffer);
    return result;
}

SettingsSaveResult SaveSettingsFile(SettingsRecord& record, const HighlightColors& colours,
                                    const std::vector<std::string>& patternItems,
                                    const std::vector<std::string>& pathItems) {
    SettingsSaveResult result;
    if (record.keepFileOnSave) {
        ReleaseRecordBlocks(record);
        return result;
    }

    const std::string text = ComposeSettingsText(record, colours, patternItems, pathItems);
    HGLOBAL work = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size()));
    if (CheckAllocation(work)) return result;
    std::memcpy(GlobalLock(work), text.data(), text.size());
    GlobalUnlock(work);

    const std::string path = PathOf(record);
    const std::string fresh = path.substr(0, path.size() - 3) + "$$$"; // orvantex.$$$ beside it
    OFSTRUCT info;
    const HFILE file = OpenFile(fresh.c_str(), &info, OF_CREATE | kShareOpen);
    if (file == HFILE_ERROR) {
        Notice(result.notices, "Can't Open orvantex.ini");
        GlobalFree(work);
        return result;
    }

    const bool complete = WriteFile(file, work, text.size(), record);
    _lclose(file);
    GlobalFree(work);

    if (complete) {
        // The old file goes only when it may: one that is read-only, or that another program
        // opened since the load, stays as it is, and the user hears that the save failed.
        // Should the rename fail after the old file is gone, the settings stay in orvantex.$$$.
        OFSTRUCT old;
        const bool old_gone =
            OpenFile(path.c_str(), &old, OF_DELETE) != HFILE_ERROR || old.nErrCode == ERROR_FILE_NOT_FOUND;
        result.written = old_gone && DosRename(OemPath(fresh).c_str(), OemPath(path).c_str()) == 0;
        if (!old_gone) Notice(result.notices, "Can't Open orvantex.ini");
    }
    if (!result.written) {
        OFSTRUCT temporary;
        OpenFile(fresh.c_str(), &temporary, OF_DELETE);
    }
    ReleaseRecordBlocks(record);
    return result;
}

} // namespace orvantex
