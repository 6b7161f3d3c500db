/*
 * Deletes one item whose path arrives in ANSI and is turned into OEM. A path containing ']' is
 * taken as a directory item: after any question it is removed at once if empty; otherwise, after a
 * second question, its listing is read and each entry is deleted through DeleteOemItem, and the
 * emptied directory is then removed. A file is deleted after its own question, with the read-only
 * bit cleared on request and the deletion retried. kResultCancel stops everything; other results
 * let the operation go on.
 */
#include "fileops/engine/delete_engine.h"

#include <string>

#include "fileops/engine/detail_meter.h"
#include "fileops/engine/directory_list.h"
#include "fileops/engine/item_path.h"
#include "fileops/engine/messages.h"

namespace orvantex {

namespace {

int DeleteOemItem(FileOperation& operation, const std::string& item);

int DeleteFile(FileOperation& operation, const std::string& path, const std::string& question) {
    OperationUi& ui = operation.ui();
    if (operation.delete_prompt_on()) {
        switch (ui.Ask(question)) {
            case kResultNo: return kResultNo;
            case kResultCancel: return kResultCancel;
            // Ignore turns off the remaining questions and deletes this file.
            case kResultIgnore: operation.stop_delete_prompt(); break;
            case kResultYes: break;
            default: return kResultYes;
        }
    }
    for (;;) {
        if (DosDelete(path.c_str()) == 0) return kResultYes;
        WORD attrib = 0;
        const bool read_only = DosGetFileAttr(path.c_str(), &attrib) == 0 && (attrib & _A_RDONLY);
        // Any other failure is reported, and only Cancel on that box stops the operation.
        if (!read_only)
            return ui.Tell(messages::CantDeleteFile(ToAnsi(path))) == kResultCancel ? kResultCancel
                                                                                    : kResultYes;
        // Anything but Yes to the read-only question skips the file.
        if (ui.Tell(messages::ReadOnlyDelete(ToAnsi(path))) != kResultYes) return kResultOk;
        // A bit that will not clear would bring the same question back forever.
        if (DosSetFileAttr(path.c_str(), attrib & ~(_A_RDONLY | _A_SUBDIR | _A_VOLID)) != 0)
            return ui.Tell(messages::CantDeleteFile(ToAnsi(path))) == kResultCancel ? kResultCancel
                                                                                    : kResultYes;
    }
}

int DeleteDirectory(FileOperation& operation, const std::string& item, const std::string& question) {
    OperationUi& ui = operation.ui();
    auto parsed = ParseDirectoryItem(item);
    // "." and ".." are skipped without any question.
    if (!parsed || IsDotEntry(parsed->name)) return kResultOk;
    if (operation.directory_prompt_on()) {
        switch (ui.Ask(question)) {
            case kResultNo: return kResultNo;
            case kResultCancel: return kResultCancel;
            case kResultIgnore: operation.stop_directory_prompt(); break;
            default: break;
        }
    }
    const std::string directory = parsed->Path();
    // An empty directory goes at once, without the second question.
    if (DosRmDir(directory.c_str()) == 0) return kResultYes;

    if (operation.delete_prompt_on()) {
        switch (ui.Ask(messages::kEmptyDirectoryQuestion)) {
            case kResultNo: return kResultNo;
            case kResultCancel: return kResultCancel;
            case kResultIgnore: operation.stop_delete_prompt(); break;
            default: break;
        }
    }
    {
        // The entries are read first: deleting while a search of the same directory runs would
        // rest on the layer's tolerance for it.
        DirectoryList list;
        if (!list.Read(directory)) {
            ui.Tell(messages::OutOfMemory());
            return kResultCancel;
        }
        DetailMeterUse meter(ui, ui.ProgressShown(), "Directory: " + LowerAnsi(ToAnsi(directory)),
                             list.count());
        meter.Position(0);
        // Entries inside are deleted through DeleteOemItem, so nested directories recurse and each
        // entry gets its own question.
        for (std::size_t i = 0; i < list.count(); ++i) {
            if (DeleteOemItem(operation, JoinPath(directory, list.item(i))) == kResultCancel)
                return kResultCancel;
            meter.Position(i + 1);
        }
    }
    // If anything is still inside, for example an entry that was skipped, the removal fails and
    // the whole operation stops.
    if (DosRmDir(directory.c_str()) != 0) {
        ui.Tell(messages::CantDeleteDirectory(ToAnsi(directory)));
        return kResultCancel;
    }
    return kResultYes;
}

int DeleteOemItem(FileOperation& operation, const std::string& item) {
    const bool directory = item.find(']') != std::string::npos;
    const std::string question = messages::DeleteQuestion(directory, ToAnsi(item));
    // Cancel in the progress dialog is noticed here, between items.
    if (operation.ui().Cancelled()) return kResultCancel;
    return directory ? DeleteDirectory(operation, item, question) : DeleteFile(operation, item, question);
}

} // namespace

int DeleteItem(FileOperation& operation, std::string_view item) {
    return DeleteOemItem(operation, ToOem(item));
}

} // namespace orvantex
