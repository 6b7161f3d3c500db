#include "fileops/engine/copy_engine.h"

#include <string>

#include "fileops/engine/copy_file.h"
#include "fileops/engine/detail_meter.h"
#include "fileops/engine/directory_list.h"
#include "fileops/engine/item_path.h"
#include "fileops/engine/messages.h"

namespace orvantex {

namespace {

int CopyDirectory(FileOperation& operation, const std::string& source, const std::string& destination,
                  bool keep_source);

// Both paths are OEM from here on, so that names read from a listing go back unchanged.
int CopyOemItem(FileOperation& operation, const std::string& source, const std::string& destination,
                bool keep_source, bool fresh_destination = false) {
    if (!operation.settings().rename_each && source == destination)
        return operation.ui().Tell(messages::SourceMatchesDestination());
    if (source.find('[') != std::string::npos)
        return CopyDirectory(operation, source, destination, keep_source);
    return CopyFile(operation, source, destination, keep_source, fresh_destination);
}

// The directory's hidden and system bits go to its copy once its contents are in (a read-only
// bit would keep them out, so it is not copied).
void CarryDirectoryAttributes(const std::string& source, const std::string& destination) {
    WORD attrib = 0;
    if (DosGetFileAttr(source.c_str(), &attrib) != 0) return;
    const WORD kept = attrib & (_A_HIDDEN | _A_SYSTEM);
    if (kept) DosSetFileAttr(destination.c_str(), kept);
}

int CopyDirectory(FileOperation& operation, const std::string& source_item,
                  const std::string& destination_item, bool keep_source) {
    auto source = ParseDirectoryItem(source_item);
    auto destination = ParseDirectoryItem(destination_item);
    if (!source || IsDotEntry(source->name)) return kResultOk;
    const std::string from = source->parent + source->name;
    const std::string to =
        (destination ? destination->parent : DirectoryPart(destination_item)) + source->name;
    OperationUi& ui = operation.ui();

    DirectoryList list;
    if (!list.Read(from)) {
        ui.Tell(messages::OutOfMemory());
        return kResultCancel;
    }
    if (to.size() > kLongestCreatedPath) return ui.Tell(messages::PathTooLong());
    if (DosMkDir(to.c_str()) != 0) {
        ui.Tell(messages::CantCreateDirectory());
        return kResultCancel;
    }

    {
        DetailMeterUse meter(ui, ui.ProgressShown(), "Directory: " + LowerAnsi(ToAnsi(from)), list.count());
        meter.Position(0);
        for (std::size_t i = 0; i < list.count(); ++i) {
            const std::string name = list.item(i);
            // `to` was made just now, so nothing in it can be in the way: the copy need not ask
            // whether each destination exists.
            if (CopyOemItem(operation, JoinPath(from, name), JoinPath(to, name), keep_source, true) ==
                kResultCancel)
                return kResultCancel;
            meter.Position(i);
        }
    }
    CarryDirectoryAttributes(from, to);
    // A move leaves a directory behind when something in it was skipped; that is no error.
    if (!keep_source) DosRmDir(from.c_str());
    return kResultYes;
}

} // namespace

int CopyItem(FileOperation& operation, std::string_view source, std::string_view destination,
             bool keep_source) {
    // The match is of the texts as given, letter case included.
    if (!operation.settings().rename_each && source == destination)
        return operation.ui().Tell(messages::SourceMatchesDestination());
    return CopyOemItem(operation, ToOem(source), ToOem(destination), keep_source);
}

} // namespace orvantex
