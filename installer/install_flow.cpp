// The installer from start to end.
#include "installer/install_flow.h"

#include "installer/copy_file.h"
#include "installer/dde_client.h"
#include "installer/install_dialogs.h"
#include "installer/install_messages.h"
#include "installer/install_state.h"
#include "installer/readme_window.h"
#include "installer/script/pm_commands.h"
#include "installer/toolkit.h"
#include "meter/meter.h"
#include "resources/install_ids.h"

namespace install {

namespace {

constexpr int kModulePathChars = 66;
constexpr std::size_t kDestinationChars = 65;

// The directory of the installer's own program file, ending in "\".
std::string ProgramDirectory(HINSTANCE instance) {
    // Keeps everything up to and including the last backslash of the program's path, so
    // "A:\INSTALL.EXE" gives "A:\". A path with no backslash gives an empty string.
    char path[kModulePathChars + 1] = {};
    GetModuleFileName(instance, path, sizeof path);
    std::string dir = path;
    const std::size_t slash = dir.rfind('\\');
    return slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
}

// Reads INSTALL.INF under the wait cursor; reports a failure or an unsafe script. False: end.
bool ReadScript() {
    InstallState& st = installState();
    const std::string path = JoinPath(st.distributionDir, "", "INSTALL.INF");
    // The previous cursor is restored before any failure message is shown.
    const HCURSOR previous = SetCursor(LoadCursor(0, MAKEINTRESOURCE(IDC_WAIT)));
    const ReadResult read = ReadInstallScript(path.c_str(), &st.script);
    SetCursor(previous);
    if (read == ReadResult::NoMemory) {
        ShowInstallMessage(0, IDS_INSTALL_NO_MEMORY, kFlowMessageStyle);
        return false;
    }
    if (read == ReadResult::CannotOpen) {
        ShowInstallMessage(0, IDS_INSTALL_NO_SCRIPT, kFlowMessageStyle, path);
        return false;
    }
    if (st.script.unsafeLine != 0) {
        ShowInstallMessage(0, IDS_INSTALL_UNSAFE_SCRIPT, kFlowMessageStyle, st.script.unsafeLine,
                           st.script.unsafeText);
        return false;
    }
    return true;
}

// Makes the directory current (drive included), creating it (one level) when it is missing.
bool MakeCurrent(const std::string& path) {
    // Makes the drive current first. The drive number is 0-based here: "d:\APP" gives
    // AnsiUpper('d') − 'A' = 3.
    if (path.size() >= 2 && path[1] == ':') DosSetDrive(AnsiUpper(path[0]) - 'A', nullptr);
    if (DosChDir(path.c_str()) == 0) return true;
    // Only the last path component is created, so a directory whose parent is missing fails. This
    // is why the script's directories are created in their listed order.
    return DosMkDir(path.c_str()) == 0 && DosChDir(path.c_str()) == 0;
}

// The meter gets one step for the destination and one for each script directory. With 3
// directories the range is 4 and the position reaches 1, then 2, 3 and 4.
bool CreateDirectories() {
    InstallState& st = installState();
    const auto& dirs = st.script.dirs;
    SetStatusTask(IDS_INSTALL_CREATING_DIRS);
    SetStatusMeter(0, static_cast<WORD>(dirs.size() + 1));
    SetStatusItem(st.destinationDir);
    if (!MakeCurrent(st.destinationDir)) {
        ShowInstallMessage(st.statusDialog, IDS_INSTALL_NO_DIRECTORY, MB_ICONINFORMATION, st.destinationDir);
        return false;
    }
    SetStatusPosition(1);
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        // Messages are let through and a cancel request is checked between directories, not during
        // one.
        PumpMessages();
        if (CancelRequested()) return false;
        const std::string path = JoinPath(st.destinationDir, dirs[i].path, "");
        SetStatusItem(path);
        if (!MakeCurrent(path)) {
            ShowInstallMessage(st.statusDialog, IDS_INSTALL_NO_DIRECTORY, MB_ICONINFORMATION, path);
            return false;
        }
        SetStatusPosition(static_cast<WORD>(i + 2));
    }
    return true;
}

// The welcome dialog until the destination has room and its directories exist. False: the user
// cancelled.
bool ChooseDestination() {
    // Loops until a destination is accepted. Cancelling while directories are being made, or any
    // directory failure, returns to the welcome dialog. Only Cancel in the welcome dialog ends the
    // flow.
    InstallState& st = installState();
    const WORD needed = st.script.spaceNeeded;
    for (;;) {
        std::string typed;
        if (RunWelcomeDialog(&typed) != IDOK) return false;
        OFSTRUCT of;
        // OF_PARSE only builds the fully qualified name in szPathName. That name is cut to 65
        // characters, and its first character is taken as the drive letter.
        OpenFile(typed.c_str(), &of, OF_PARSE);
        st.destinationDir = std::string(of.szPathName).substr(0, kDestinationChars);
        if (st.destinationDir.empty()) continue;
        const char drive = st.destinationDir[0];
        const std::uint64_t free = FreeKilobytes(drive);
        // A drive that cannot report its free space counts as 0 KB, so it fails any nonzero
        // SpaceNeeded.
        if (free < needed) {
            ShowInstallMessage(0, IDS_INSTALL_NO_SPACE, kFlowMessageStyle, drive, static_cast<DWORD>(free),
                               static_cast<DWORD>(needed));
            continue;
        }
        ShowWindow(st.statusDialog, SW_SHOW);
        const bool made = CreateDirectories();
        ShowWindow(st.statusDialog, SW_HIDE);
        if (made) return true;
    }
}

enum class Attempt { Done, Again, Cancel };

// After a failed attempt the user chose Cancel: message 1005 decides.
Attempt AskCancel() {
    return ShowInstallMessage(installState().statusDialog, IDS_INSTALL_ASK_CANCEL,
                              MB_ICONQUESTION | MB_YESNO) == IDYES
               ? Attempt::Cancel
               : Attempt::Again;
}

Attempt RetryOrAsk(UINT stringId) {
    const int answer =
        ShowInstallMessage(installState().statusDialog, stringId, MB_ICONINFORMATION | MB_RETRYCANCEL);
    return answer == IDRETRY ? Attempt::Again : AskCancel();
}

// Every attempt, retries included, first lets messages run and honours a cancel request. A file
// marked skip counts as done without being copied. The source path is rebuilt each time, so a new
// distribution directory from the insert-disk dialog takes effect.
Attempt CopyAttempt(int index, const std::string& destination) {
    InstallState& st = installState();
    PumpMessages();
    if (CancelRequested()) return Attempt::Cancel;
    const FileEntry& file = st.script.files[static_cast<std::size_t>(index)];
    if (file.skip) return Attempt::Done;
    const std::string source = JoinPath(st.distributionDir, st.script.FileDirPath(index), file.name);
    switch (CopyOneFile(source.c_str(), destination.c_str())) {
        case CopyResult::Copied: return Attempt::Done;
        case CopyResult::NoMemory: return RetryOrAsk(IDS_INSTALL_NO_COPY_MEMORY);
        case CopyResult::NoSource:
            // A missing source asks for the file's diskette by its label. OK tries again, and
            // Cancel asks whether to cancel the whole install.
            return RunInsertDiskDialog(st.script.FileDiskLabel(index)) == IDOK ? Attempt::Again : AskCancel();
        case CopyResult::NoDestination:
        case CopyResult::ShortWrite: return RetryOrAsk(IDS_INSTALL_CANNOT_CREATE);
    }
    // A CopyResult outside the cases above ends the copy as cancelled.
    return Attempt::Cancel;
}

// Copies every file of the script; false when the copy was cancelled.
bool CopyFiles() {
    InstallState& st = installState();
    MakeCurrent(st.destinationDir);
    ShowWindow(st.statusDialog, SW_SHOW);
    // The insert-disk template stays loaded for the whole copy, so that asking for a diskette
    // never needs the distribution diskette that was just taken out.
    const HRSRC found = FindResource(st.instance, MAKEINTRESOURCE(DLG_INSTALL_INSERT_DISK), RT_DIALOG);
    const HGLOBAL insertDisk = found ? LoadResource(st.instance, found) : 0;
    if (insertDisk) LockResource(insertDisk);

    const auto& files = st.script.files;
    SetStatusTask(IDS_INSTALL_COPYING);
    // The range is the number of files. After file i has finished, the position is i + 1, so a
    // full copy ends with position equal to range.
    SetStatusMeter(0, static_cast<WORD>(files.size()));
    bool cancelled = false;
    for (std::size_t i = 0; i < files.size() && !cancelled; ++i) {
        const int index = static_cast<int>(i);
        SetStatusItem(files[i].title);
        const std::string destination =
            JoinPath(st.destinationDir, st.script.FileDirPath(index), files[i].name);
        Attempt attempt;
        do
            attempt = CopyAttempt(index, destination);
        while (attempt == Attempt::Again);
        // The first cancelled file stops the loop, and the meter is not advanced for it.
        cancelled = attempt == Attempt::Cancel;
        if (!cancelled) SetStatusPosition(static_cast<WORD>(i + 1));
    }

    if (insertDisk) {
        UnlockResource(insertDisk);
        FreeResource(insertDisk);
    }
    // The status dialog is destroyed on both outcomes, and its handle is zeroed so PumpMessages
    // stops routing messages to it.
    ShowWindow(st.statusDialog, SW_HIDE);
    DestroyWindow(st.statusDialog);
    st.statusDialog = 0;
    return !cancelled;
}

void Finish() {
    InstallState& st = installState();
    // The result of UpdateProgramManager picks which completion message is shown.
    const BOOL grouped = UpdateProgramManager(st.instance);
    ShowInstallMessage(0, grouped ? IDS_INSTALL_DONE_WITH_GROUP : IDS_INSTALL_DONE_WITHOUT_GROUP,
                       kFlowMessageStyle);
    if (!st.script.readmeFile.empty()) {
        const std::string readme = JoinPath(st.destinationDir, "", st.script.readmeFile);
        // ShowReadMe returns only after the README window is closed.
        ShowReadMe(readme.c_str());
    }
}

} // namespace

