// Reading the dropped file and writing its pages through the runtime's file calls.
#include "print_job.h"

#include <optional>
#include <vector>

#include "page_writer.h"
#include "win16/windows.h"

namespace kelvad {

namespace {

std::string IniPath() {
    char dir[144] = {};
    GetWindowsDirectory(dir, sizeof dir);
    return std::string(dir) + "\\KELVAD.INI";
}

// Reads 32 KB chunks until a read returns 0; any failed read closes the file and returns nothing,
// so a partly read file is never printed.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    HFILE f = _lopen(path.c_str(), OF_READ);
    if (f == HFILE_ERROR) return std::nullopt;
    std::string bytes;
    std::vector<char> chunk(32768);
    for (;;) {
        const UINT got = _lread(f, chunk.data(), static_cast<UINT>(chunk.size()));
        if (got == static_cast<UINT>(HFILE_ERROR)) {
            _lclose(f);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(chunk.data(), got);
    }
    _lclose(f);
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    // Attribute 0 makes a normal file; an existing output of that name is replaced.
    HFILE f = _lcreat(path.c_str(), 0);
    if (f == HFILE_ERROR) return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        // At most 32768 bytes per call; a short write ends the loop.
        const UINT part = static_cast<UINT>(std::min<std::size_t>(bytes.size() - done, 32768));
        ok = _lwrite(f, bytes.data() + done, part) == part;
        done += part;
    }
    _lclose(f);
    if (!ok) DosDelete(path.c_str()); // no half-written page description is left behind
    return ok;
}

// "README" of "C:\DOCS\README.TXT".
std::string BaseName(const std::string& path) {
    // Keeps what follows the last backslash or colon, then cuts at the first dot: "A:.PROFILE"
    // leaves "" and so becomes "OUTPUT".
    std::string name =
        path.substr(path.find_last_of("\\:") == std::string::npos ? 0 : path.find_last_of("\\:") + 1);
    name = name.substr(0, name.find('.'));
    return name.empty() ? "OUTPUT" : name;
}

} // namespace

PrintSettings LoadSettings() {
    PrintSettings s;
    const std::string ini = IniPath();
    char value[144] = {};
    // The struct's default folder is the fallback when the INI has no Folder key.
    GetPrivateProfileString("Kelvad", "Folder", s.folder.c_str(), value, sizeof value, ini.c_str());
    s.folder = value;
    GetPrivateProfileString("Kelvad", "Format", "PDF", value, sizeof value, ini.c_str());
    // Only "PS", in any case, means PostScript; any other value or none means PDF.
    s.format = lstrcmpi(value, "PS") == 0 ? OutputFormat::PostScript : OutputFormat::Pdf;
    return s;
}

void SaveSettings(const PrintSettings& settings) {
    const std::string ini = IniPath();
    WritePrivateProfileString("Kelvad", "Folder", settings.folder.c_str(), ini.c_str());
    WritePrivateProfileString("Kelvad", "Format", settings.format == OutputFormat::PostScript ? "PS" : "PDF",
                              ini.c_str());
}

PrintResult PrintFile(const std::string& path, const PrintSettings& settings) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return {PrintStatus::CannotRead, ""};
    if (!LooksLikeText(*bytes)) return {PrintStatus::NotText, ""};
    std::string folder = settings.folder;
    // Trailing backslashes go except in a drive root: "C:\OUT\\" becomes "C:\OUT", while "C:\"
    // stays.
    while (folder.size() > 3 && folder.back() == '\\')
        folder.pop_back();
    WORD attrib = 0;
    // A folder whose attributes cannot be read is taken as missing and made.
    if (DosGetFileAttr(folder.c_str(), &attrib) != 0) DosMkDir(folder.c_str());
    const bool pdf = settings.format == OutputFormat::Pdf;
    const std::string output =
        folder + (folder.back() == '\\' ? "" : "\\") + BaseName(path) + (pdf ? ".PDF" : ".PS");
    const auto pages = LayOutPages(*bytes);
    const std::string document = pdf ? WritePdf(pages) : WritePostScript(pages);
    // On failure the result still carries the path, for the message.
    if (!WriteWholeFile(output, document)) return {PrintStatus::CannotWrite, output};
    return {PrintStatus::Ok, output};
}

} // namespace kelvad
