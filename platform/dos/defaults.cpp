// The first-run drives, the Windows directory with its default WIN.INI, and the calls that name
// the Windows and system directories.
#include <fstream>
#include <system_error>

#include "dos/drives.h"
#include "dos/state.h"
#include "win16/dos.h"

namespace orv::dos {

namespace fs = std::filesystem;

namespace {

// DOS paths that the directory calls report and that ensure_windows_directory creates on the host.
constexpr const char* kWindowsDir = "C:\\WINDOWS";
constexpr const char* kSystemDir = "C:\\WINDOWS\\SYSTEM";

// Failure is ignored here.
void make_folder(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
}

// When the buffer is null or too small, returns the size needed including the terminator;
// otherwise copies the text and its terminator and returns the length without the terminator. For
// "C:\WINDOWS" (10 characters), size 10 returns 11 and copies nothing, while size 11 copies the
// text and returns 10.
UINT copy_out(const char* text, LPSTR buffer, UINT size) {
    std::size_t len = std::char_traits<char>::length(text);
    if (!buffer || size <= len) return static_cast<UINT>(len + 1);
    std::char_traits<char>::copy(buffer, text, len + 1);
    return static_cast<UINT>(len);
}

} // namespace

// Written as it stands to a new WIN.INI, with CRLF line ends.
const char* default_win_ini() {
    return "[windows]\r\n"
           "load=\r\n"
           "run=\r\n"
           "Beep=yes\r\n"
           "Programs=com exe bat pif\r\n"
           "Documents=\r\n"
           "DoubleClickSpeed=452\r\n"
           "\r\n"
           "[Desktop]\r\n"
           "Pattern=(None)\r\n"
           "Wallpaper=(None)\r\n"
           "\r\n"
           "[Extensions]\r\n"
           "txt=notepad.exe ^.txt\r\n"
           "ini=notepad.exe ^.ini\r\n"
           "log=notepad.exe ^.log\r\n"
           "hlp=winhelp.exe ^.hlp\r\n"
           "\r\n"
           "[intl]\r\n"
           "sCountry=United States\r\n"
           "iCountry=1\r\n"
           "iDate=0\r\n"
           "iTime=0\r\n"
           "iTLZero=0\r\n"
           "iCurrency=0\r\n"
           "iCurrDigits=2\r\n"
           "iNegCurr=0\r\n"
           "iLzero=1\r\n"
           "iDigits=2\r\n"
           "iMeasure=1\r\n"
           "s1159=AM\r\n"
           "s2359=PM\r\n"
           "sCurrency=$\r\n"
           "sThousand=,\r\n"
           "sDecimal=.\r\n"
           "sDate=/\r\n"
           "sTime=:\r\n"
           "sList=,\r\n"
           "sShortDate=M/d/yy\r\n"
           "sLongDate=dddd, MMMM dd, yyyy\r\n";
}

// Runs only when drive index 2 (C) exists and is ready, and only when the DOS path maps to a host
// path. The name cache of a folder is dropped after each change to it, so that later lookups see
// the new entries. WIN.INI is written only when absent, so an existing one is kept.
void ensure_windows_directory() {
    Drive* c = find_drive(2);
    if (!c || !drive_ready(*c)) return;
    fs::path windows = host_path_of(kWindowsDir);
    if (windows.empty()) return;
    make_folder(windows);
    // SYSTEM is resolved after WINDOWS exists, so that an existing folder under another case is
    // found rather than made twice.
    dos_state().names.invalidate(c->root.string());
    fs::path system = host_path_of(kSystemDir);
    if (!system.empty()) make_folder(system);
    dos_state().names.invalidate(windows.string());
    fs::path ini = host_path_of("C:\\WINDOWS\\WIN.INI");
    std::error_code ec;
    if (!ini.empty() && !fs::exists(ini, ec)) {
        std::ofstream out(ini, std::ios::binary);
        out << default_win_ini();
    }
    dos_state().names.invalidate(windows.string());
}

// Drive index 2 is C, so C becomes the current drive.
void mount_defaults(const fs::path& data_folder, const fs::path& home_folder) {
    const fs::path c = data_folder / "drive_c";
    const fs::path a = data_folder / "drive_a";
    const fs::path b = data_folder / "drive_b";
    for (const auto& p : {c, a, b})
        make_folder(p);
    mount('A', a, DriveKind::Floppy35, "FLOPPY_A");
    mount('B', b, DriveKind::Floppy525, "FLOPPY_B");
    mount('C', c, DriveKind::Fixed, "ORVANTEX");
    mount('D', home_folder, DriveKind::Fixed, "HOME");
    dos_state().current_drive = 2;
    install_profile_resolver();
}

} // namespace orv::dos

// Both directory calls report the fixed DOS paths, whatever host folders those paths map to.
UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize) {
    return orv::dos::copy_out(orv::dos::kWindowsDir, lpBuffer, uSize);
}

UINT GetSystemDirectory(LPSTR lpBuffer, UINT uSize) {
    return orv::dos::copy_out(orv::dos::kSystemDir, lpBuffer, uSize);
}
