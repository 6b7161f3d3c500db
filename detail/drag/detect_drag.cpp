/*
 * Decides whether a press on a list item turns into a drag. ItemAt maps the press to an item, and
 * only a selected item goes on. DetectDrag then takes the capture and reads input through
 * NextDragInput, letting Judge rate each message until it says drag or no drag. Key messages and
 * mouse messages taken meanwhile are kept in arrival order and are posted back only when no drag
 * results.
 */
#include "detail/drag/detect_drag.h"

#include <cstdlib>
#include <vector>

#include "detail/drag/drag_input.h"
#include "win16/windows.h"

namespace orvantex {

namespace {

// The item under a point, or -1.
int ItemAt(HWND list, POINT point) {
    // A height of zero or less would make the division below meaningless, so it gives no item.
    const LRESULT height = SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
    if (height <= 0 || point.y < 0) return -1;
    // Example: top index 10, item height 16, y 35 gives item 10 + 35 / 16 = 12, which counts only
    // if the list holds more than 12 items.
    const LRESULT index = SendMessage(list, LB_GETTOPINDEX, 0, 0) + point.y / height;
    return index < SendMessage(list, LB_GETCOUNT, 0, 0) ? static_cast<int>(index) : -1;
}

enum class Verdict { Undecided, Drag, NoDrag };

Verdict Judge(const DragInput& in, POINT pressed, int halfWidth) {
    switch (in.kind) {
        case DragInput::Move:
            // Exact equality: any other button, Shift or Ctrl held beside the left button ends the
            // watch without a drag.
            if (in.keys != MK_LBUTTON) return Verdict::NoDrag;
            // Either axis alone is enough. Example: a frame width of 4 gives a half-width of 8; a
            // move of 9 pixels in x is a drag, and a move of 8 is still undecided.
            if (std::abs(in.screen.x - pressed.x) > halfWidth ||
                std::abs(in.screen.y - pressed.y) > halfWidth)
                return Verdict::Drag;
            return Verdict::Undecided;
        case DragInput::Release:
        case DragInput::OtherButton:
        case DragInput::Quit: return Verdict::NoDrag;
    }
    // Reached only for a kind outside the enum.
    return Verdict::NoDrag;
}

void PostAgain(const std::vector<MSG>& taken) {
    for (const MSG& m : taken)
        PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
}

} // namespace

int DetectDrag(HWND list, POINT point) {
    const int index = ItemAt(list, point);
    if (index < 0) return 0;
    // An item not selected: the list box selects it alone and makes it the caret item as it
    // handles the press, and tells its owner.
    if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(index), 0) <= 0) return 0;

    POINT pressed = point;
    ClientToScreen(list, &pressed);
    const int halfWidth = 2 * GetSystemMetrics(SM_CXFRAME);
    SetCapture(list);
    std::vector<MSG> taken;
    Verdict verdict = Verdict::Undecided;
    while (verdict == Verdict::Undecided) {
        DragInput in = NextDragInput(list, &taken);
        verdict = Judge(in, pressed, halfWidth);
        // The made-up release that comes with a quit is not kept, so it is never posted to the
        // list; NextDragInput has already posted the quit again.
        if (in.kind != DragInput::Quit) taken.push_back(in.message);
    }
    ReleaseCapture();
    if (verdict == Verdict::Drag) return 1;
    // Mouse messages and the key messages NextDragInput set aside go back in their order.
    PostAgain(taken);
    return 0;
}

} // namespace orvantex
