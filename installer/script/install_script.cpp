// Reading INSTALL.INF: lines, sections, fields and the tables they fill.
#include "installer/script/install_script.h"

#include <algorithm>
#include <cstring>

#include "win16/windows.h"

namespace install {

namespace {

enum class Section { None, Application, Disks, Dirs, Files, PmInfo, Other };

// Only spaces and tabs are removed, from both ends.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Texts of different lengths never match; otherwise each character is compared after AnsiUpper.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AnsiUpper(a[i]) != AnsiUpper(b[i])) return false;
    return true;
}

std::string Cut(std::string_view s, std::size_t chars) {
    return std::string(s.substr(0, chars));
}

// The brackets are part of the match, so "[files]" selects Files. Any unlisted header selects
// Other, whose lines are ignored until the next known header.
Section SectionOf(std::string_view header) {
    static constexpr struct {
        const char* name;
        Section section;
    } kHeaders[] = {{"[Application]", Section::Application},
                    {"[Disks]", Section::Disks},
                    {"[Dirs]", Section::Dirs},
                    {"[Files]", Section::Files},
                    {"[PM Info]", Section::PmInfo}};
    for (const auto& h : kHeaders)
        if (SameText(header, h.name)) return h.section;
    return Section::Other;
}

// Splits on every comma and trims each field, so there is always at least one field. "a, ,b" gives
// three fields with an empty middle one.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(Trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

// One script being parsed: the tables, the section state and the line being read.
class Parser {
  public:
    Parser(std::string_view windowsDir) : windowsDir_(windowsDir) {}

    // Returns false once the reading is to stop ([End] or an unsafe line).
    bool Line(int number, std::string_view line) {
        // The line is cut to kLineChars before trimming. Blank lines and lines starting with ';'
        // are ignored, and lines before the first header fall in Section::None.
        line = Trim(line.substr(0, kLineChars));
        if (line.empty() || line.front() == ';') return true;
        if (line.front() == '[') {
            if (SameText(line, "[End]")) return false;
            section_ = SectionOf(line);
            return true;
        }
        // The line number and text are recorded before the handlers run, so Contained can report
        // them.
        number_ = number;
        text_ = line;
        switch (section_) {
            case Section::Application:
            case Section::Disks:
            case Section::Dirs: KeyValue(line); break;
            case Section::Files: FileLine(Fields(line)); break;
            case Section::PmInfo: ItemLine(Fields(line)); break;
            case Section::None:
            case Section::Other: break;
        }
        // An unsafe line stops the reading at once, leaving the tables filled only up to that
        // point.
        return s_.unsafeLine == 0;
    }

    InstallScript Take() { return std::move(s_); }

  private:
    // Marks the line unsafe unless the path stays inside, whole and as cut to the capacity it is
    // stored in (a name cut just after "\\.." would leave); true when it does.
    bool Contained(std::string_view path, std::size_t capacity) {
        // "AAAAAAA\..X" passes whole, since "..X" is not only dots. Cut to 10 characters it
        // becomes "AAAAAAA\..", which is rejected.
        if (IsContainedPath(path) && IsContainedPath(path.substr(0, capacity))) return true;
        if (s_.unsafeLine == 0) {
            s_.unsafeLine = number_;
            // The line is copied into the script because text_ only views the read buffer, which
            // is freed after parsing.
            s_.unsafeText = std::string(text_);
        }
        return false;
    }

    void KeyValue(std::string_view line) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = Trim(line.substr(eq + 1));
        if (section_ == Section::Application) Application(key, value);
        if (section_ == Section::Disks && s_.disks.size() < kMaxDisks)
            s_.disks.push_back({ReadNumber(key), Cut(value, kLabelChars)});
        if (section_ == Section::Dirs && s_.dirs.size() < kMaxDirs && Contained(value, kDirPathChars))
            s_.dirs.push_back({ReadNumber(key), Cut(value, kDirPathChars)});
    }

    void Application(std::string_view key, std::string_view value) {
        if (SameText(key, "AppName")) {
            s_.appName = Cut(value, kAppNameChars);
        } else if (SameText(key, "DefDir")) {
            // The default directory is stored under the Windows directory. The containment check
            // uses only the room left after that directory and its backslash, which is the part of
            // the value that survives the final cut.
            const std::size_t room = kDefaultDirChars - std::min(kDefaultDirChars, windowsDir_.size() + 1);
            if (Contained(value, room))
                s_.defaultDir = Cut(std::string(windowsDir_) + "\\" + std::string(value), kDefaultDirChars);
        } else if (SameText(key, "ReadMeFile")) {
            // A repeated ReadMeFile key appends to the earlier value, so both the new part and the
            // joined name are checked.
            const std::string joined = s_.readmeFile + std::string(value);
            if (Contained(value, kFileNameChars) && Contained(joined, kFileNameChars))
                s_.readmeFile = Cut(joined, kFileNameChars);
        } else if (SameText(key, "SpaceNeeded")) {
            s_.spaceNeeded = ReadNumber(value);
        } else if (SameText(key, "DefPMGroup")) {
            const std::size_t comma = value.find(',');
            // A DefPMGroup value without a comma leaves the group file and name unset.
            if (comma == std::string_view::npos) return;
            s_.groupFile = Cut(Trim(value.substr(0, comma)), kFileNameChars);
            s_.groupName = Cut(Trim(value.substr(comma + 1)), kGroupNameChars);
        }
    }

