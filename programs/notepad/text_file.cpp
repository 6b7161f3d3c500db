/*
 * Reads a file whole into text ready for the edit, and saves text in place of a file through the
 * _l file calls and the DOS attribute, rename and delete calls. Reading finds the size by seeking,
 * refuses a file that is too large, reads it in chunks and turns lone LFs into CR LF. Saving
 * writes a uniquely named temporary in the target's directory and moves the old file aside under a
 * second unique name. It then renames the temporary into place and only after that deletes the old
 * copy. Names are converted to OEM before each Dos call.
 */
#include "text_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "win16/program.h"
#include "win16/windows.h"

namespace notepad {

namespace {

// Each _lread and _lwrite is given at most 32768 bytes per call.
constexpr UINT kChunk = 0x8000;

// AnsiToOem writes into a copy of the same length, so the result keeps the input's length.
std::string to_oem(const std::string& ansi) {
    std::string oem(ansi);
    AnsiToOem(ansi.c_str(), oem.data());
    return oem;
}

std::string to_ansi(const char* oem) {
    std::string ansi(oem);
    OemToAnsi(oem, ansi.data());
    return ansi;
}

// "C:\DOCS\A.TXT" gives "C:\DOCS", and "C:\A.TXT" gives "C:", so a later "\" names the root.
// "C:A.TXT" also gives "C:", and a bare name gives "".
std::string directory_part(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\:");
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + (path[slash] == ':' ? 1 : 0));
}

// Closes a handle of the _l calls when it goes out of scope.
class FileHandle {
  public:
    explicit FileHandle(HFILE file) : file_(file) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HFILE get() const { return file_; }
    bool ok() const { return file_ != HFILE_ERROR; }
    // A handle that is already closed counts as a success. The handle is reset, so the destructor
    // does not close it twice, and the return value reports a close that failed.
    bool close() {
        if (!ok()) return true;
        const bool closed = _lclose(file_) != HFILE_ERROR;
        file_ = HFILE_ERROR;
        return closed;
    }

  private:
    HFILE file_;
};

// CR LF for every lone LF; blanks for zero bytes.
std::string edit_text_of(const std::vector<char>& bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 32);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Only an LF that does not follow a CR gets one: "a\nb\r\n" becomes "a\r\nb\r\n". A lone
        // CR stays as it is.
        if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
        text += c == '\0' ? ' ' : c;
    }
    return text;
}

// A name in `directory` that nothing uses yet: "~NPADnnn.TMP" (or "~NPOLnnn.TMP" for the old
// file), so that two copies saving in one directory do not meet.
std::string unused_name(const std::string& directory, const char* stem) {
    for (int n = 0; n < 1000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%03d.TMP", stem, n);
        std::string candidate = directory + "\\" + name;
        OFSTRUCT info;
        // A name counts as free only when the check reports file-not-found; any other error skips
        // that name. When 000 through 999 are all taken, "" is returned.
        if (OpenFile(candidate.c_str(), &info, OF_EXIST) == HFILE_ERROR &&
            info.nErrCode == ERROR_FILE_NOT_FOUND)
            return candidate;
    }
    return "";
}

bool write_all(HFILE file, std::string_view text) {
    while (!text.empty()) {
        const UINT chunk = static_cast<UINT>(std::min<std::size_t>(text.size(), kChunk));
        // A short write counts as a failure. An empty text writes nothing and succeeds.
        if (_lwrite(file, text.data(), chunk) != chunk) return false;
        text.remove_prefix(chunk);
    }
    return true;
}

bool write_temporary(const std::string& temporary, std::string_view text) {
    OFSTRUCT info;
    FileHandle file(OpenFile(temporary.c_str(), &info, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE));
    if (!file.ok()) return false;
    const bool written = write_all(file.get(), text);
    // A failed close fails the save even when every write went through.
    return file.close() && written;
}

