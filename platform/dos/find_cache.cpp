/*
 * Keeps searches in a list ordered by use and finds them by comparing keys one by one: get moves a
 * hit to the front, and put removes any entry with the same key, adds the new one in front and
 * evicts from the back beyond kCapacity. Since splice moves nodes without copying, a returned
 * pointer stays valid while its node remains.
 */
#include "dos/find_cache.h"

namespace orv::dos {

const FindSnapshot* FindCache::get(const std::string& key) {
    for (auto it = snapshots_.begin(); it != snapshots_.end(); ++it) {
        if (it->key == key) {
            snapshots_.splice(snapshots_.begin(), snapshots_, it);
            return &snapshots_.front();
        }
    }
    return nullptr;
}

void FindCache::drop(const std::string& key) {
    snapshots_.remove_if([&](const FindSnapshot& s) { return s.key == key; });
}

const FindSnapshot& FindCache::put(FindSnapshot snapshot) {
    for (auto it = snapshots_.begin(); it != snapshots_.end(); ++it) {
        if (it->key == snapshot.key) {
            snapshots_.erase(it);
            break;
        }
    }
    snapshots_.push_front(std::move(snapshot));
    if (snapshots_.size() > kCapacity) snapshots_.pop_back();
    return snapshots_.front();
}

} // namespace orv::dos
