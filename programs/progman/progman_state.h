// Program Manager's state: its frame window and the groups it shows. PROGMAN runs once at most,
// so there is one, made with the frame and gone with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "group_file.h"
#include "win16/windows.h"

namespace progman {

inline constexpr const char* kFrameClass = "PROGMAN";
inline constexpr const char* kGroupClass = "PMGroup";

// An item's picture: the icon of its program file, or the system's application icon (not ours
// to destroy) when the file gives none.
struct ItemIcon {
    HICON icon = 0;
    bool owned = false;
};

// A group and the window that shows it; the icons are the items', in the same order.
struct Group {
    ProgramGroup data;
    HWND window = 0;
    std::vector<ItemIcon> icons;
    int selected = -1;
};

struct Progman {
    HINSTANCE instance = 0;
    HWND frame = 0;
    std::vector<std::unique_ptr<Group>> groups;
    Group* active = nullptr; // the group AddItem and DeleteItem work on

    ~Progman();
};

Progman* TheProgman();
Progman& MakeProgman();
void ForgetProgman();

Group* FindGroup(Progman& pm, const std::string& name);
Group* GroupOfWindow(Progman& pm, HWND window);

std::string LoadText(HINSTANCE instance, UINT id);
// The text of `id` with its "%s" replaced by `name`.
std::string FormatText(HINSTANCE instance, UINT id, const std::string& name);

// Writes the group's file and the group list; false when the file could not be written.
bool SaveGroup(Progman& pm, const Group& group);
void SaveGroupOrder(const Progman& pm);

} // namespace progman
