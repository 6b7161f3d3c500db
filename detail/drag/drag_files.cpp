/*
 * Runs a drag of a list's selected files from the press to the drop. DragFiles and DragSearchHits
 * each allocate the drag-list block and build its text with drag_text. They keep the text in the
 * block, run RunDragLoop and act on the DragEnd. A window that accepts files gets a WM_DROPFILES
 * block through DropOn; a main-window target gets that window's commands through DropOnMainWindow.
 * pendingDropRefresh is set to 0 before each drag and to 1 only after a drop was posted. Each
 * registered main-window hook is called only when it is set.
 */
#include "detail/drag/drag_files.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "detail/drag/drag_loop.h"
#include "detail/drag/drag_state.h"
#include "detail/drag/drag_text.h"
#include "detail/drag/drop_block.h"
#include "detail/drag/search_hits.h"
#include "frame/frame_state.h"
#include "frame/helpers.h"
#include "frame/program_messages.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

void TellNoMemory(HWND owner) {
    ShowToolkitMessage(owner, ResourceText(IDS_DROP_NO_MEMORY), MB_OK | MB_ICONHAND);
}

// The drag list's block: 16,000 zero-filled bytes, released when the drag ends however it ends.
class DragListBlock {
  public:
    // The block is moveable, so it is used only between lock and unlock; a failed allocation
    // leaves it null, which callers test with CheckAllocation before use.
    DragListBlock() : block_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kDragListBytes)) {}
    ~DragListBlock() {
        if (block_) FreeBlock(block_);
    }
    DragListBlock(const DragListBlock&) = delete;
    DragListBlock& operator=(const DragListBlock&) = delete;
    HGLOBAL handle() const { return block_; }
    // Keeps `text` (at most kDragTextLimit characters) in the block.
    void Hold(const std::string& text) {
        char* p = static_cast<char*>(GlobalLock(block_));
        // The terminator is copied too; a text of at most kDragTextLimit characters plus one byte
        // fits in kDragListBytes.
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(block_);
    }
    std::string Text() const {
        const char* p = static_cast<const char*>(GlobalLock(block_));
        // strnlen keeps the read inside the block even if no terminator were found.
        std::string text(p, strnlen(p, kDragListBytes));
        GlobalUnlock(block_);
        return text;
    }

  private:
    HGLOBAL block_;
};

std::vector<int> SelectedItems(HWND list) {
    const LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) return {};
    std::vector<int> items(static_cast<std::size_t>(count));
    const LRESULT got =
        SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data()));
    // LB_GETSELITEMS can fill fewer entries than asked or return an error below zero; the vector
    // is cut to what was really filled, or emptied.
    items.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return items;
}

std::string ListText(HWND list, int index) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0) return {};
    // One extra byte for the terminator LB_GETTEXT writes; the string is then cut back to the
    // text's real length.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string ItemName(HWND list, int listId, int index) {
    const ItemNameReader names = dragState().detailNames;
    // The detail list's items carry no text, so their names come from the reader the detail window
    // registered, or "" while none is registered.
    if (listId == IDC_DETAIL_LIST) return names ? names(list, index) : std::string();
    return ListText(list, index);
}

std::string MainPathControl() {
    char path[256] = {};
    // Reads "" when there is no main window.
    if (HWND main = frameState().mainWindow) GetDlgItemText(main, IDC_PATH_CONTROL, path, sizeof path);
    return path;
}

void SetPendingDropRefresh(INT16 value) {
    if (auto set = dragState().mainLink.setPendingDropRefresh) set(value);
}
void ClearMouseSelection() {
    if (auto clear = dragState().mainLink.clearMouseSelection) clear();
}

// Hands the paths to `target`: the block with the release point in its client coordinates. 1 when
// the drop was posted.
int DropOn(HWND owner, const DragEnd& end, const std::vector<std::string>& paths) {
    // The hit test uses the release point in screen coordinates; any answer other than HTCLIENT
    // marks the block's point as outside the client area.
    const LRESULT hit =
        SendMessage(end.target, WM_NCHITTEST, 0,
                    MAKELPARAM(static_cast<WORD>(end.screen.x), static_cast<WORD>(end.screen.y)));
    POINT client = end.screen;
    ScreenToClient(end.target, &client);
    HGLOBAL block = MakeDropBlock(client, static_cast<INT16>(hit) != HTCLIENT, paths);
    if (!block) {
        TellNoMemory(owner);
        return 0;
    }
    // The target owns the block only once the post succeeds; when the post fails the block is
    // freed here.
    if (!PostMessage(end.target, WM_DROPFILES, static_cast<WPARAM>(block), 0)) {
        GlobalFree(block);
        return 0;
    }
    SetPendingDropRefresh(1);
    return 1;
}