// Moves the new text in place of the old file: the old file steps aside under a temporary name
// first, so that a failed rename can put it back.
bool replace_with(const std::string& temporary, const std::string& target) {
    const std::string oem_target = to_oem(target);
    const std::string oem_temporary = to_oem(temporary);
    WORD attributes = 0;
    // Attributes that cannot be read are taken to mean there is no file there, and the temporary
    // is simply renamed to the target.
    if (DosGetFileAttr(oem_target.c_str(), &attributes) != 0)
        return DosRename(oem_temporary.c_str(), oem_target.c_str()) == 0;
    // Read-only files and directories are refused before anything is moved.
    if (attributes & (_A_RDONLY | _A_SUBDIR)) return false;

    const std::string old_copy = unused_name(directory_part(target), "~NPOL");
    if (old_copy.empty()) return false;
    const std::string oem_old = to_oem(old_copy);
    if (DosRename(oem_target.c_str(), oem_old.c_str()) != 0) return false;
    if (DosRename(oem_temporary.c_str(), oem_target.c_str()) != 0) {
        // The old file is put back. If that fails too, it stays under old_copy's name, which is
        // only traced.
        if (DosRename(oem_old.c_str(), oem_target.c_str()) != 0)
            DebugTrace("notepad", "the old file stays under " + old_copy);
        return false;
    }
    // The hidden and system bits carry over and the archive bit is set. Read-only cannot carry
    // over, since such targets were refused earlier.
    DosSetFileAttr(oem_target.c_str(), (attributes & (_A_HIDDEN | _A_SYSTEM)) | _A_ARCH);
    // The new file is already in place, so an old copy that cannot be deleted does not fail the
    // save.
    if (DosDelete(oem_old.c_str()) != 0) DebugTrace("notepad", "cannot remove " + old_copy);
    return true;
}

} // namespace

ReadResult ReadTextFile(const std::string& path, std::size_t limit) {
    ReadResult result;
    OFSTRUCT info;
    FileHandle file(OpenFile(path.c_str(), &info, OF_READ | OF_SHARE_DENY_WRITE));
    if (!file.ok()) {
        // A missing file and a missing path both report NotFound; any other open error reports
        // CannotOpen.
        const bool missing = info.nErrCode == ERROR_FILE_NOT_FOUND || info.nErrCode == ERROR_PATH_NOT_FOUND;
        result.status = missing ? ReadStatus::NotFound : ReadStatus::CannotOpen;
        return result;
    }
    // Seeking to the end (origin 2) gives the size, and the seek back to 0 must succeed before any
    // reading.
    const LONG size = _llseek(file.get(), 0, 2);
    if (size == HFILE_ERROR || _llseek(file.get(), 0, 0) != 0) {
        result.status = ReadStatus::ReadFailed;
        return result;
    }
    // A size that reads as negative is 2 GiB or more: too large either way.
    if (size < 0 || static_cast<std::size_t>(size) > limit) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    std::vector<char> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const UINT want = static_cast<UINT>(std::min<std::size_t>(bytes.size() - done, kChunk));
        const UINT got = _lread(file.get(), bytes.data() + done, want);
        // HFILE_ERROR read as a UINT is larger than any want, so this check catches it. A 0 before
        // all bytes have arrived ends the loop, and the done check fails the read.
        if (got == 0 || got > want) break; // the end, or HFILE_ERROR
        done += got;
    }
    if (done != bytes.size()) {
        result.status = ReadStatus::ReadFailed;
        return result;
    }
    result.text = edit_text_of(bytes);
    // The added CRs can push a file over the limit: 65000 bytes with 600 lone LFs become 65600
    // characters, which is over 65535.
    if (result.text.size() > limit) {
        result.status = ReadStatus::TooLarge;
        result.text.clear();
    }
    return result;
}

bool SaveTextFile(const std::string& path, std::string_view text) {
    const std::string temporary = unused_name(directory_part(path), "~NPAD");
    if (temporary.empty()) return false;
    // When writing or replacing fails, the temporary is deleted here.
    if (write_temporary(temporary, text) && replace_with(temporary, path)) return true;
    DosDelete(to_oem(temporary).c_str());
    return false;
}

std::string FullPathOf(const std::string& typed) {
    if (typed.empty()) return "";
    OFSTRUCT info;
    // OF_PARSE builds the full path without opening the file; szPathName comes back as OEM text
    // and is turned into ANSI.
    if (OpenFile(typed.c_str(), &info, OF_PARSE) == HFILE_ERROR) return "";
    return to_ansi(info.szPathName);
}

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\:");
    // A path with no separator is its own name; "C:A.TXT" gives "A.TXT".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path) {
    WORD attributes = 0;
    // FileExists is false for directories and IsDirectory is true only for them; both are false
    // when the attributes cannot be read.
    return DosGetFileAttr(to_oem(path).c_str(), &attributes) == 0 && !(attributes & _A_SUBDIR);
}

bool IsDirectory(const std::string& path) {
    WORD attributes = 0;
    return DosGetFileAttr(to_oem(path).c_str(), &attributes) == 0 && (attributes & _A_SUBDIR);
}

} // namespace notepad
