// The texts and box styles of the file engines' messages, in one place.
#pragma once

#include <string>

#include "fileops/engine/operation_ui.h"

namespace orvantex::messages {

// Stop-icon styles; the OK/Cancel form lets the user answer 2, the result that stops the whole
// operation.
inline constexpr UINT kStopOkCancel = MB_OKCANCEL | MB_ICONSTOP;
inline constexpr UINT kStopOk = MB_OK | MB_ICONSTOP;

inline EngineMessage SourceMatchesDestination() {
    return {"Source and Dest. Match, choose new target", kStopOkCancel, MessageOwner::MainWindow};
}
inline EngineMessage PathTooLong() {
    return {"Created DOS Pathname > 66 chars.", kStopOkCancel, MessageOwner::MainWindow};
}
inline EngineMessage CantCreateDirectory() {
    return {"Can't Create Directory", kStopOk, MessageOwner::MainWindow};
}
// This message and those after it, up to OutOfMemory, have no owner, so they are system modal;
// their styles add MB_SYSTEMMODAL as well.
inline EngineMessage CantOpenSource(const std::string& path) {
    return {"Can't Open Source File: " + path, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL,
            MessageOwner::None};
}
inline EngineMessage FailedCloseExisting() {
    return {"Failed File Close (dest/exists)", kStopOk | MB_SYSTEMMODAL, MessageOwner::None};
}
inline EngineMessage ProblemOpeningDestination(const std::string& path) {
    return {"Problem Opening Destination File: " + path, kStopOkCancel | MB_SYSTEMMODAL, MessageOwner::None};
}
inline EngineMessage UnexpectedEndOfFile() {
    // The one message here with system_caption set, so it shows under the system's default caption
    // rather than "Orvantex".
    return {"Unexpected End of File", kStopOkCancel | MB_SYSTEMMODAL, MessageOwner::None, true};
}
inline EngineMessage DiskFull() {
    return {"Disk Full", kStopOk | MB_SYSTEMMODAL, MessageOwner::None};
}
inline EngineMessage FailedCloseSource() {
    return {"Failed File Close (source)", kStopOk | MB_SYSTEMMODAL, MessageOwner::None};
}
inline EngineMessage FailedCloseDestination() {
    return {"Failed File Close (dest)", kStopOk | MB_SYSTEMMODAL, MessageOwner::None};
}
// Same text as CantDeleteFile, but with the information icon and no owner.
inline EngineMessage CantDeleteMovedSource(const std::string& path) {
    return {"Can't Delete File: " + path, MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL,
            MessageOwner::None};
}
inline EngineMessage OutOfMemory() {
    return {"Out of Memory", kStopOk | MB_SYSTEMMODAL, MessageOwner::None};
}

// Owned by the progress dialog, as is ReadOnlyDelete; CantDeleteDirectory below is owned by the
// main window instead and offers OK only.
inline EngineMessage CantDeleteFile(const std::string& path) {
    return {"Can't Delete File: " + path, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL,
            MessageOwner::ProgressDialog};
}
// Yes and No only, so the answer is 6 or 7 and never the 2 that would end the operation.
inline EngineMessage ReadOnlyDelete(const std::string& path) {
    return {path + " is Read Only, Delete?", MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL,
            MessageOwner::ProgressDialog};
}
// The text keeps two blanks after the colon.
inline EngineMessage CantDeleteDirectory(const std::string& path) {
    return {"Can't Delete Directory:  " + path, MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL,
            MessageOwner::MainWindow};
}

// These texts go to the operation prompt (Ask), which brings its own four buttons, so no style
// goes with them.
inline std::string OverwriteQuestion(const std::string& path) {
    return path + " exists, overwrite?";
}
// DeleteQuestion(true, "C:\X") gives "Delete Directory C:\X?".
inline std::string DeleteQuestion(bool directory, const std::string& path) {
    return std::string("Delete ") + (directory ? "Directory " : "File ") + path + "?";
}
inline constexpr const char* kEmptyDirectoryQuestion = "Directory, Not Empty, Delete all Files?";

} // namespace orvantex::messages
