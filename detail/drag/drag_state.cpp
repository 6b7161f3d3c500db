/*
 * Keeps the program-wide drag state in one function-local static DragState; the setters overwrite
 * its registered parts, and ResetDragState replaces the whole object with a fresh one.
 */
#include "detail/drag/drag_state.h"

namespace orvantex {

DragState& dragState() {
    static DragState state;
    return state;
}

void ResetDragState() {
    dragState() = DragState{};
}

void SetMainWindowDragLink(const MainWindowDragLink& link) {
    dragState().mainLink = link;
}

void SetDetailNameReader(ItemNameReader reader) {
    dragState().detailNames = reader;
}

} // namespace orvantex