// DosGetDiskFree numbers drives from 1 (A = 1), unlike DosSetDrive's 0-based number. A
// sectors-per-cluster value of 0xFFFF is treated as a drive that cannot answer.
std::uint64_t FreeKilobytes(char driveLetter) {
    DOSDISKFREE free;
    if (DosGetDiskFree(AnsiUpper(driveLetter) - 'A' + 1, &free) != 0 || free.sectors_per_cluster == 0xFFFF)
        return 0;
    // Computed in 64 bits so the product cannot overflow. For example, 30000 clusters × 4 sectors
    // × 512 bytes = 61,440,000 bytes, which is 60000 KB.
    return std::uint64_t{free.avail_clusters} * free.sectors_per_cluster * free.bytes_per_sector / 1024;
}

// Setup failures return 1, while a user cancel or success returns 0. The distribution directory is
// set before LoadToolkit because the toolkit is loaded from it. Every exit after LoadToolkit
// succeeds calls FreeToolkit.
int InstallMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
    if (previous) return 0;
    ResetInstallState();
    InstallState& st = installState();
    st.instance = instance;
    if (!RegisterDdeClientClass(instance)) return 1;
    st.distributionDir = ProgramDirectory(instance);
    if (!LoadToolkit(st.distributionDir)) {
        ShowInstallMessage(0, IDS_INSTALL_NO_BWCC, kFlowMessageStyle);
        return 1;
    }
    meter::RegisterMeterClass(instance, meter::MeterStyle::ColourWhenAble);
    if (!ReadScript()) {
        FreeToolkit();
        return 1;
    }
    CreateStatusDialog();
    if (!st.statusDialog) {
        ShowInstallMessage(0, IDS_INSTALL_NO_MEMORY, kFlowMessageStyle); // no room for the dialog
        FreeToolkit();
        return 1;
    }
    if (!ChooseDestination()) {
        // Only this path destroys the status dialog here, because CopyFiles destroys it itself.
        DestroyWindow(st.statusDialog);
        FreeToolkit();
        return 0;
    }
    if (!CopyFiles()) {
        ShowInstallMessage(0, IDS_INSTALL_CANCELLED, kFlowMessageStyle);
        FreeToolkit();
        return 0;
    }
    Finish();
    FreeToolkit();
    return 0;
}

} // namespace install
