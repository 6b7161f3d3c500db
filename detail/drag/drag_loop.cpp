/*
 * Follows the pointer through a drag and reports the target under it at the release. RunDragLoop
 * takes the capture, makes a Tracker and passes it each move from NextDragInput. Tracker::Step
 * walks from the window under the pointer up through its parents. It stops at the first window
 * that accepts files, or, in a main-window drag, at a main-window button or the directory list,
 * and shows the matching cursor. End adds the release point and Ctrl to the last target found. The
 * Tracker is destroyed before the capture is released.
 */
#include "detail/drag/drag_loop.h"

#include "detail/drag/drag_input.h"
#include "detail/drag/drag_state.h"
#include "frame/frame_state.h"
#include "frame/program_messages.h"
#include "resources/orvantex_ids.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// The three cursors of a drag, loaded for its length.
class DragCursors {
  public:
    DragCursors()
        : none_(Load(CURSOR_DRAG_ELSEWHERE)), one_(Load(CURSOR_DRAG_ONE)), many_(Load(CURSOR_DRAG_MANY)) {}
    ~DragCursors() {
        ShowArrow();
        for (HCURSOR c : {none_, one_, many_})
            if (c) DestroyCursor(c);
    }
    DragCursors(const DragCursors&) = delete;
    DragCursors& operator=(const DragCursors&) = delete;
    void Show(bool overTarget, std::size_t count) const {
        // Example: over a target with 3 items the many-files cursor shows, with 1 item the
        // one-file cursor, and off any target the elsewhere cursor.
        SetCursor(!overTarget ? none_ : count > 1 ? many_ : one_);
    }

  private:
    static HCURSOR Load(int id) {
        return LoadCursor(frameState().appInstance, MAKEINTRESOURCE(static_cast<WORD>(id)));
    }
    HCURSOR none_, one_, many_;
};

bool IsMainButton(int id, std::size_t count) {
    switch (id) {
        case IDC_DELETE:
        case IDC_COPY:
        case IDC_MOVE: return true;
        case IDC_RUN:
        // &Run and &View are targets only when exactly one item is dragged.
        case IDC_VIEW: return count == 1;
        default: return false;
    }
}

// The directory list takes a drop above the end of its items (count x item height from its top).
bool OverDirectoryItems(HWND list, POINT screen) {
    POINT p = screen;
    ScreenToClient(list, &p);
    const LRESULT height = SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    // Example: an item height of 16 and 5 items accept y from 0 to 79; y 80 lies below the last
    // item and is no target.
    return height > 0 && p.y >= 0 && p.y < count * height;
}

class Tracker {
  public:
    Tracker(HWND owner, const DragRules& rules) : owner_(owner), rules_(rules) {
        const MainWindowDragLink& link = dragState().mainLink;
        // When a mode already ran as the drag began, the steps below never reset it.
        modeAtStart_ = link.operationMode && link.operationMode() != 0;
    }

    // One step: the target under the pointer, and the cursor that says so.
    void Step(POINT screen, bool ctrl) {
        // Cleared on each step, so a target found earlier is not kept once the pointer leaves it.
        end_ = DragEnd{};
        for (HWND w = WindowFromPoint(screen); w; w = Parent(w)) {
            const MainWindowDragLink& link = dragState().mainLink;
            // When no mode ran at the start, each window visited sets the mode back to 0. A mode
            // that a directory-list hover started therefore ends once the pointer leaves the list.
            // It starts again on the next hover, because HoverDirectoryList only starts a mode
            // when the mode is 0.
            if (!modeAtStart_ && link.setOperationMode) link.setOperationMode(0);
            // A window that accepts files is checked first, nearest window first, before any
            // main-window target.
            if (GetWindowLong(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) {
                Found(DragEnd::AcceptsFiles, w, 0);
                break;
            }
            // Only direct children of the main window can be its button or directory-list targets;
            // any other window sends the walk on to its parent.
            if (!rules_.mainWindowTargets || !OfMainWindow(w)) continue;
            const int id = GetDlgCtrlID(w);
            if (IsMainButton(id, rules_.count)) {
                Found(DragEnd::MainButton, w, id);
                break;
            }
            if (id == IDC_DIRECTORY_TREE && OverDirectoryItems(w, screen)) {
                HoverDirectoryList(w, screen, ctrl);
                Found(DragEnd::DirectoryList, w, id);
                break;
            }
        }
        cursors_.Show(end_.kind != DragEnd::Nothing, rules_.count);
    }

    DragEnd End(POINT screen, bool ctrl) {
        DragEnd end = end_;
        end.screen = screen;
        end.ctrl = ctrl;
        return end;
    }

  private:
    // The walk stops at a window without WS_CHILD, so it never climbs from a top-level window to
    // its owner.
    static HWND Parent(HWND w) { return (GetWindowLong(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : 0; }
    static bool OfMainWindow(HWND w) {
        HWND main = frameState().mainWindow;
        return main && (GetWindowLong(w, GWL_STYLE) & WS_CHILD) && GetParent(w) == main;
    }
    void Found(DragEnd::Kind kind, HWND w, int id) {
        end_.kind = kind;
        end_.target = w;
        end_.buttonId = id;
    }

    // Starts an operation mode when none runs and presses the list at the pointer, which picks
    // the directory under it (the main window then lists it as the target). The list's own
    // tracking of that press is ended at once and the capture taken back.
    void HoverDirectoryList(HWND list, POINT screen, bool ctrl) {
        const MainWindowDragLink& link = dragState().mainLink;
        if (link.operationMode && link.operationMode() == 0 && link.startDirectoryMode)
            link.startDirectoryMode(rules_.sourceDirectory.c_str());
        POINT p = screen;
        ScreenToClient(list, &p);
        const WPARAM keys = MK_LBUTTON | (ctrl ? MK_CONTROL : 0);
        // The press keeps Ctrl, so the list sees the same keys; the release then drops the left
        // button's flag.
        SendMessage(list, WM_LBUTTONDOWN, keys, MAKELPARAM(p.x, p.y));
        SendMessage(list, WM_LBUTTONUP, keys & ~MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SetCapture(owner_);
    }

    HWND owner_;
    // Only a reference: the Tracker must not outlive the rules, which RunDragLoop ensures by
    // scoping it.
    const DragRules& rules_;
    bool modeAtStart_ = false;
    DragCursors cursors_;
    DragEnd end_;
};

} // namespace

DragEnd RunDragLoop(HWND owner, const DragRules& rules) {
    SetCapture(owner);
    DragEnd end;
    {
        Tracker tracker(owner, rules);
        POINT pointer;
        GetCursorPos(&pointer);
        // A first step before any message shows the right cursor at once.
        tracker.Step(pointer, GetAsyncKeyState(VK_CONTROL) < 0);
        for (;;) {
            const DragInput in = NextDragInput(owner, nullptr);
            // A quit ends the drag with no target.
            if (in.kind == DragInput::Quit) break;
            if (in.kind == DragInput::Release) {
                end = tracker.End(in.screen, (in.keys & MK_CONTROL) != 0);
                break;
            }
            // Inputs from other buttons are ignored, and the drag goes on.
            if (in.kind == DragInput::Move) tracker.Step(in.screen, (in.keys & MK_CONTROL) != 0);
        }
    }
    // Released only when the owner still holds the capture.
    if (GetCapture() == owner) ReleaseCapture();
    return end;
}

} // namespace orvantex
