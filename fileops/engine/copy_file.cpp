#include "fileops/engine/copy_file.h"

#include <algorithm>
#include <cstdint>

#include "fileops/engine/copy_engine.h"
#include "fileops/engine/detail_meter.h"
#include "fileops/engine/dos_handles.h"
#include "fileops/engine/file_stamp.h"
#include "fileops/engine/item_path.h"
#include "fileops/engine/messages.h"
#include "fileops/engine/replace_file.h"

namespace orvantex {

namespace {

constexpr UINT kReadShared = OF_READ | OF_SHARE_DENY_WRITE;
constexpr UINT kWriteShared = OF_WRITE | OF_SHARE_DENY_WRITE;

// What the decisions about an existing destination came to.
enum class Decision { Copy, Skip };

struct Outcome {
    int result = kResultOk;
    bool complete = false; // every byte written and the destination in place
};

// The existing-file rules, in the order the user meets them: the question (Over Write All only),
// then Replace's test for existence, then Update Newer's stamp comparison.
Decision DecideExisting(FileOperation& operation, const std::string& destination, bool exists,
                        const DosFile& source, int& result) {
    const ExistingFiles rule = operation.settings().existing;
    OperationUi& ui = operation.ui();
    if (exists && operation.overwrite_prompt_on() && rule == ExistingFiles::OverwriteAll) {
        switch (ui.Ask(messages::OverwriteQuestion(ToAnsi(destination)))) {
            case kResultNo: result = kResultNo; return Decision::Skip;
            case kResultCancel: result = kResultCancel; return Decision::Skip;
            case kResultIgnore: operation.stop_overwrite_prompt(); break;
            default: break;
        }
    } else if (rule == ExistingFiles::ReplaceOnly && !exists) {
        result = kResultYes;
        return Decision::Skip;
    }
    if (!exists) return Decision::Copy;

    // The destination must take writing, as overwriting it in place would: a read-only file or
    // one in use is refused, never replaced behind its user's back.
    DosFile existing;
    if (existing.Open(destination.c_str(), kWriteShared) != 0) {
        result = ui.Tell(messages::ProblemOpeningDestination(ToAnsi(destination)));
        return Decision::Skip;
    }
    if (rule == ExistingFiles::UpdateNewer &&
        FileStampOfHandle(existing.handle()) >= FileStampOfHandle(source.handle())) {
        result = kResultYes;
        return Decision::Skip;
    }
    if (existing.Close() != 0) ui.Tell(messages::FailedCloseExisting());
    return Decision::Copy;
}

// The copy loop: blocks of 32 KB until the source's whole length is written, the progress
// dialog pumped after each. On a short read, a full disk or Cancel the partial file is deleted.
Outcome CopyBlocks(FileOperation& operation, DosFile& source, std::uint64_t remaining, DosFile& target,
                   const std::string& target_path, const std::string& source_path, std::byte* buffer) {
    OperationUi& ui = operation.ui();
    DetailMeterUse meter(ui, remaining > kDetailMeterThreshold && ui.ProgressShown(),
                         "File: " + LowerAnsi(ToAnsi(source_path)), remaining / kCopyBlockSize);
    meter.Position(0);
    std::uint64_t blocks = 0;
    Outcome outcome;
    auto discard_partial = [&] {
        target.Close();
        DosDelete(target_path.c_str());
    };
    for (UINT block = static_cast<UINT>(std::min<std::uint64_t>(remaining, kCopyBlockSize)); block != 0;) {
        if (_lread(source.handle(), buffer, block) != block) {
            outcome.result = ui.Tell(messages::UnexpectedEndOfFile());
            discard_partial();
            return outcome;
        }
        const UINT written = _lwrite(target.handle(), buffer, block);
        meter.Position(blocks++);
        if (written != block) {
            ui.Tell(messages::DiskFull());
            discard_partial();
            outcome.result = kResultCancel;
            return outcome;
        }
        remaining -= block;
        block = static_cast<UINT>(std::min<std::uint64_t>(remaining, kCopyBlockSize));
        if (ui.Cancelled()) {
            discard_partial();
            outcome.result = kResultCancel;
            return outcome;
        }
    }
    outcome.complete = true;
    return outcome;
}

// Closes the finished target with the source's date when asked, and for an overwrite writes it
// into the old file. True when the copy is in place; `result` becomes the button of any box shown.
bool FinishTarget(FileOperation& operation, DosFile& target, const std::string& target_path,
                  const std::string& destination, DosStamp source_stamp, std::byte* buffer, int& result) {
    OperationUi& ui = operation.ui();
    std::optional<DosStamp> stamp;
    if (operation.settings().preserve_date) stamp = source_stamp;
    if (stamp) DosSetFileTime(target.handle(), stamp->date, stamp->time);
    if (target.Close() != 0) ui.Tell(messages::FailedCloseDestination());
    if (target_path == destination) return true;

    switch (PlaceOver(target_path, destination, buffer, kCopyBlockSize, stamp)) {
        case PlaceOutcome::Placed: return true;
        case PlaceOutcome::Refused:
            DosDelete(target_path.c_str());
            result = ui.Tell(messages::ProblemOpeningDestination(ToAnsi(destination)));
            return false;
        case PlaceOutcome::Stranded:
            // The new content is whole, only under the temporary's name; the user is told where.
            result = ui.Tell(messages::ProblemOpeningDestination(ToAnsi(target_path)));
            return false;
        case PlaceOutcome::TempLeft:
            result = ui.Tell(messages::CantDeleteMovedSource(ToAnsi(target_path)));
            return true;
    }
    return false;
}

} // namespace

int CopyFile(FileOperation& operation, const std::string& source, std::string destination, bool keep_source,
             bool fresh_destination) {
    OperationUi& ui = operation.ui();
    LockedBlock buffer;
    if (!buffer.Allocate(kCopyBlockSize)) {
        ui.Tell(messages::OutOfMemory());
        return kResultNoMemory;
    }

    DosFile from;
    if (from.Open(source.c_str(), kReadShared) != 0) return ui.Tell(messages::CantOpenSource(ToAnsi(source)));

    if (operation.settings().rename_each) {
        std::string name = ToAnsi(FilePart(destination));
        if (!ui.AskNewName(name)) return kResultCancel;
        destination = DirectoryPart(destination) + ToOem(name);
    }

    WORD attrib = 0;
    const bool exists = !(fresh_destination && !operation.settings().rename_each) &&
                        DosGetFileAttr(destination.c_str(), &attrib) == 0;
    int result = kResultOk;
    if (DecideExisting(operation, destination, exists, from, result) == Decision::Skip) return result;

    // A new file is written under its own name (a failure deletes it); an existing one is
    // replaced by a complete temporary.
    const std::string target_path = exists ? FreeTemporaryPath(DirectoryPart(destination)) : destination;
    DosFile target;
    if (target_path.empty() || target.Create(target_path.c_str()) != 0)
        return ui.Tell(messages::ProblemOpeningDestination(ToAnsi(destination)));

    // The source's size and date come from one look at the open file.
    std::uint64_t source_size = 0;
    DosStamp source_stamp;
    DosGetFileSizeTime64(from.handle(), &source_size, &source_stamp.date, &source_stamp.time);
    Outcome outcome = CopyBlocks(operation, from, source_size, target, target_path, source, buffer.data());
    result = outcome.result;

    WORD source_attrib = 0;
    const bool have_attrib =
        operation.settings().preserve_attributes && DosGetFileAttr(source.c_str(), &source_attrib) == 0;
    if (from.Close() != 0) ui.Tell(messages::FailedCloseSource());

    if (outcome.complete) {
        outcome.complete =
            FinishTarget(operation, target, target_path, destination, source_stamp, buffer.data(), result);
    }
    if (outcome.complete && have_attrib)
        DosSetFileAttr(destination.c_str(), (source_attrib & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM)) | _A_ARCH);
    // A move deletes its source only once the copy is complete and in place.
    if (outcome.complete && !keep_source && DosDelete(source.c_str()) != 0)
        result = ui.Tell(messages::CantDeleteMovedSource(ToAnsi(source)));

    buffer.Release();
    if (result == kResultCancel && ui.ProgressShown()) ui.CloseProgress();
    return result;
}

} // namespace orvantex
