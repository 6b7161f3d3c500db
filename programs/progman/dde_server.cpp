// The DDE conversation of the frame window, and the commands it carries out on the groups.
#include "dde_server.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "group_window.h"
#include "win16/program.h"

namespace progman {

namespace {

constexpr const char* kService = "PROGMAN";

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// An atom of 0 asks for any name.
bool AtomNames(ATOM atom, const char* name) {
    if (atom == 0) return true;
    char text[256] = {};
    GlobalGetAtomName(atom, text, sizeof text);
    return SameText(text, name);
}

// A whole decimal number, or nothing.
bool ReadNumber(const std::string& text, int* value) {
    if (text.empty() || text.size() > 9) return false;
    if (!std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    *value = std::atoi(text.c_str());
    return true;
}

// "NOTEPAD" of "C:\WINDOWS\NOTEPAD.EXE README.TXT".
std::string TitleOfCommand(const std::string& command) {
    const std::size_t start = command.find_first_not_of(' ');
    std::string program = command.substr(start == std::string::npos ? command.size() : start);
    program = program.substr(0, program.find(' '));
    program = program.substr(
        program.find_last_of("\\:") == std::string::npos ? 0 : program.find_last_of("\\:") + 1);
    return program.substr(0, program.find('.'));
}

std::vector<std::string> FilesInUse(const Progman& pm) {
    std::vector<std::string> files;
    for (const auto& g : pm.groups)
        files.push_back(g->data.file);
    return files;
}

bool CreateGroup(Progman& pm, const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2 || args[0].empty()) return false;
    if (Group* existing = FindGroup(pm, args[0])) {
        // An existing group is brought forward and becomes the one items go to.
        ShowWindow(existing->window, SW_SHOWNORMAL);
        BringWindowToTop(existing->window);
        pm.active = existing;
        return true;
    }
    auto group = std::make_unique<Group>();
    group->data.name = args[0];
    group->data.file = GroupFileFor(args[0], args.size() > 1 ? args[1] : "", FilesInUse(pm));
    if (group->data.file.empty() || !SaveGroupFile(group->data)) return false;
    Group& made = *group;
    pm.groups.push_back(std::move(group));
    SaveGroupOrder(pm);
    CreateGroupWindow(pm, made, SW_SHOWNORMAL);
    pm.active = &made;
    return true;
}

bool ShowGroup(Progman& pm, const std::vector<std::string>& args) {
    int show = 0;
    if (args.size() < 2 || args.size() > 3 || !ReadNumber(args[1], &show) || show < 1 || show > 8)
        return false;
    Group* group = FindGroup(pm, args[0]);
    if (!group || !group->window) return false;
    ShowWindow(group->window, show);
    pm.active = group;
    return true;
}

bool DeleteGroup(Progman& pm, const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return false;
    Group* group = FindGroup(pm, args[0]);
    if (!group) return false;
    if (pm.active == group) pm.active = nullptr;
    if (group->window) DestroyWindow(group->window);
    ReleaseIcons(*group);
    DeleteGroupFile(group->data);
    pm.groups.erase(
        std::find_if(pm.groups.begin(), pm.groups.end(), [&](const auto& g) { return g.get() == group; }));
    SaveGroupOrder(pm);
    return true;
}

// AddItem(command [, title [, icon path [, icon index [, x, y [, directory [, hot key [, minimize]]]]]]])
// The place, directory, hot key and minimize flag are accepted and not used: items are laid out
// in rows and started in the current directory.
bool AddItem(Progman& pm, const std::vector<std::string>& args) {
    if (!pm.active || args.empty() || args.size() > 9 || args[0].empty()) return false;
    ProgramItem item;
    item.command = args[0];
    item.title = args.size() > 1 && !args[1].empty() ? args[1] : TitleOfCommand(args[0]);
    item.iconPath = args.size() > 2 ? args[2] : "";
    if (args.size() > 3 && !args[3].empty() && !ReadNumber(args[3], &item.iconIndex)) return false;
    Group& group = *pm.active;
    ProgramGroup changed = group.data;
    // An item of the same title is replaced where it stands, so that installing twice gives one item.
    auto same = std::find_if(changed.items.begin(), changed.items.end(),
                             [&](const ProgramItem& i) { return SameText(i.title, item.title); });
    if (same != changed.items.end())
        *same = item;
    else
        changed.items.push_back(item);
    if (!SaveGroupFile(changed)) return false;
    group.data = std::move(changed);
    RefreshGroupWindow(group);
    return true;
}

bool DeleteItem(Progman& pm, const std::vector<std::string>& args) {
    if (!pm.active || args.size() != 1) return false;
    Group& group = *pm.active;
    ProgramGroup changed = group.data;
    auto it = std::find_if(changed.items.begin(), changed.items.end(),
                           [&](const ProgramItem& i) { return SameText(i.title, args[0]); });
    if (it == changed.items.end()) return false;
    changed.items.erase(it);
    if (!SaveGroupFile(changed)) return false;
    group.data = std::move(changed);
    group.selected = -1;
    RefreshGroupWindow(group);
    return true;
}

bool ExitProgman(Progman& pm, const std::vector<std::string>& args) {
    if (args.size() > 1) return false;
    PostMessage(pm.frame, WM_CLOSE, 0, 0);
    return true;
}

void OnInitiate(Progman& pm, HWND client, LPARAM lParam) {
    if (!AtomNames(LOWORD(lParam), kService) || !AtomNames(HIWORD(lParam), kService)) return;
    // The answer's atoms are the client's to delete.
    SendMessage(client, WM_DDE_ACK, pm.frame, MAKELPARAM(GlobalAddAtom(kService), GlobalAddAtom(kService)));
}

void OnExecute(Progman& pm, HWND client, LPARAM lParam) {
    const HGLOBAL block = HIWORD(lParam);
    bool ok = false;
    if (const char* text = static_cast<const char*>(GlobalLock(block))) {
        const std::string command(text, strnlen(text, GlobalSize(block)));
        GlobalUnlock(block);
        const ParsedExecute parsed = ParseExecute(command);
        if (!parsed.ok()) DebugTrace("progman", "malformed execute: " + parsed.error);
        ok = parsed.ok();
        for (const ExecuteCommand& c : parsed.commands) {
            if (!RunCommand(pm, c)) {
                DebugTrace("progman", "command failed: " + c.name);
                ok = false;
                break;
            }
        }
    }
    // The block goes back with the acknowledgement: the client frees it.
    PostMessage(client, WM_DDE_ACK, pm.frame, MAKELPARAM(ok ? DDE_FACK : 0, block));
}

} // namespace

bool RunCommand(Progman& pm, const ExecuteCommand& command) {
    struct Entry {
        const char* name;
        bool (*run)(Progman&, const std::vector<std::string>&);
    };
    constexpr Entry kCommands[] = {{"CreateGroup", CreateGroup}, {"ShowGroup", ShowGroup},
                                   {"DeleteGroup", DeleteGroup}, {"AddItem", AddItem},
                                   {"DeleteItem", DeleteItem},   {"ExitProgman", ExitProgman}};
    for (const Entry& e : kCommands)
        if (SameText(command.name, e.name)) return e.run(pm, command.args);
    return false;
}

bool HandleDdeMessage(Progman& pm, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const HWND client = static_cast<HWND>(wParam);
    switch (msg) {
        case WM_DDE_INITIATE: OnInitiate(pm, client, lParam); break;
        case WM_DDE_EXECUTE: OnExecute(pm, client, lParam); break;
        case WM_DDE_TERMINATE: PostMessage(client, WM_DDE_TERMINATE, pm.frame, 0); break;
        case WM_DDE_REQUEST:
        case WM_DDE_ADVISE:
        case WM_DDE_UNADVISE:
        case WM_DDE_POKE:
            // The topic has no items: a negative acknowledgement naming the item, so that a client
            // waiting for data is not left waiting. A refused poke's or advise's block stays the
            // client's.
            PostMessage(client, WM_DDE_ACK, pm.frame, MAKELPARAM(0, HIWORD(lParam)));
            break;
        default: return false;
    }
    *result = 0;
    return true;
}

} // namespace progman
