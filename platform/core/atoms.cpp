/*
 * Keeps one global atom table and one per task, and builds the Windows atom calls on them. A table
 * maps each value to the name as first spelled plus a reference count. A second map goes from the
 * upper-folded name to the value, so lookups ignore case. Integer atoms, given as "#digits" or as
 * a small pointer value, are resolved before any table is touched and are never stored. The
 * per-task table is picked by the current task in core state, and free_task_atoms drops it.
 */
#include "core/atoms.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/ansi_case.h"
#include "core/core_state.h"
#include "win16/kernel.h"

namespace orv::core {

std::optional<ATOM> parse_integer_atom(std::string_view name) {
    if (name.empty() || name[0] != '#') return std::nullopt;
    std::string_view digits = name.substr(1);
    // "#" alone gives 0. The range check runs after each digit, so a long digit string cannot
    // overflow. Examples: "#12" gives 12, "#49152" gives 0, "#12x" gives nullopt and is added as
    // an ordinary name.
    if (digits.empty()) return ATOM{0};
    unsigned long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt; // "#abc" is an ordinary name
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value >= kFirstStringAtom) return ATOM{0};
    }
    return static_cast<ATOM>(value);
}

ATOM AtomTable::add(std::string_view name) {
    // An empty name or one longer than 255 bytes gives 0.
    if (name.empty() || name.size() > kMaxAtomName) return 0;
    std::string key = ansi_fold(name);
    // A name already present, in any case, only gains a reference. It keeps its value and its
    // first spelling.
    if (auto it = by_folded_name_.find(key); it != by_folded_name_.end()) {
        ++entries_[it->second].references;
        return it->second;
    }
    // The 0x4000 string values 0xC000..0xFFFF are all in use. This check also guarantees the
    // search below finds a free value.
    if (entries_.size() >= 0x10000u - kFirstStringAtom) return 0;
    // Walk on from the last value handed out, so a deleted atom's value comes back late.
    while (entries_.count(static_cast<ATOM>(next_)))
        next_ = next_ >= 0xFFFF ? kFirstStringAtom : next_ + 1;
    auto atom = static_cast<ATOM>(next_);
    // next_ moves past the value just taken and wraps from 0xFFFF to 0xC000.
    next_ = next_ >= 0xFFFF ? kFirstStringAtom : next_ + 1;
    entries_[atom] = Entry{std::string(name), 1};
    by_folded_name_[std::move(key)] = atom;
    return atom;
}

ATOM AtomTable::find(std::string_view name) const {
    auto it = by_folded_name_.find(ansi_fold(name));
    return it == by_folded_name_.end() ? 0 : it->second;
}

bool AtomTable::remove(ATOM atom) {
    auto it = entries_.find(atom);
    if (it == entries_.end()) return false;
    // Each remove takes one reference. Both map entries go only when the count reaches zero.
    if (--it->second.references == 0) {
        by_folded_name_.erase(ansi_fold(it->second.name));
        entries_.erase(it);
    }
    return true;
}

std::optional<std::string> AtomTable::name(ATOM atom) const {
    auto it = entries_.find(atom);
    if (it == entries_.end()) return std::nullopt;
    return it->second.name;
}

int AtomTable::references(ATOM atom) const {
    auto it = entries_.find(atom);
    return it == entries_.end() ? 0 : it->second.references;
}

void free_task_atoms(HTASK task) {
    core_state().atoms.local.erase(task);
}

} // namespace orv::core

namespace {

using orv::core::AtomTable;

AtomTable& global_table() {
    return orv::core::core_state().atoms.global;
}
AtomTable& task_table() {
    auto& st = orv::core::core_state();
    // operator[] creates an empty table the first time a task uses atoms.
    return st.atoms.local[st.memory.current_task];
}

// MAKEINTATOM makes a "pointer" whose value is the integer itself; no real string lives at
// such a low address.
bool is_int_atom_pointer(LPCSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) < 0x10000;
}

ATOM add_atom(AtomTable& table, LPCSTR name) {
    if (is_int_atom_pointer(name)) {
        auto v = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        // A pointer value of 0xC000 or more gives 0, as does 0 itself.
        return v < orv::core::kFirstStringAtom ? v : 0;
    }
    if (auto integer = orv::core::parse_integer_atom(name)) return *integer;
    return table.add(name);
}

ATOM find_atom(const AtomTable& table, LPCSTR name) {
    if (is_int_atom_pointer(name)) {
        auto v = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        return v < orv::core::kFirstStringAtom ? v : 0;
    }
    if (auto integer = orv::core::parse_integer_atom(name)) return *integer;
    return table.find(name);
}

ATOM delete_atom(AtomTable& table, ATOM atom) {
    // Success returns 0 and failure returns the atom. Integer atoms succeed without touching any
    // table.
    if (atom != 0 && atom < orv::core::kFirstStringAtom) return 0; // integer atoms always go
    return table.remove(atom) ? 0 : atom;
}

UINT get_atom_name(const AtomTable& table, ATOM atom, LPSTR buffer, int size) {
    if (!buffer || size <= 0 || atom == 0) return 0;
    std::string name;
    // An integer atom's name is '#' plus its decimal value, so 12 gives "#12".
    if (atom < orv::core::kFirstStringAtom) {
        // Appended rather than written as "#" + text: GCC 12 at -O3 warns of a false overlap
        // (-Wrestrict) in the inlined insert at the front of the temporary string.
        name = '#';
        name += std::to_string(atom);
    } else if (auto found = table.name(atom)) {
        name = *found;
    } else {
        // An unknown string atom leaves an empty string, which fits because size is at least 1.
        buffer[0] = '\0';
        return 0;
    }
    // The name is cut to size - 1 bytes and always zero-terminated. With "Hello" and size 4, the
    // buffer gets "Hel" and the call returns 3.
    std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

} // namespace

// The size hint is ignored, since the tables grow as needed.
BOOL InitAtomTable(int) {
    return TRUE;
}
ATOM AddAtom(LPCSTR name) {
    return add_atom(task_table(), name);
}
ATOM FindAtom(LPCSTR name) {
    return find_atom(task_table(), name);
}
ATOM DeleteAtom(ATOM atom) {
    return delete_atom(task_table(), atom);
}
UINT GetAtomName(ATOM atom, LPSTR buffer, int size) {
    return get_atom_name(task_table(), atom, buffer, size);
}

ATOM GlobalAddAtom(LPCSTR name) {
    return add_atom(global_table(), name);
}
ATOM GlobalFindAtom(LPCSTR name) {
    return find_atom(global_table(), name);
}
ATOM GlobalDeleteAtom(ATOM atom) {
    return delete_atom(global_table(), atom);
}
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    return get_atom_name(global_table(), atom, buffer, size);
}
