// A group window (class "PMGroup"): the items of one group as icons with their titles, in rows.
// A double click on an item, or Enter on the selected one, starts its program.
#pragma once

#include "progman_state.h"

namespace progman {

bool RegisterGroupClass(HINSTANCE instance);
// Makes the group's window, owned by the frame, at the next cascaded place, and shows it.
HWND CreateGroupWindow(Progman& pm, Group& group, int show);
// Reloads the items' icons and repaints, after the items changed.
void RefreshGroupWindow(Group& group);
void ReleaseIcons(Group& group);
// Starts the item's program as the user asked; false (after telling the user) when it failed.
bool StartItem(Progman& pm, const Group& group, int index);

// The item under a point of the group window's client area, or -1.
int ItemAt(const Group& group, POINT client);
// The rectangle of item `index`'s icon and title in the client area.
RECT ItemRect(const Group& group, int index);

} // namespace progman
