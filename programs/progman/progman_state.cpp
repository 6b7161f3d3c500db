// The one Program Manager state, and the helpers its windows share.
#include <algorithm>
#include <cctype>

#include "group_window.h"
#include "progman_ids.h"
#include "progman_state.h"
#include "win16/program.h"

namespace progman {

namespace {

std::unique_ptr<Progman>& Slot() {
    static std::unique_ptr<Progman> pm;
    return pm;
}

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

Progman::~Progman() {
    for (auto& g : groups)
        ReleaseIcons(*g);
}

Progman* TheProgman() {
    return Slot().get();
}

Progman& MakeProgman() {
    Slot() = std::make_unique<Progman>();
    return *Slot();
}

void ForgetProgman() {
    Slot().reset();
}

Group* FindGroup(Progman& pm, const std::string& name) {
    for (auto& g : pm.groups)
        if (SameText(g->data.name, name)) return g.get();
    return nullptr;
}

Group* GroupOfWindow(Progman& pm, HWND window) {
    for (auto& g : pm.groups)
        if (g->window == window) return g.get();
    return nullptr;
}

std::string LoadText(HINSTANCE instance, UINT id) {
    char text[256] = {};
    LoadString(instance, id, text, sizeof text);
    return text;
}

std::string FormatText(HINSTANCE instance, UINT id, const std::string& name) {
    std::string text = LoadText(instance, id);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    return text;
}

bool SaveGroup(Progman& pm, const Group& group) {
    // No message box here: the commands come by DDE, and the client learns of the failure from
    // the negative acknowledgement while its own wait would stand behind a box of ours.
    if (!SaveGroupFile(group.data)) {
        DebugTrace("progman", "cannot write " + group.data.file);
        return false;
    }
    SaveGroupOrder(pm);
    return true;
}

void SaveGroupOrder(const Progman& pm) {
    std::vector<const ProgramGroup*> list;
    for (const auto& g : pm.groups)
        list.push_back(&g->data);
    SaveGroupList(list);
}

} // namespace progman
