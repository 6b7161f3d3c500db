/*
 * Writes and recognises stub files, and keeps the callback that gives a built-in module's
 * resources. parse_stub checks the size bounds and the header, then reads key=value lines up to
 * the first MODULE key, whose value must be a valid name; read_program_stub runs it over a file on
 * a drive. write_missing_stubs builds a Windows directory path for each valid name, skips any that
 * already exist and writes the rest. The lookup lives in one function-local object that
 * set_module_resource_lookup replaces and module_resource_blob consults.
 */
#include "shell/program_stub.h"

#include <cctype>

#include "win16/dos.h"
#include "win16/kernel.h"

namespace orv::shell {

namespace {

// A function-local static, created on first use, so setting and reading do not depend on the order
// static objects are initialised.
ModuleResourceLookup& lookup() {
    static ModuleResourceLookup l;
    return l;
}

std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A name takes 1 to 8 letters, digits, underscores or hyphens, so it can serve as a DOS file name.
bool valid_module_name(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

} // namespace

std::string stub_text(std::string_view module) {
    return std::string(kStubHeader) + "\r\nmodule=" + upper(std::string(module)) + "\r\n";
}

std::optional<std::string> parse_stub(const ByteSource& file) {
    if (file.size() < kStubHeader.size() || file.size() > kMaxStubSize) return std::nullopt;
    std::string text(static_cast<std::size_t>(file.size()), '\0');
    if (!file.read(0, text.data(), text.size())) return std::nullopt;
    // The header must start the file exactly; the rest of its line is scanned like any other line.
    if (text.compare(0, kStubHeader.size(), kStubHeader) != 0) return std::nullopt;
    std::size_t pos = kStubHeader.size();
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        // Splits at LF; trimming removes the CR of CR LF lines and spaces around key and value.
        // Example: "module = notepad\r" yields NOTEPAD.
        std::string line = trim(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (upper(trim(line.substr(0, eq))) != "MODULE") continue;
        std::string module = upper(trim(line.substr(eq + 1)));
        // Only the first MODULE line counts; if its value is invalid, the stub is refused even
        // when a later line has a valid one.
        if (valid_module_name(module)) return module;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> read_program_stub(const std::string& ansi_path) {
    DosFileSource file(ansi_path);
    if (!file.is_open()) return std::nullopt;
    return parse_stub(file);
}

WORD write_program_stub(const std::string& ansi_path, std::string_view module) {
    // _lcreat creates the file or truncates an existing one, so a stub replaces whatever was
    // there.
    HFILE f = _lcreat(ansi_path.c_str(), 0);
    if (f == HFILE_ERROR) return DosGetExtendedError();
    std::string text = stub_text(module);
    UINT written = _lwrite(f, text.data(), static_cast<UINT>(text.size()));
    _lclose(f);
    // A count of 0xFFFF is a failed write, whose cause comes from DOS; any other short count is
    // reported as a full disk.
    if (written != text.size()) return written == 0xFFFF ? DosGetExtendedError() : ERROR_HANDLE_DISK_FULL;
    return 0;
}

int write_missing_stubs(const std::vector<std::string>& modules) {
    char windows[OFS_MAXPATHNAME] = {};
    GetWindowsDirectory(windows, sizeof windows);
    int written = 0;
    for (const std::string& m : modules) {
        // Invalid names are skipped and not counted; the path uses the upper-case name, and
        // stub_text upper-cases the module it writes.
        if (!valid_module_name(upper(m))) continue;
        std::string path = std::string(windows) + "\\" + upper(m) + ".EXE";
        OFSTRUCT of;
        if (OpenFile(path.c_str(), &of, OF_EXIST) != HFILE_ERROR) continue;
        if (write_program_stub(path, m) == 0) ++written;
    }
    return written;
}

void set_module_resource_lookup(ModuleResourceLookup l) {
    lookup() = std::move(l);
}

std::optional<std::span<const std::uint8_t>> module_resource_blob(std::string_view module) {
    // Without an installed lookup, no module has resources.
    if (!lookup()) return std::nullopt;
    return lookup()(module);
}

} // namespace orv::shell
