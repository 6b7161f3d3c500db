#include "controls/listbox_items.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace orv::controls {

namespace {

// The invariant check stays on in release builds.
[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "orvantex: list box items: %s\n", what);
    std::abort();
}

} // namespace

// Callers check indexes against size() first (the LB_ messages answer LB_ERR otherwise); an index
// out of range here is a bug in the list box, and stopping beats reading another item.
ItemList::Place ItemList::locate(std::size_t index) const {
    if (index >= size_) broken("index out of range");
    auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
    std::size_t block = static_cast<std::size_t>(after - starts_.begin()) - 1;
    return Place{block, index - starts_[block]};
}

ListItem& ItemList::operator[](std::size_t index) {
    Place p = locate(index);
    return blocks_[p.block][p.offset];
}

const ListItem& ItemList::operator[](std::size_t index) const {
    Place p = locate(index);
    return blocks_[p.block][p.offset];
}

void ItemList::renumber_from(std::size_t block) {
    starts_.resize(blocks_.size());
    std::size_t start = block == 0 ? 0 : starts_[block - 1] + blocks_[block - 1].size();
    for (std::size_t b = block; b < blocks_.size(); ++b) {
        starts_[b] = start;
        start += blocks_[b].size();
    }
}

void ItemList::insert(std::size_t index, ListItem item) {
    if (index > size_) broken("insert past the end");
    if (blocks_.empty()) {
        blocks_.emplace_back();
        starts_.push_back(0);
    }
    // The end of the list belongs to the last block.
    Place p = index == size_ ? Place{blocks_.size() - 1, index - starts_.back()} : locate(index);
    Block& block = blocks_[p.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(p.offset), std::move(item));
    ++size_;
    if (block.size() >= 2 * kBlockItems) {
        Block tail(std::make_move_iterator(block.begin() + kBlockItems),
                   std::make_move_iterator(block.end()));
        block.resize(kBlockItems);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(p.block) + 1, std::move(tail));
    }
    renumber_from(p.block + 1);
}

void ItemList::erase(std::size_t index) {
    Place p = locate(index);
    Block& block = blocks_[p.block];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(p.offset));
    --size_;
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(p.block));
        renumber_from(p.block);
    } else {
        renumber_from(p.block + 1);
    }
}

void ItemList::clear() {
    blocks_.clear();
    starts_.clear();
    size_ = 0;
}

} // namespace orv::controls
