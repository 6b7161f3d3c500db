// 16-bit handles shared by every kind of object of the layer.
//
// One allocator hands out the values of all kinds, so a handle of one kind is never also a
// valid handle of another kind, and a freed value is reused as late as possible so that a stale
// handle is very likely to fail instead of reaching a newer object. Each kind keeps its objects
// in its own HandleTable, which owns them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "win16/types.h"

namespace orv::core {

enum class HandleKind : std::uint8_t {
    None = 0,
    Global,
    Local,
    Atom,
    Module,
    Instance,
    Task,
    Resource,
    Window,
    Menu,
    Accel,
    Icon,
    Cursor,
    Dc,
    Pen,
    Brush,
    Font,
    Bitmap,
    Region,
    Palette,
    MetaFile,
    MetaDc,
    Drop,
    File,
    Other,
};

class HandleSpace {
  public:
    // Returns 0 when all 65,534 values are in use.
    HANDLE allocate(HandleKind kind);
    void release(HANDLE h);
    HandleKind kind_of(HANDLE h) const { return kinds_[h]; }
    std::size_t in_use() const { return in_use_; }
    // Forgets every handle; tests call it between cases through the session reset.
    void reset();

    static HandleSpace& instance();

  private:
    HandleKind kinds_[65536] = {};
    std::uint32_t next_ = 1;
    std::size_t in_use_ = 0;
};

// Owns objects of one kind, keyed by their handle value.
template <class T> class HandleTable {
  public:
    explicit HandleTable(HandleKind kind) : kind_(kind) {}
    ~HandleTable() { clear(); }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Takes ownership; returns 0 (and drops the object) when no handle is free.
    HANDLE add(std::unique_ptr<T> object) {
        HANDLE h = HandleSpace::instance().allocate(kind_);
        if (h == 0) return 0;
        objects_[h] = std::move(object);
        return h;
    }
    // The object of a live handle of this kind, or nullptr for 0, a stale or a foreign handle.
    T* get(HANDLE h) const {
        auto it = objects_.find(h);
        return it == objects_.end() ? nullptr : it->second.get();
    }
    bool contains(HANDLE h) const { return objects_.count(h) != 0; }
    // Destroys the object; false when the handle is not one of this table's.
    bool remove(HANDLE h) {
        auto it = objects_.find(h);
        if (it == objects_.end()) return false;
        auto object = std::move(it->second);
        objects_.erase(it);
        HandleSpace::instance().release(h);
        return true;
    }
    std::vector<HANDLE> handles() const {
        std::vector<HANDLE> out;
        out.reserve(objects_.size());
        for (auto& [h, obj] : objects_)
            out.push_back(h);
        return out;
    }
    std::size_t size() const { return objects_.size(); }
    void clear() {
        for (auto& [h, obj] : objects_)
            HandleSpace::instance().release(h);
        objects_.clear();
    }

  private:
    HandleKind kind_;
    std::unordered_map<HANDLE, std::unique_ptr<T>> objects_;
};

} // namespace orv::core
