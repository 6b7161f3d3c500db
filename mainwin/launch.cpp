// &Run and the editor: the command line is built here and handed to WinExec; what cannot be
// started gets the exclamation beep and "Can't Run Application".
#include "mainwin/launch.h"

#include <cstring>

#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "mainwin/file_list.h"
#include "mainwin/main_ids.h"
#include "mainwin/main_state.h"
#include "mainwin/window_items.h"
#include "win16/windows.h"

namespace orvantex {

namespace mw {

namespace {

// PathControl holds at most 79 characters of the current directory.
constexpr int kDirectoryLimit = 79;
// The File box text &Run reads, and the name the editor line takes from it.
constexpr int kRunTextLimit = 95;
constexpr int kEditorNameLimit = 15;
// WIN.INI values are read into a 128-byte buffer, at most 95 characters.
constexpr int kAssociationSize = 128;
constexpr int kAssociationLimit = 95;

// The program part of an association "program ^.ext": everything up to and including its last
// blank. A value without a blank after its first character gives no place to cut; it is then
// no usable association and gives "".
std::string AssociatedProgram(const char* extension) {
    char value[kAssociationSize] = {};
    GetProfileString(ResourceText(IDS_EXTENSIONS_SECTION), extension, "", value, kAssociationLimit + 1);
    LPSTR blank = FindLastChar(value, ' ');
    if (!blank) return "";
    blank[1] = '\0';
    return value;
}

void ReportCantRun(HWND dialog) {
    MessageBeep(MB_ICONEXCLAMATION);
    ShowToolkitMessage(dialog, ResourceText(IDS_CANT_RUN_APPLICATION), MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
}

bool Start(const std::string& commandLine) {
    return !commandLine.empty() && WinExec(commandLine.c_str(), SW_SHOWNORMAL) >= 32;
}

// After &Run the selection is gone: the buttons and menu items that need one are off, the File
// box is empty and the file list is listed afresh.
void ClearRunSelection(HWND dialog) {
    MainState& s = mainState();
    EnableItems(dialog, {IDC_DELETE, IDC_COPY, IDC_MOVE, IDC_RUN, IDC_RENAME}, false);
    GrayMenuItems(dialog, {CMD_RENAME, CMD_RUN, CMD_COPY, CMD_DELETE, CMD_MOVE}, true);
    SetFileBox(dialog, "");
    char spec[kSelectSize];
    CopyText(spec, s.fileSpec);
    ListFiles(dialog, spec, s.currentFileList, false);
}

} // namespace

std::string RunCommandLine(const char* directory, const char* fileBoxText) {
    char name[kPathSize] = {};
    CopyText(name, fileBoxText);
    std::string arguments;
    if (char* blank = std::strchr(name, ' ')) {
        arguments = blank;
        *blank = '\0';
    }
    char fullPath[kPathSize] = {};
    lstrcpyn(fullPath, directory, kDirectoryLimit + 1);
    AppendPathPart(fullPath, name);

    // Both tests lower-case the path in place, so the started line carries it in lower case.
    if (IsAssociatedFile(fullPath)) {
        const char* dot = FindLastChar(fullPath, '.');
        const std::string program = AssociatedProgram(dot ? dot + 1 : "");
        if (program.empty()) return "";
        return program + fullPath + arguments;
    }
    if (IsProgramFile(fullPath)) return fullPath + arguments;
    return "";
}

void RunSelected(HWND dialog) {
    char text[kPathSize] = {};
    ReadItemText(dialog, IDC_FILE_SPEC_BOX, text, kRunTextLimit);
    char directory[kPathSize] = {};
    ReadItemText(dialog, IDC_PATH_CONTROL, directory, kDirectoryLimit);
    if (!Start(RunCommandLine(directory, text))) ReportCantRun(dialog);
    ClearRunSelection(dialog);
}

void OpenInEditor(HWND dialog) {
    char directory[kPathSize] = {};
    ReadItemText(dialog, IDC_PATH_CONTROL, directory, kDirectoryLimit);
    char name[kPathSize] = {};
    ReadItemText(dialog, IDC_FILE_SPEC_BOX, name, kEditorNameLimit);
    // The editor path keeps its own trailing blanks ("notepad.exe  "); one more blank follows.
    std::string commandLine = std::string(mainState().settings.editorPath) + " " + directory;
    // A root directory ("c:\") already ends with its backslash.
    if (LastChar(directory) != '\\') commandLine += '\\';
    commandLine += name;
    if (!Start(commandLine)) ReportCantRun(dialog);
}

} // namespace mw

} // namespace orvantex