// The main window's own targets: the button's command, or a copy or move into the directory
// the hover over the directory list made current.
void DropOnMainWindow(const DragEnd& end) {
    HWND main = frameState().mainWindow;
    if (!main) return;
    if (end.kind == DragEnd::MainButton) {
        // Posted with the button's ID alone, so the main window acts on its own selection, not on
        // the dragged names.
        PostMessage(main, WM_COMMAND, static_cast<WPARAM>(end.buttonId), 0);
        return;
    }
    // Like a drop on a drive icon, this copy runs in "Over Write All" mode.
    CheckRadioButton(main, IDC_OVERWRITE_ALL, IDC_REPLACE, IDC_OVERWRITE_ALL);
    // Ctrl at the release makes it a move. SendMessage runs the command before the mode is set
    // back to 0 below.
    SendMessage(main, WM_COMMAND, end.ctrl ? IDC_MOVE : IDC_COPY, 0);
    if (auto set = dragState().mainLink.setOperationMode) set(0);
}

std::vector<std::string> Paths(const std::string& text, std::size_t count,
                               std::string (*path)(std::string_view, std::size_t)) {
    std::vector<std::string> paths;
    paths.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        paths.push_back(path(text, i));
    return paths;
}

} // namespace

int DragFiles(HWND owner, int listId) {
    DragListBlock dragList;
    // The block's destructor frees it on this return and on every later one.
    if (CheckAllocation(dragList.handle())) {
        TellNoMemory(owner);
        return 0;
    }
    SetPendingDropRefresh(0);
    HWND list = GetDlgItem(owner, listId);
    std::vector<std::string> names;
    for (int index : SelectedItems(list))
        names.push_back(ItemName(list, listId, index));
    // The main window's path becomes the text's directory and the source of a directory-list
    // hover, also for a drag from the detail list.
    const std::string directory = MainPathControl();
    const std::optional<std::string> text = FileDragText(directory, names);
    if (!text) {
        TellNoMemory(owner);
        return 0;
    }
    dragList.Hold(*text);
    // The text is stored first; an empty selection then flashes the owner and ends without a drag.
    if (names.empty()) {
        FlashWindow(owner, FALSE);
        return 0;
    }

    DragRules rules;
    rules.count = names.size();
    rules.mainWindowTargets = true;
    rules.sourceDirectory = directory;
    const DragEnd end = RunDragLoop(owner, rules);
    switch (end.kind) {
        case DragEnd::Nothing: ClearMouseSelection(); return 0;
        case DragEnd::MainButton:
        // Main-window targets act through that window's commands and return 0.
        case DragEnd::DirectoryList: DropOnMainWindow(end); return 0;
        case DragEnd::AcceptsFiles:
            ClearMouseSelection();
            // The paths are read back from the stored text, so each one is at most kDropPathLimit
            // characters.
            return DropOn(owner, end, Paths(dragList.Text(), names.size(), FileDragPath));
    }
    return 0;
}

int DragSearchHits(HWND dialog, int listId) {
    DragListBlock dragList;
    if (CheckAllocation(dragList.handle())) {
        TellNoMemory(dialog);
        return 0;
    }
    SetPendingDropRefresh(0);
    const std::vector<std::string> hits = SelectedHitPaths(GetDlgItem(dialog, listId));
    const std::optional<std::string> text = SearchDragText(hits);
    if (!text) {
        TellNoMemory(dialog);
        return 0;
    }
    dragList.Hold(*text);
    if (hits.empty()) {
        FlashWindow(dialog, FALSE);
        return 0;
    }

    DragRules rules;
    rules.count = hits.size();
    const DragEnd end = RunDragLoop(dialog, rules);
    // mainWindowTargets stays false here, so only a window that accepts files can take the drop,
    // and the mouse selection is left as it is.
    if (end.kind != DragEnd::AcceptsFiles) return 0;
    return DropOn(dialog, end, Paths(dragList.Text(), hits.size(), SearchDragPath));
}

} // namespace orvantex
