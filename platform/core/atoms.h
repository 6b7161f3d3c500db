// Atom tables: a 16-bit value for a string, shared by reference count.
//
// Integer atoms ("#123", or MAKEINTATOM(123)) are the values 1..0xBFFF themselves and live in no
// table. String atoms take values 0xC000..0xFFFF; names are matched case-insensitively (ANSI
// rules) and keep the spelling of their first addition. Atoms are not handles of the layer's
// handle space: each table has its own values.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "win16/types.h"

namespace orv::core {

inline constexpr ATOM kFirstStringAtom = 0xC000;
inline constexpr std::size_t kMaxAtomName = 255;

class AtomTable {
  public:
    ATOM add(std::string_view name);
    ATOM find(std::string_view name) const;
    // True when the atom existed; it goes away when its count reaches zero.
    bool remove(ATOM atom);
    std::optional<std::string> name(ATOM atom) const;
    std::size_t size() const { return entries_.size(); }
    int references(ATOM atom) const;

  private:
    struct Entry {
        std::string name;
        int references = 0;
    };
    std::unordered_map<ATOM, Entry> entries_;
    std::unordered_map<std::string, ATOM> by_folded_name_;
    unsigned next_ = kFirstStringAtom;
};

// "#123" -> 123; a name that is not an integer atom -> nullopt. Values outside 1..0xBFFF are
// given as 0 (an invalid atom).
std::optional<ATOM> parse_integer_atom(std::string_view name);

struct AtomState {
    AtomTable global;
    std::map<HTASK, AtomTable> local; // one table per task
};

// Drops a task's local atoms (at its end, with its memory).
void free_task_atoms(HTASK task);

} // namespace orv::core