    void FileLine(const std::vector<std::string_view>& f) {
        // Lines with fewer than five fields, lines past kMaxFiles, and unsafe names are dropped,
        // but only an unsafe name marks the line unsafe.
        if (f.size() < 5 || s_.files.size() >= kMaxFiles || !Contained(f[1], kFileNameChars)) return;
        FileEntry e;
        e.title = Cut(f[0], kTitleChars);
        e.name = Cut(f[1], kFileNameChars);
        e.dir = ReadNumber(f[2]);
        e.disk = ReadNumber(f[3]);
        // The file is skipped when the fifth field starts with Y or y.
        e.skip = !f[4].empty() && (f[4].front() == 'Y' || f[4].front() == 'y');
        s_.files.push_back(std::move(e));
    }

    // Two fields: the program is its own icon; three: an icon file with index 0; four or more:
    // icon file and index.
    void ItemLine(const std::vector<std::string_view>& f) {
        if (f.size() < 2 || s_.items.size() >= kMaxItems || !Contained(f[0], kFileNameChars)) return;
        ItemEntry e;
        e.file = Cut(f[0], kFileNameChars);
        e.title = Cut(f[1], kItemTitleChars);
        if (f.size() >= 3) {
            // An unsafe icon file drops the whole item and marks the line unsafe.
            if (!Contained(f[2], kFileNameChars)) return;
            e.iconFile = Cut(f[2], kFileNameChars);
        }
        if (f.size() >= 4) e.iconIndex = ReadNumber(f[3]);
        s_.items.push_back(std::move(e));
    }

    std::string_view windowsDir_;
    Section section_ = Section::None;
    int number_ = 0;
    std::string_view text_;
    InstallScript s_;
};

} // namespace

// Reads leading digits only, so "12a" gives 12 and "x" gives 0. The WORD wraps, so "70000" gives
// 70000 − 65536 = 4464.
WORD ReadNumber(std::string_view text) {
    WORD n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        n = static_cast<WORD>(n * 10 + (c - '0'));
    }
    return n;
}

bool IsContainedPath(std::string_view path) {
    // Any drive colon or leading slash is rejected. So is any segment that, once trimmed, is two
    // or more dots only. A single "." and empty segments pass, and so does an empty path.
    if (path.find(':') != std::string_view::npos) return false;
    if (!path.empty() && (path.front() == '\\' || path.front() == '/')) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = Trim(path.substr(start, end - start));
        if (part.size() >= 2 && part.find_first_not_of('.') == std::string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

InstallScript ParseInstallScript(std::string_view text, std::string_view windowsDir) {
    // The text is cut at kScriptBytes and at the first NUL.
    text = text.substr(0, kScriptBytes);
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    Parser parser(windowsDir);
    int number = 1;
    std::size_t pos = 0;
    // Lines are numbered from 1, counting blank and comment lines. After each CR, the next
    // character is skipped as the LF of a CRLF pair.
    while (pos < text.size()) {
        const std::size_t cr = text.find('\r', pos);
        const std::string_view line =
            text.substr(pos, cr == std::string_view::npos ? std::string_view::npos : cr - pos);
        if (!parser.Line(number++, line) || cr == std::string_view::npos) break;
        pos = cr + 2;
    }
    return parser.Take();
}

ReadResult ReadInstallScript(const char* path, InstallScript* script) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kScriptBytes);
    if (!block) return ReadResult::NoMemory;
    HFILE file = _lopen(path, OF_READ);
    if (file == HFILE_ERROR) {
        GlobalFree(block);
        return ReadResult::CannotOpen;
    }
    auto* bytes = static_cast<char*>(GlobalLock(block));
    UINT got = _lread(file, bytes, kScriptBytes);
    // A failed read is parsed as empty text, and the result is still Read.
    if (got > kScriptBytes) got = 0; // HFILE_ERROR as UINT
    _lclose(file);
    char windows[80] = {};
    GetWindowsDirectory(windows, sizeof windows);
    *script = ParseInstallScript(std::string_view(bytes, got), windows);
    GlobalUnlock(block);
    GlobalFree(block);
    return ReadResult::Read;
}

// Searches from the end, so among duplicate numbers the last entry wins. −1 means no disk has that
// number.
int InstallScript::DiskIndex(WORD number) const {
    for (int i = static_cast<int>(disks.size()) - 1; i >= 0; --i)
        if (disks[static_cast<std::size_t>(i)].number == number) return i;
    return -1;
}

int InstallScript::DirIndex(WORD number) const {
    for (int i = static_cast<int>(dirs.size()) - 1; i >= 0; --i)
        if (dirs[static_cast<std::size_t>(i)].number == number) return i;
    return -1;
}

std::string InstallScript::FileDirPath(int file) const {
    // files.at throws for a bad index. A file whose directory number is not listed gets an empty
    // path, which places it directly in the destination.
    const int d = DirIndex(files.at(static_cast<std::size_t>(file)).dir);
    return d < 0 ? std::string() : dirs[static_cast<std::size_t>(d)].path;
}

std::string InstallScript::FileDiskLabel(int file) const {
    const int d = DiskIndex(files.at(static_cast<std::size_t>(file)).disk);
    return d < 0 ? std::string() : disks[static_cast<std::size_t>(d)].label;
}

// Uses the first file whose name matches without regard to case. The result is −1 if no file
// matches or if its directory is not listed.
int InstallScript::DirOfFileName(std::string_view name) const {
    for (const FileEntry& f : files)
        if (SameText(f.name, name)) return DirIndex(f.dir);
    return -1;
}

std::string InstallScript::DirPathOfFileName(std::string_view name) const {
    const int d = DirOfFileName(name);
    return d < 0 ? std::string() : dirs[static_cast<std::size_t>(d)].path;
}

std::string InstallScript::ItemIconFile(int item) const {
    const ItemEntry& e = items.at(static_cast<std::size_t>(item));
    // An item with no icon file of its own takes its icon from the program file.
    return e.iconFile.empty() ? e.file : e.iconFile;
}

} // namespace install
